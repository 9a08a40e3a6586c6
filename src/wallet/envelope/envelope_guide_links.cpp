/*
 * Joins the envelope pop-ups and the tutorial in both directions. The first two links let a pop-up
 * ask whether a step is complete or start one; the other two let the tutorial fetch the pop-ups'
 * parts. Both pop-ups are looked up when a link is called, not when it is installed, so installing
 * needs neither of them to exist.
 */
#include "wallet/envelope/envelope_guide_links.h"

#include "foundation/ui/ui_manager.h"
#include "platform/core/log.h"
#include "screens/tutorial/guide_links.h"
#include "screens/tutorial/guide_mgr.h"
#include "wallet/envelope/envelope_links.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/envelope/red_two_popup.h"

void InstallEnvelopeGuideLinks() {
    EnvelopeLinks& links = EnvelopeLinks::Get();
    links.guideIsComplete = [](int step) { return GuideMgr::Instance().GuideIsComplete(step); };
    links.showGuide = [](int step, std::function<void()> done) {
        GuideMgr& guide = GuideMgr::Instance();
        // Just these two steps belong to envelopes. Another number is logged, and its `done` is
        // dropped without being run.
        if (step == 8)
            guide.ShowGuide_8(std::move(done));
        else if (step == 9)
            guide.ShowGuide_9(std::move(done));
        else
            wex::log::warning("EnvelopeLinks.showGuide: the envelopes have no tutorial step {}", step);
    };
    GuideLinks& guide = GuideLinks::Get();
    guide.envelopeOne = []() -> std::optional<GuideEnvelopeOne> {
        OpenRedPopup3* pop = UIManager::Instance().GetBase<OpenRedPopup3>();
        // With no pop-up there are no parts to lift, and the tutorial gets nullopt.
        if (!pop) return std::nullopt;
        return GuideEnvelopeOne{.parent = pop->parent, .btnOpen = pop->btnOpen};
    };
    guide.envelopeTwo = []() -> std::optional<GuideEnvelopeTwo> {
        RedTwoPopup* pop = UIManager::Instance().GetBase<RedTwoPopup>();
        if (!pop) return std::nullopt;
        return GuideEnvelopeTwo{
            .downPro = pop->downPro, .up = pop->up, .btnWD = pop->btnWD, .btnClose = pop->btnClose,
            .btnClose2 = pop->btnClose2};
    };
}
