/*
 * Teaches the component registry how to fill the withdraw panels and the success banner from their
 * templates, and gives the main scene's start a way to launch the banner. Each registration pairs
 * a component type with a reader that copies named template fields into the members of the new
 * component. InstallWithdraw does both steps, and the registration has to come before a template
 * with these components is built.
 */
#include "wallet/withdraw/withdraw_components.h"

#include "gameplay/progress/progress_links.h"
#include "platform/assets/component_registry.h"
#include "platform/ui/toggle.h"
#include "wallet/banner/roll_info.h"
#include "wallet/banner/withdraw_suc_manger.h"
#include "wallet/banner/withdraw_suc_panel.h"
#include "wallet/withdraw/explain_ui.h"
#include "wallet/withdraw/withdraw_record_ui.h"
#include "wallet/withdraw/withdraw_succeed_ui.h"
#include "wallet/withdraw/withdraw_ui.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

// The quoted names are the keys looked up in the template data, so renaming a member here is
// harmless to templates, but changing a key has to go together with the templates that use it. A
// member added to one of these classes stays at its default until it gets a read line here.
void registerPanels() {
    ComponentRegistry::add<WithdrawUI>([](WithdrawUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("txtRedVolume", p.txtRedVolume);
        f.read("txtRedCash", p.txtRedCash);
        f.read("txtVolume", p.txtVolume);
        f.read("txtPro", p.txtPro);
        f.read("imgPro", p.imgPro);
        f.read("imgFinger", p.imgFinger);
        f.read("btnClose", p.btnClose);
        f.read("btnQuestion", p.btnQuestion);
        f.read("btnRecord", p.btnRecord);
        f.read("btnLucky", p.btnLucky);
        f.read("btnWD", p.btnWD);
        f.read("yhxy", p.yhxy);
        f.read("yszc", p.yszc);
        f.read("tglRedIcon", p.tglRedIcon);
        f.read("tglGroup", p.tglGroup);
    });
    ComponentRegistry::add<WithdrawSucceedUI>([](WithdrawSucceedUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnClose1", p.btnClose1);
        f.read("btnClose2", p.btnClose2);
        f.read("btnIcon", p.btnIcon);
        f.read("txtReward", p.txtReward);
        f.read("txtState", p.txtState);
    });
    ComponentRegistry::add<WithdrawRecordUI>([](WithdrawRecordUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnClose", p.btnClose);
        f.read("btnOther", p.btnOther);
        f.read("btnRefresh", p.btnRefresh);
        f.read("txtID", p.txtID);
        f.read("txtNo", p.txtNo);
        f.read("content", p.content);
        f.read("itemTemplate", p.itemTemplate);
    });
    ComponentRegistry::add<ExplainUI>([](ExplainUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnSure", p.btnSure);
        f.read("Content", p.Content);
        // Replaces the default path set in the class; EnterPanelUpdate makes its extra paragraphs
        // from this template.
        f.read("paragraphTemplate", p.paragraphTemplate);
    });
    ComponentRegistry::add<WithdrawSucPanel>([](WithdrawSucPanel& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("icon", p.icon);
        f.read("dir", p.dir);
        f.read("p", p.p);
        f.read("initPos", p.initPos);
        f.read("targetPos", p.targetPos);
    });
    // Unlike the panels above, RollInfo has no "type" to read.
    ComponentRegistry::add<RollInfo>([](RollInfo& r, const FieldReader& f) {
        f.read("ShowColor", r.ShowColor);
        f.read("DefaultColor", r.DefaultColor);
        f.read("TopScale", r.TopScale);
        f.read("CenterScale", r.CenterScale);
        f.read("LoopTimeDistance", r.LoopTimeDistance);
        f.read("MoveTime", r.MoveTime);
        f.read("mJinE", r.mJinE);
    });
}

}  // namespace

void InstallWithdraw() {
    registerPanels();
    // The manager is looked up when the link is called, not now, so installing does not create it.
    // A second install just stores an equal function over the first.
    wex::ProgressLinks::Get().showSucPanel = [] { WithdrawSucManger::Instance().ShowSucPanel(); };
}
