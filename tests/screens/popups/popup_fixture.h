#pragma once
// The level pop-ups on the real level engine: the HUD's engine world (board, pools, record store in
// a temporary folder, scripted host, seeded random, shipped UI root and templates), booted into an
// unlocked level, with helpers to show a pop-up, press its buttons and read the analytics gate.
#include <string>

#include "bridge/ad_control.h"
#include "bridge/android_helper.h"
#include "bridge/bridge_links.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/progress/data_manager.h"
#include "platform/storage/record_store.h"
#include "screens/hud/engine_hud_fixture.h"

namespace popup_test {

class PopupTest : public hud_test::EngineHudTest {
protected:
    void SetUp() override {
        EngineHudTest::SetUp();
        AndroidHelper::Create(world);  // the receiver of the host's ad replies
        // What the main scene's boot installs for the bridge; the wheel and the eCPM figures a
        // watched video feeds are not what these tests look at.
        gm->Init();  // the counters bound to the progress record, as at start-up
        BridgeLinks& links = BridgeLinks::Get();
        links.lotreyFillPro = [] { return 0.0f; };
        links.addLotteryFill = [](float) {};
        links.updateUserValue = [] {};
    }

    static wex::GameData& data() { return wex::DataManager::Instance().data; }
    static UIManager& ui() { return UIManager::Instance(); }

    template <class T>
    bool shown() {
        T* p = ui().GetBase<T>();
        return p && p->gameObject().activeInHierarchy() && p->canvasGroup && p->canvasGroup->alpha() > 0;
    }
    // Presses a button and lets the frame run (IButton's own listener, then the panel's).
    void press(wex::Button* b) {
        ASSERT_NE(b, nullptr);
        b->onClick().invoke();
        world.tick();
    }
    // Count events are tallied per id, whatever their label.
    static int counted(const std::string& id) {
        auto& m = UmengDisMgr::Instance().mDic_OnNumber;
        auto it = m.find(id);
        return it == m.end() ? 0 : it->second;
    }
    static bool told(const std::string& idAndLabel) { return UmengDisMgr::Instance().mDic_onPeople.contains(idAndLabel); }
    // The placement ids of the paced interstitials asked for, in order.
    std::vector<std::string> pacedAsks() {
        std::vector<std::string> out;
        for (const auto& c : host.callsTo("GetExtraParams"))
            if (!c.args.empty())
                if (auto* s = std::get_if<std::string>(&c.args[0])) out.push_back(*s);
        return out;
    }
    void adsOff() { AdControl::Instance().isShowAd = false; }
    wex::GameData savedProgress() {
        auto d = wex::RecordStore::current().TryLoad<wex::GameData>("PlayerData_NoMain");
        EXPECT_TRUE(d.has_value()) << "the progress was never saved";
        return d.value_or(wex::GameData{});
    }
};

}  // namespace popup_test
