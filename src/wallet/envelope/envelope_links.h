#pragma once
// EnvelopeLinks: what the envelope pop-ups call in parts built elsewhere (the tutorial, the
// piggy bank, the withdraw panel). Each owner installs its part when it starts. Until then a use
// is logged once as not built yet and the step that needed it is skipped; the envelope itself
// still opens, pays and closes. The cat tasks' side is installed by the app
// (InstallEnvelopeActivityLinks, wallet/envelope/envelope_activity_links.h).
#include <functional>

#include "foundation/core/link_census.h"

struct EnvelopeLinks {
    static EnvelopeLinks& Get();
    static void Reset();

    // GuideMgr: ShowGuide_<step>(done) for steps 8 and 9, and GuideIsComplete(step). While the
    // tutorial is missing, step 9 counts as not complete (the step-1 pop-up shows no ad).
    std::function<void(int step, std::function<void()> done)> showGuide;
    std::function<bool(int step)> guideIsComplete;

    // PiggyBankData: GetPigIcon() (pig coins of one envelope) and UpdatePiggyBank(add).
    std::function<int()> getPigIcon;
    std::function<void(int)> updatePiggyBank;

    // WithdrawUI: UIManager.ShowPopUp<WithdrawUI>(), then (when `refresh`) its UpdateUI, and
    // its close callback set to `onClose` (which may be empty).
    std::function<void(bool refresh, std::function<void()> onClose)> showWithdrawUI;

    // CatManager (the cat tasks, a layer above the wallet): one more envelope opened through a
    // rewarded video (the first task's counter, saved), and CanGet(show).
    std::function<void()> countVideoEnvelope;
    std::function<void(bool)> catCanGet;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(wex::LinkCensus& c) const {
        WEX_LINK(c, showGuide);
        WEX_LINK(c, guideIsComplete);
        WEX_LINK(c, getPigIcon);
        WEX_LINK(c, updatePiggyBank);
        WEX_LINK(c, showWithdrawUI);
        WEX_LINK(c, countVideoEnvelope);
        WEX_LINK(c, catCanGet);
    }
};
