#pragma once
// The withdraw world (withdraw_fixture.h) with the piggy bank installed as the boot installs it,
// a device clock pinned at noon that a test can move, and the piggy bank's links emptied after.
#include "screens/hud/hud_wallet.h"
#include "screens/main/main_panel.h"
#include "wallet/envelope/envelope_links.h"
#include "wallet/piggy/piggy_bank_data.h"
#include "wallet/piggy/piggy_bank_ui.h"
#include "wallet/piggy/piggy_links.h"
#include "withdraw_fixture.h"

namespace piggy_test {

class PiggyFixture : public withdraw_test::WithdrawFixture {
protected:
    static inline const wex::DateTime kDay1{2024, 3, 10, 12, 0, 0, wex::DateTimeKind::Utc};

    PiggyFixture() {
        resetPiggy();
        InstallPiggyBank();
        BridgeLinks::Get().currentEcpm = [] { return ConfigMgr::Instance().ecpm; };  // the envelope's price
    }
    ~PiggyFixture() override { resetPiggy(); }

    static void resetPiggy() {
        PiggyBankData::Depose();
        EnvelopeLinks::Reset();
        HudWallet::pigDeposit = nullptr;
        HudWallet::openPiggyBank = nullptr;
        MainPanelLinks::Reset();
    }

    static PiggyBankData& bank() { return PiggyBankData::Instance(); }
    // Moves the device clock (which the game clock follows here) to `days` after day 1, noon.
    void setDay(double days) { device_.set(kDay1 + wex::TimeSpan::FromDays(days)); }

    // The panel as its openers show it, started (wired and subscribed).
    PiggyBankUI& open() {
        OpenPiggyBankUI();
        world->tick();
        return *UIManager::Instance().GetBase<PiggyBankUI>();
    }
    static bool active(const wex::Ref<IButton>& b) { return b && b->gameObject().activeSelf(); }
    std::size_t requests() { return host.callCount("wxTixian"); }
    std::string lastKey() { return std::get<std::string>(host.callsTo("wxTixian").back().args.at(0)); }

    wex::ScopedZoneOffset zone_{0};
    wex::ScopedDeviceClock device_{kDay1};
};

}  // namespace piggy_test
