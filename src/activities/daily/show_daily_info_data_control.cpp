/*
 * Keeps the daily pop-up counters in one saved record and uses them to decide which panel opens
 * half a second after a trigger. The constructor runs LoadData, which also applies the new-day
 * reset, so the counters are settled before a caller gets the instance. The sign-in panel has
 * priority; the closes counted by DailyShowPigPanel then decide whether the piggy bank opens.
 * Setters change the record in memory and write it through SaveData.
 */
#include "activities/daily/show_daily_info_data_control.h"

#include "activities/record_time.h"
#include "activities/sign/sign_listeners.h"
#include "activities/sign/sign_data_control.h"
#include "bridge/game_clock.h"
#include "foundation/ui/ui_root.h"
#include "foundation/ui/ui_manager.h"
#include "platform/assets/template_library.h"
#include "platform/time/timer_service.h"
#include "screens/hud/game_panel.h"
#include "foundation/core/xdebug.h"
#include "platform/core/format.h"
#include "platform/storage/record_store.h"
#include "foundation/core/daily_reset.h"

void to_json(nlohmann::json& j, const ShowDailyInfoData& d) {
    j = nlohmann::json{{"dailyEpm", d.dailyEpm},
                       {"dailyVedio", d.dailyVedio},
                       {"lastTime", activities::recordTime(d.lastTime)},
                       {"dailyShowSignPanel", d.dailyShowSignPanel},
                       {"dailyShowPigPanel", d.dailyShowPigPanel},
                       {"dailyShowSevenPanel", d.dailyShowSevenPanel},
                       {"normalShowSevenPanel", d.normalShowSevenPanel}};
}

// A key missing from the stored record keeps its default, so records saved before a field was
// added still load. The result is built in a separate object and assigned last; if a value has the
// wrong type and the read throws, d is unchanged.
void from_json(const nlohmann::json& j, ShowDailyInfoData& d) {
    ShowDailyInfoData fresh;
    fresh.dailyEpm = j.value("dailyEpm", fresh.dailyEpm);
    fresh.dailyVedio = j.value("dailyVedio", fresh.dailyVedio);
    if (j.contains("lastTime")) fresh.lastTime = activities::readRecordTime(j.at("lastTime"));
    fresh.dailyShowSignPanel = j.value("dailyShowSignPanel", fresh.dailyShowSignPanel);
    fresh.dailyShowPigPanel = j.value("dailyShowPigPanel", fresh.dailyShowPigPanel);
    fresh.dailyShowSevenPanel = j.value("dailyShowSevenPanel", fresh.dailyShowSevenPanel);
    fresh.normalShowSevenPanel = j.value("normalShowSevenPanel", fresh.normalShowSevenPanel);
    d = fresh;
}

namespace {
std::unique_ptr<ShowDailyInfoDataControl>& slot() {
    static std::unique_ptr<ShowDailyInfoDataControl> instance;
    return instance;
}
}  // namespace

ShowDailyInfoDataControl& ShowDailyInfoDataControl::Instance() {
    // The slot stays empty until the constructor returns, so nothing that LoadData runs may call
    // Instance() on this class: it would start another construction.
    if (!slot()) slot().reset(new ShowDailyInfoDataControl());
    return *slot();
}

void ShowDailyInfoDataControl::Depose() { slot().reset(); }

ShowDailyInfoDataControl::ShowDailyInfoDataControl() {
    if (!isInit) LoadData();
    isInit = true;
}

