/*
 * Runs the floating bubbles through a cycle: a tap opens the step-1 pop-up, its reward callback
 * hides the bubble and hands the coins to Step2, and the close of step 2 starts the timer that
 * brings the bubble back through ShowAni. The callbacks hold refs and test them, since the bubble
 * may be gone by the time they run.
 */
#include "wallet/sources/q_ipao_hb.h"

#include <string>

#include "bridge/umeng_dis_mgr.h"
#include "foundation/ui/ui_extension.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/error.h"
#include "platform/time/timer_service.h"
#include "platform/ui/animator.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"
#include "wallet/sources/source_envelope.h"

void QIpaoHb::Start() {
    if (wex::Button* b = mBtn.get()) b->onClick().addListener([self = wex::Ref<QIpaoHb>(this)] {
            if (self) self->Claim();
        });
}

void QIpaoHb::Claim() {
    OpenRedPopup3& first = UIManager::Instance().ShowPopUp<OpenRedPopup3>("");
    UmengDisMgr::Instance().CountOnNumber(std::string("bubble_hb_show"));
    wex::Ref<QIpaoHb> self(this);
    first.OnOpen(
        kVideo, 0,
        [self] {
            // With the bubble gone this returns before Step2, so no reward is drawn or paid.
            if (!self) return;
            self->gameObject().SetActive(false);
            const int reward = RedWithdrawData::Instance().GetRedIcon();
            source_envelope::Step2(
                reward, RedTwoPopup::kDoubleId,
                [self] {
                    // The wait counts from the close of step 2, not from the tap, so the bubble
                    // stays hidden however long the pop-up is open.
                    wex::timers().after(kBackSeconds, [self] {
                        if (self) self->ShowAni();
                    });
                },
                [] { UmengDisMgr::Instance().CountOnNumber(std::string("bubble_hb_get")); });
        },
        [] {}, 0);
}

void QIpaoHb::ShowAni() {
    gameObject().SetActive(true);
    if (auto* anim = GetComponent<wex::Animator>()) anim->play(kFloatState);
}

void QIpaoHbControl::Start() {
    for (const auto& hb : hbList)
        if (QIpaoHb* b = hb.get()) b->gameObject().SetActive(true);
}

void QIpaoHbControl::InitHb(int index) {
    // With 3 bubbles the indexes 0 to 2 pass, while -1 and 3 throw. An empty ref inside the range
    // is skipped without an error.
    if (index < 0 || index >= static_cast<int>(hbList.size()))
        throw wex::GameError("QIpaoHbControl.InitHb: index " + std::to_string(index) + " is outside the " +
                             std::to_string(hbList.size()) + " bubbles");
    if (QIpaoHb* b = hbList[static_cast<std::size_t>(index)].get()) UIExtension::ShowCanvasGroup(&b->transform());
}
