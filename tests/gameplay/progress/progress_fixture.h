#pragma once
// A fresh start-up for each test: a world, a record store in a temporary folder, a scripted host
// (so analytics go through the real bridge), every process-wide manager of the start-up emptied,
// and the device clock pinned to a fixed local morning that moves on with the world's clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "bridge/ad_control.h"
#include "bridge/android_control.h"
#include "bridge/bridge_links.h"
#include "bridge/game_clock.h"
#include "bridge/um_check.h"
#include "bridge/umeng_dis_mgr.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/main_tables.h"
#include "gameplay/progress/on_line_cut_time_control.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/core/date_time.h"
#include "platform/host/scripted_host.h"
#include "platform/scene/world.h"
#include "platform/storage/record_store.h"

class ProgressTest : public ::testing::Test {
protected:
    // 2024-03-01 08:00:00 in a zone 8 hours east of UTC.
    static constexpr std::int64_t kZone = 8 * 3600;
    static wex::DateTime startLocal() { return wex::DateTime(2024, 3, 1, 8, 0, 0, wex::DateTimeKind::Local); }

    ProgressTest() : dir_(makeDir()), store_(dir_), zone_(kZone), hostGuard_(host) {
        wex::RecordStore::setCurrent(&store_);
        baseUnixMicros_ = (startLocal().Ticks() - wex::DateTime::kUnixEpochTicks) / 10 - kZone * 1'000'000;
        previousClock_ = wex::DateTime::SetClockSource(
            [this] { return baseUnixMicros_ + offsetMicros_ + world.clock().now(); });
        resetSingletons();
        static bool tablesLoaded = false;  // read-only once loaded, so one load serves every test
        if (!tablesLoaded) wex::MainTables::Get().Init();
        tablesLoaded = true;
    }
    ~ProgressTest() override {
        resetSingletons();
        wex::DateTime::SetClockSource(previousClock_);
        wex::RecordStore::setCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static void resetSingletons() {
        AndroidControl::Depose();
        AdControl::Depose();
        UmengDisMgr::Depose();
        UMCheck::Reset();
        GameTime::GameClock::Reset();
        BridgeLinks::Reset();
        wex::TimeClock::Reset();
        wex::TimeMgr::Instance().Reset();
        wex::OnLineCutTimeControl::Depose();
        wex::ProgressLinks::Reset();
    }

    // The device's local time now.
    static wex::DateTime now() { return wex::DateTime::Now(); }
    // Moves the device clock without moving the world (time spent away from the app).
    void jumpDeviceClock(double seconds) { offsetMicros_ += wex::secondsToMicros(seconds); }

    wex::GameData& data() { return wex::DataManager::Instance().data; }
    int starboxCount() { return UmengDisMgr::Instance().mDic_OnNumber["starbox_arrive"]; }
    std::size_t hostEvents(const std::string& id) {
        std::size_t n = 0;
        for (const auto& c : host.callsTo("umengOnEvent"))
            if (!c.args.empty() && std::get<std::string>(c.args[0]) == id) ++n;
        return n;
    }

    static std::filesystem::path makeDir() {
        static int n = 0;
        auto p = std::filesystem::temp_directory_path() /
                 ("wex_progress_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        std::filesystem::create_directories(p);
        return p;
    }

    wex::World world;
    std::filesystem::path dir_;
    wex::RecordStore store_;
    wex::ScopedZoneOffset zone_;
    wex::ScriptedHost host{true};
    wex::ScopedHost hostGuard_;
    std::int64_t baseUnixMicros_ = 0;
    std::int64_t offsetMicros_ = 0;
    wex::DateTime::ClockSource previousClock_;
};