void ShowDailyInfoDataControl::LoadData() {
    const wex::DateTime now = GameTime::GameClock::NowTime();
    if (auto stored = wex::RecordStore::current().TryLoad<ShowDailyInfoData>(local_key)) {
        mdata = *stored;
        if (DailyReset::IsNewDay(mdata.lastTime, now)) {
            // The stamp moves together with the counters and the save below writes both, so a
            // second load on the same day leaves the counts alone.
            mdata.lastTime = now;
            mdata.dailyShowSignPanel = 0;
            mdata.dailyShowPigPanel = 0;
            mdata.dailyShowSevenPanel = 0;
            auto& sign = SignDataControl::Instance();
            if (sign.mdata) {
                // With the last sign on the 4th and now on the 5th, signing opens again; if it was
                // already signed on the 5th, canSign keeps its value.
                if (DailyReset::IsNewDay(sign.mdata->timeLastSign, now)) sign.mdata->canSign = true;
            }
            else
                XDebug::LogWarning("每日弹窗新的一天：签到数据未加载，签到按签到自己的日期判断");
        }
    } else {
        mdata = ShowDailyInfoData{};
        mdata.lastTime = now;
    }
    SaveData();
}

void ShowDailyInfoDataControl::SaveData() { wex::RecordStore::current().Save(local_key, mdata); }

// The first nonzero value stays: after SetDailyVedio(1), a call with 2 returns without saving.
// SetDailyFirstEcpm ignores its value until this is 1, so this call has to come first.
void ShowDailyInfoDataControl::SetDailyVedio(int vedioNum) {
    if (mdata.dailyVedio != 0) return;
    mdata.dailyVedio = vedioNum;
    SaveData();
}

void ShowDailyInfoDataControl::SetDailyFirstEcpm(float value) {
    if (mdata.dailyVedio != 1) return;
    mdata.dailyEpm = value;
    XDebug::Log("每日首个视频ECPM" + wex::defaultText(value));
    SaveData();
}

void ShowDailyInfoDataControl::SetNormalShowSevenPanel() {
    mdata.normalShowSevenPanel = 1;
    SaveData();
}

void ShowDailyInfoDataControl::DailyShowSignPanel() {
    SignDataControl& sign = SignDataControl::Instance();
    if (!sign.mdata) {
        XDebug::LogWarning("签到数据加载中，每日弹窗跳过");
    } else if (sign.mdata->canSign) {
        // The panel's template parses on a worker during the delay, not in the frame it opens.
        wex::World::current().service<wex::TemplateLibrary>().prefetch(std::string(UIManager::path) + "SignPanel");
        wex::timers().after(kPopDelay, [] { sign_listeners::OpenSignPanel(sign_listeners::Form::Daily); });
    } else if (mdata.dailyShowPigPanel == 1) {
        wex::timers().after(kPopDelay, [] { daily_openers::OpenPiggyBank(nullptr); });
    }
    SaveData();
}

void ShowDailyInfoDataControl::DailyShowPigPanel() {
    mdata.dailyShowPigPanel += 1;
    // Only the step from 0 to 1 opens the piggy bank here. A second close makes the count 2, which
    // also ends the reopening in DailyShowSignPanel.
    if (mdata.dailyShowPigPanel == 1)
        wex::timers().after(kPopDelay, [] {
            daily_openers::OpenPiggyBank([] {
                // The root and the HUD are looked up when the piggy bank closes, not when the
                // timer is set, and each is skipped if absent at that moment.
                if (UIRoot* root = UIManager::Instance().root.get()) root->ShowMask();
                if (GamePanel* hud = UIManager::Instance().GetBase<GamePanel>()) hud->StartPopJoin();
            });
        });
    SaveData();
}

void ShowDailyInfoDataControl::DailyShowSevenPanel() {
    // Below the threshold the call neither counts nor saves: 199.5 returns here, 200 goes on.
    if (mdata.dailyEpm < kSevenDayEcpm) return;
    mdata.dailyShowSevenPanel += 1;
    if (mdata.dailyShowSevenPanel == 1) wex::timers().after(kPopDelay, [] { daily_openers::OpenSevenWithdrawPanel(); });
    SaveData();
}

void ShowDailyInfoDataControl::CompleteShowSevenPanel() {
    if (mdata.normalShowSevenPanel != 1) return;
    daily_openers::OpenSevenWithdrawPanel();
    // Clearing the flag uses up the request, so setting it twice before this call still gives one
    // opening.
    mdata.normalShowSevenPanel = 0;
    SaveData();
}
