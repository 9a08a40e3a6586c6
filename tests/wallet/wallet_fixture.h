#pragma once
// A fresh wallet for each test: a record store in a temporary folder, the device clock pinned
// (UTC, zone offset 0, 10 March 2024 noon), the host absent (the desktop), the wallet's links
// installed and every singleton it reaches emptied before and after.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "bridge/ad_control.h"
#include "bridge/android_control.h"
#include "bridge/bridge_links.h"
#include "bridge/game_clock.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat_contral.h"
#include "foundation/config/config_mgr.h"
#include "foundation/config/config_mgr_links.h"
#include "platform/core/date_time.h"
#include "platform/host/scripted_host.h"
#include "platform/net/http_client.h"
#include "platform/scene/world.h"
#include "platform/storage/record_store.h"
#include "platform/storage/sqlite_db.h"
#include "platform/storage/temp_dir.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/wallet_links.h"

class WalletTest : public ::testing::Test {
protected:
    WalletTest() : store_(dir_.path()) {
        wex::RecordStore::setCurrent(&store_);
        resetAll();
        InstallWalletLinks();
        BridgeLinks::Get().toast = [](const std::string&) {};
    }
    ~WalletTest() override {
        resetAll();
        wex::RecordStore::setCurrent(nullptr);
    }

    static void resetAll() {
        RedWithdrawData::Depose();
        ConfigMgr::Depose();
        ConfigMgrLinks::Reset();
        BridgeLinks::Reset();
        AndroidControl::Depose();
        AdControl::Depose();
        UmengDisMgr::Depose();
        WeChatContral::Depose();
        GameTime::GameClock::Reset();
    }

    static RedWithdrawData& wallet() { return RedWithdrawData::Instance(); }
    // Drops the wallet so the next use loads it from the store again, as a new start does.
    static RedWithdrawData& restart() {
        RedWithdrawData::Depose();
        return RedWithdrawData::Instance();
    }

    // Puts the game clock on server time, as if the server had answered with `utc`.
    static void serverTimeIs(const wex::DateTime& utc) {
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:1";  // nothing listens: the request fails, ignored
        GameTime::GameClock::Init(GameTime::GameUseTime::ServerTime);
        wex::HttpResult answer;
        answer.status = 200;
        answer.body = std::to_string(utc.ToUnixSeconds());
        GameTime::GameClock::Current().OnServerAnswer(answer);
    }

    template <class T>
    std::optional<T> stored(const char* key) {
        return store_.TryLoad<T>(key);
    }
    RedData storedRed() { return stored<RedData>(RedWithdrawData::redDataKey).value_or(RedData{}); }
    RedDayData storedDay() { return stored<RedDayData>(RedWithdrawData::redDayDataKey).value_or(RedDayData{}); }

    // Makes every write of `key` fail inside the database, as a full disk would.
    void failSavesOf(const char* key) {
        wex::SqliteDatabase db(store_.file());
        for (const char* when : {"INSERT", "UPDATE"})
            db.exec(std::string("CREATE TRIGGER fail_") + when + "_" + key + " BEFORE " + when +
                    " ON records WHEN NEW.key = '" + key + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    }
    void allowSavesOf(const char* key) {
        wex::SqliteDatabase db(store_.file());
        for (const char* when : {"INSERT", "UPDATE"})
            db.exec(std::string("DROP TRIGGER fail_") + when + "_" + key);
    }

    static wex::DateTime march(int day, int hour = 12) { return wex::DateTime(2024, 3, day, hour, 0, 0); }

    wex::ScopedZoneOffset zone_{0};
    wex::ScopedDeviceClock device_{wex::DateTime(2024, 3, 10, 12, 0, 0, wex::DateTimeKind::Utc)};
    wex::World world;
    wex::test::TempDir dir_;
    wex::RecordStore store_;
    wex::ScriptedHost host{false};
    wex::ScopedHost hostGuard_{host};
};
