/*
 * Registers the dormant pop-ups and the wheel cell, each with a function that fills its members
 * from template fields. The quoted names are the keys looked up in the template, so renaming a
 * member must leave its string alone unless the templates change too.
 */
#include "wallet/dormant/dormant_components.h"

#include "platform/assets/component_registry.h"
#include "wallet/dormant/acquire_lucky_ui.h"
#include "wallet/dormant/lucky_item.h"
#include "wallet/dormant/miss_withdraw_ui.h"
#include "wallet/dormant/replace_ui.h"
#include "wallet/dormant/wd_sigin_ui.h"

using wex::ComponentRegistry;
using wex::FieldReader;

void registerDormantWithdrawComponents() {
    // The actions Sure and No are not read here; the opener passes them to OnShwo.
    ComponentRegistry::add<ReplaceUI>([](ReplaceUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnSure", p.btnSure);
        f.read("btnNo", p.btnNo);
        f.read("txtShow", p.txtShow);
    });
    // OnShow and ShowGet switch between txtGet and sigin, so the two must be bound to different
    // objects.
    ComponentRegistry::add<WDSiginUI>([](WDSiginUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnClose", p.btnClose);
        f.read("btnVideo", p.btnVideo);
        f.read("txtReward", p.txtReward);
        f.read("txtDayPro", p.txtDayPro);
        f.read("txtDay", p.txtDay);
        f.read("txtVideoPro", p.txtVideoPro);
        f.read("txtVideo", p.txtVideo);
        f.read("txtGet", p.txtGet);
        f.read("sigin", p.sigin);
    });
    // The tween is left out because Start creates it from effet.
    ComponentRegistry::add<AcquireLuckyUI>([](AcquireLuckyUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("txtGet", p.txtGet);
        f.read("btnGo", p.btnGo);
        f.read("effet", p.effet);
    });
    ComponentRegistry::add<MissWithdrawUI>([](MissWithdrawUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("txtComfort", p.txtComfort);
        f.read("btnClose", p.btnClose);
    });
    // Only the blink step is read; Awake finds the image and the text among the cell's children.
    ComponentRegistry::add<LuckyItem>([](LuckyItem& c, const FieldReader& f) { f.read("inv", c.inv); });
}
