/*
 * Runs the awakening envelope as a chain of callbacks: Open shows step one, its open callback
 * schedules step two on a timer, and step two's close callback settles the amount. The steps share
 * no stored state; the amount travels inside the callback. Pop-ups and wallet are called through
 * need, so a missing link throws at the step that uses it.
 */
#include "bridge/awaken_envelope.h"

#include <cmath>

#include "bridge/bridge_links.h"
#include "foundation/core/xdebug.h"
#include "platform/time/timer_service.h"

namespace {

void closeStepTwo(int amount) {
    auto& links = BridgeLinks::Get();
    // The wallet is credited only while isCash reads false at closing time; the effect is hidden
    // either way.
    if (!BridgeLinks::need(links.isCash, "GameManager.isCash")())
        BridgeLinks::need(links.updateRedIcon, "RedWithdrawData.UpdateRedIcon")(amount);
    BridgeLinks::need(links.redTwoPopup.hideEffect, "RedTwoPopup.effect")();
    XDebug::Log("关闭红包二级界面");
}

void openStepTwo() {
    auto& links = BridgeLinks::Get();
    int amount = BridgeLinks::need(links.getRedIcon, "RedWithdrawData.GetRedIcon")();
    float tier = BridgeLinks::need(links.nowCanCash, "RedWithdrawData.NowCanCash")();
    // The tier is scaled by 10000 to the amount's unit: amount 2500 with tier 0.5 gives 2500 /
    // 5000 = 0.5.
    float progress = static_cast<float>(amount) / (tier * 10000.0f);
    if (!std::isfinite(progress)) progress = 0;  // a wallet without a tier shows an empty bar
    // The close callback holds its own copy of amount, so the sum credited is the sum shown.
    BridgeLinks::need(links.redTwoPopup.open, "RedTwoPopup.OnOpen")(
        progress, amount, AwakenEnvelope::kDoubleKey, [amount] { closeStepTwo(amount); }, true);
    BridgeLinks::need(links.openRedPopup3.hideDefault, "OpenRedPopup3.defult")();
}

}  // namespace

void AwakenEnvelope::Open() {
    auto& links = BridgeLinks::Get();
    auto onOpen = [] { wex::timers().after(0, [] { openStepTwo(); }); };
    auto onClose = [] {
        XDebug::Log("关闭红包一级界面");
        BridgeLinks::need(BridgeLinks::Get().openRedPopup3.hideDefault, "OpenRedPopup3.defult")();
    };
    BridgeLinks::need(links.openRedPopup3.open, "OpenRedPopup3.OnOpen")(kVideoId, 0, onOpen, onClose);
    XDebug::Log("打开唤醒红包");
}
