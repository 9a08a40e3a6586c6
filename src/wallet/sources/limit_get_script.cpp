/*
 * Ties one icon to the shared online countdown. Start subscribes to the countdown's text and to
 * its can-claim flag, OnCanGet switches the icon between its two looks, and Claim leads a tap
 * through the two envelope pop-ups. The countdown is restarted only by the step-2 pop-up's close;
 * the other callback given to step 1 is empty, so leaving there does not touch it.
 */
#include "wallet/sources/limit_get_script.h"

#include <fmt/format.h>

#include "bridge/umeng_dis_mgr.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_extension.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/on_line_cut_time_control.h"
#include "platform/time/timer_service.h"
#include "platform/ui/animator.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/sources/source_envelope.h"

using wex::OnLineCutTimeControl;

void LimitGetScript::Start() {
    wex::Ref<LimitGetScript> self(this);
    if (wex::Button* b = limitBt.get()) b->onClick().addListener([self] {
            if (self) self->Claim();
        });
    OnLineCutTimeControl& cd = OnLineCutTimeControl::Instance();
    cutSub_ = cd.cutTime.subscribe(
        [self](const std::string& t) {
            if (wex::Text* text = self ? self->lTF.get() : nullptr) text->setText(fmt::format("{0}", t));
        },
        self);
    canSub_ = cd.canGet.subscribe(
        [self](const bool& can) {
            if (self) self->OnCanGet(can);
        },
        self);
}

// Either part may be missing: without a label only the animator is switched, and without an
// animator only the label.
void LimitGetScript::OnCanGet(bool can) {
    wex::Transform* text = lTF ? &lTF->transform() : nullptr;
    auto* anim = GetComponent<wex::Animator>();
    if (can) {
        if (text) UIExtension::HideCanvasGroup(text);
        if (anim) anim->setEnabled(true);
        return;
    }
    if (text) UIExtension::ShowCanvasGroup(text);
    // The animation can be cut off in any pose, so scale and rotation are put back by hand;
    // otherwise the icon could stay tilted or enlarged through the countdown.
    transform().setLocalScale(1.0f);
    transform().setLocalRotation(0);
    if (anim) anim->setEnabled(false);
}

void LimitGetScript::Claim() {
    if (!OnLineCutTimeControl::Instance().canGet.value()) {
        ShowPublicTip::Instance().Show(kWaitToast);
        return;
    }
    UmengDisMgr::Instance().CountOnNumber(std::string("online_icon"));
    OpenRedPopup3& first = UIManager::Instance().ShowPopUp<OpenRedPopup3>("");
    first.OnOpen(
        kVideo,
        [] {
            // Step 2 is left to the timer service instead of being opened inside step 1's own
            // callback. The reward is read only then, just before it is shown.
            wex::timers().after(0, [] {
                UmengDisMgr::Instance().CountOnNumber(std::string("online_hb_get"));
                const int reward = RedWithdrawData::Instance().GetRedIcon();
                source_envelope::Step2(reward, RedTwoPopup::kDoubleId,
                                       [] { OnLineCutTimeControl::Instance().ToBackTime(); });
            });
        },
        [] {}, 0);
}
