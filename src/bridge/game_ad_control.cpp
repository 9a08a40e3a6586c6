/*
 * Turns placement requests into AdControl calls and keeps the banner and the feed ad from being
 * shown together. ShowMsg records in isShowMsg whether a feed ad is wanted, and Banner consults
 * that flag. The saved record is loaded on construction and matters only to the splash.
 */
#include "bridge/game_ad_control.h"

#include "bridge/ad_control.h"
#include "bridge/bridge_links.h"
#include "foundation/core/xdebug.h"
#include "platform/storage/record_store.h"

GameADControl::GameADControl() { Reload(); }

void GameADControl::Reload() {
    GetData = wex::RecordStore::current().Load<Data>(localkey);
    isShowMsg = false;
}

void GameADControl::ShowIntAd(const std::string& id) { AdControl::Instance().Parameter(id, 0, nullptr); }

void GameADControl::ShowSplash() {
    // A set flag uses up this call: it is cleared and saved, and no splash is requested until the
    // next one.
    if (GetData.IsFristEnterGame) {
        GetData.IsFristEnterGame = false;
        SaveData();
        return;
    }
    AdControl::Instance().ShowSplash();
}

void GameADControl::ExitInit() { AdControl::Instance().ShowIntAd(ExitInitKEY, nullptr, nullptr); }
void GameADControl::Exit() { AdControl::Instance().ShowIntAd(ExitInitKEY, nullptr, nullptr); }

void GameADControl::Banner(bool isShow) {
    if (BridgeLinks::need(BridgeLinks::Get().currentLevel, "GameManager.CurrentLevel")() <= 1) return;
    // A request to show the banner while a feed ad is wanted falls through to HideBanner.
    if (isShow && !isShowMsg) {
        AdControl::Instance().ShowBanner();
        XDebug::Log("显示banner");
        return;
    }
    AdControl::Instance().HideBanner();
    if (!isShow) XDebug::Log("隐藏banner");
}

void GameADControl::ShowMsg(bool isShow, const std::string& key) {
    if (isShow) {
        // The banner goes first, to make room for the feed ad. Hiding the feed ad later doesn't
        // bring it back; that takes a new Banner(true).
        Banner(false);
        AdControl::Instance().ShowMessageAd(key, -1, -1);
        XDebug::Log("展示信息流");
    } else {
        AdControl::Instance().HideMessageAd();
        XDebug::Log("隐藏信息流");
    }
    isShowMsg = isShow;
}

void GameADControl::SaveData() { wex::RecordStore::current().Save(localkey, GetData); }
