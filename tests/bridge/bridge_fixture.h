/*
 * Builds the surroundings a bridge test runs in and takes them down again afterwards. The
 * constructor makes the store current, clears state left in the singletons and then fills the link
 * table with lambdas that read or append to the fixture's own fields, so a test steers the bridge
 * by setting a field and checks it by reading one. Replies travel the other way: the scripted host
 * queues them for a named receiver, and a world tick hands them over, which is why the receivers
 * must be made before a reply is sent.
 */
#pragma once
// A fresh bridge for each test: a world, a record store in a temporary folder, a scripted host
// (present unless the test says otherwise), empty singletons and recording fakes for every link
// to the subsystems above the bridge.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bridge/ad_control.h"
#include "bridge/android_control.h"
#include "bridge/android_helper.h"
#include "bridge/bridge_links.h"
#include "bridge/game_ad_control.h"
#include "bridge/game_clock.h"
#include "bridge/um_check.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat.h"
#include "bridge/wechat_android_helps.h"
#include "bridge/wechat_contral.h"
#include "platform/host/host_receiver.h"
#include "platform/host/scripted_host.h"
#include "platform/scene/world.h"
#include "platform/storage/record_store.h"

class BridgeTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so dir_ exists before store_ opens on it and host
    // before its guard takes it. The fakes go in last because resetSingletons also empties the
    // link table.
    BridgeTest() : dir_(makeDir()), store_(dir_), hostGuard_(host) {
        wex::RecordStore::setCurrent(&store_);
        resetSingletons();
        installFakes();
    }
    // The links hold lambdas that capture this, so they are reset while the fields still exist,
    // and the current store is unset before store_ is destroyed. Passing an error code keeps a
    // failed folder removal from throwing out of the destructor.
    ~BridgeTest() override {
        resetSingletons();
        wex::RecordStore::setCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    static void resetSingletons() {
        AndroidControl::Depose();
        AdControl::Depose();
        UmengDisMgr::Depose();
        WeChatContral::Depose();
        Wechat::Depose();
        UMCheck::Reset();
        WeChat_AndroidHelps::ClearPending();
        GameTime::GameClock::Reset();
        BridgeLinks::Reset();
    }

    void installFakes() {
        auto& l = BridgeLinks::Get();
        l.currentLevel = [this] { return level; };
        l.isCash = [this] { return isCash; };
        // Reads the same list that markSdkEventSent appends to, so the two fakes together act as
        // the record of milestones already sent.
        l.sdkEventSent = [this](int n) { return std::find(sdkSent.begin(), sdkSent.end(), n) != sdkSent.end(); };
        l.markSdkEventSent = [this](int n) { sdkSent.push_back(n); };
        l.getRedIcon = [this] { return redIcon; };
        l.nowCanCash = [] { return 0.3f; };
        l.updateRedIcon = [this](int n) { credited.push_back(n); };
        l.setFirstLoging = [this](bool v) { firstLogingSets.push_back(v); };
        l.addSevenTask = [this](int v, int t) { sevenTasks.push_back({v, t}); };
        l.addLotteryFill = [this](float f) { fills.push_back(f); };
        l.updateUserValue = [this] { ++userValueUpdates; };
        l.lotreyFillPro = [] { return 0.8f; };
        l.currentEcpm = [this] { return ecpm; };
        l.toast = [this](const std::string& t) { toasts.push_back(t); };
    }

    // Makes the two reply receivers as the boot scene does.
    void makeReceivers() {
        AndroidHelper::Create(world);
        WeChat_AndroidHelps::Create(world);
        world.tick();
    }
    // Delivers the host's replies (one frame).
    void deliver() { world.tick(); }
    // Queues the reply and runs a frame, so its effects can be checked as soon as this returns.
    void replyAd(const std::string& method, const std::string& text = {}) {
        host.reply(AndroidHelper::kObjectName, method, text);
        deliver();
    }
    void replyChat(bool success, const std::string& text) {
        host.reply(WeChat_AndroidHelps::kObjectName, success ? "OnCompleteCallback" : "OnFaildCallback", text);
        deliver();
    }

    // The process id keeps test processes running side by side apart, and the counter keeps
    // fixtures within one process apart.
    static std::filesystem::path makeDir() {
        static int n = 0;
        auto p = std::filesystem::temp_directory_path() /
                 ("wex_bridge_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        std::filesystem::create_directories(p);
        return p;
    }

    wex::World world;
    std::filesystem::path dir_;
    wex::RecordStore store_;
    wex::ScriptedHost host{true};
    wex::ScopedHost hostGuard_;

    int level = 5;
    bool isCash = false;
    int redIcon = 300;
    float ecpm = 60;
    int userValueUpdates = 0;
    std::vector<int> sdkSent, credited;
    std::vector<bool> firstLogingSets;
    std::vector<std::pair<int, int>> sevenTasks;
    std::vector<float> fills;
    std::vector<std::string> toasts;
};
