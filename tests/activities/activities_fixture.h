#pragma once
// A fresh start for the activities' managers: a world, a record store in a temporary folder, the
// device clock pinned (UTC, zone offset 0), a scripted host that is absent (the desktop) until a test makes it present,
// and every manager, the configuration manager and all links emptied.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/daily/show_daily_info_data_control.h"
#include "activities/lottery/lottery_data_manger.h"
#include "activities/lottery/lottery_panel.h"
#include "activities/lottery/order_system_control.h"
#include "activities/sign/sign_data_control.h"
#include "bridge/ad_control.h"
#include "bridge/android_control.h"
#include "bridge/bridge_links.h"
#include "bridge/game_clock.h"
#include "bridge/um_check.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat_android_helps.h"
#include "bridge/wechat_contral.h"
#include "foundation/config/config_mgr.h"
#include "foundation/config/config_mgr_links.h"
#include "platform/core/date_time.h"
#include "platform/host/scripted_host.h"
#include "platform/net/http_client.h"
#include "platform/scene/world.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"

class ActivitiesTest : public ::testing::Test {
protected:
    ActivitiesTest() : store_(dir_.path()) {
        wex::RecordStore::setCurrent(&store_);
        resetAll();
        OrderSystemControl::Levels = {[this] { return unlockLevel; }, [] { return 5; },
                                      [] { return std::vector<int>{5, 12, 20}; }};
    }
    ~ActivitiesTest() override {
        resetAll();
        OrderSystemControl::Levels = {};
        wex::RecordStore::setCurrent(nullptr);
    }

    static void resetAll() {
        LotteryDataManger::Depose();
        OrderSystemControl::Depose();
        ShowDailyInfoDataControl::Depose();
        SignDataControl::Depose();
        ConfigMgr::Depose();
        ConfigMgrLinks::Reset();
        BridgeLinks::Reset();
        AndroidControl::Depose();
        AdControl::Depose();
        UmengDisMgr::Depose();
        WeChatContral::Depose();
        UMCheck::Reset();
        WeChat_AndroidHelps::ClearPending();
        GameTime::GameClock::Reset();
        LotteryPanel::isShowPanel = false;
    }

    // Puts the game clock on server time, as if the server had answered with `utc`.
    void serverTimeIs(const wex::DateTime& utc) {
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:1";  // nothing listens: the request fails, ignored
        GameTime::GameClock::Init(GameTime::GameUseTime::ServerTime);
        wex::HttpResult answer;
        answer.status = 200;
        answer.body = std::to_string(utc.ToUnixSeconds());
        GameTime::GameClock::Current().OnServerAnswer(answer);
    }

    template <class T>
    void store(const char* key, const T& record) {
        store_.Save(key, record);
    }
    template <class T>
    T stored(const char* key) {
        auto r = store_.TryLoad<T>(key);
        EXPECT_TRUE(r.has_value()) << key;
        return r.value_or(T{});
    }

    static wex::DateTime day(int d, int h = 12) { return wex::DateTime(2024, 3, d, h, 0, 0); }

    wex::ScopedZoneOffset zone_{0};
    wex::ScopedDeviceClock device_{wex::DateTime(2024, 3, 10, 12, 0, 0, wex::DateTimeKind::Utc)};
    wex::World world;
    wex::test::TempDir dir_;
    wex::RecordStore store_;
    wex::ScriptedHost host{false};
    wex::ScopedHost hostGuard_{host};
    int unlockLevel = 3;
};
