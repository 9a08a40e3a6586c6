#pragma once
// SevenWithdrawPanel: the seven-day withdraw pop-up. A card carousel shows the days; the shown
// day's task text and state button sit below it, with a progress bar over all days and the time
// left in the activity.
//
//   UIManager::Instance().ShowPopUp<SevenWithdrawPanel>();
//
// Each show after the first centres the running day's card; a card the carousel settles on is
// shown by RefreshUI. The state buttons: GoToBtn (running day: the level start pop-up for the
// unlocked level), WithdrawBtn (target reached: withdraws the day's amount), GotBtn (withdrawn)
// and NoActiveBtn (locked). A withdrawal marks the day it was asked for as withdrawn once the
// host reports success, even when another card is shown by the time the answer comes.
#include <string>
#include <utility>
#include <vector>

#include "foundation/ui/horizontal_slider.h"
#include "foundation/ui/i_button.h"
#include "foundation/ui/slider_control.h"
#include "foundation/ui/ui_base.h"
#include "platform/time/timer_service.h"
#include "platform/ui/text.h"
#include "wallet/seven/seven_withdraw_data_mgr.h"

class SevenWithdrawPanel : public UIBase {
    WEX_COMPONENT(SevenWithdrawPanel)
public:
    static constexpr const char* UnlockTip = "完成上一天任务后解锁";
    static constexpr const char* UnlockTip2 = "新的任务次日解锁!";
    static constexpr const char* kShowEvent = "tx7_show";
    static constexpr const char* kGetEvent = "tx7_get";
    static constexpr const char* kCloseInterstitial = "tx7_half";
    static constexpr double kRemainTimeEvery = 60;

    // ---- set in the template
    wex::Ref<IButton> CloseBtn, GoToBtn, GotBtn, NoActiveBtn, WithdrawBtn, testBtn;
    wex::Ref<SliderControl> MSlidercontrol;
    wex::Ref<wex::Text> TaskDir, RemainTime;
    wex::Ref<HorizontalSlider> MHorizontalSlider;
    wex::Ref<wex::Transform> mItems;  // the day cards, one child per day in day order

    // ---- state
    std::vector<std::pair<wex::Ref<wex::Transform>, int>> mDic_trans_days;
    int mShowingDays = 0;
    wex::Ref<wex::Transform> mShowingTrans;
    // Whether the panel has started once.
    static inline bool isFirstShow = false;

    void Show() override;
    using UIBase::Show;
    void Hide() override;

    void RefreshUI(int days, wex::Transform* mtrans);
    void WitdhrawBtnLogic();
    void Withdraw(const std::string& pushKey, std::function<void(const std::string&)> PushState);
    void ShowFinger(wex::Vec3) {}

    // The shown day's entry (null when none is shown or the record lacks it).
    seven::TaskInfo* mShowingInfo() const;

    // "任务：<Dir>  (now/target)", {0} in Dir read as the target.
    static std::string TaskText(const seven::TaskInfo& info);
    // "活动剩余时间:{0}天{1}小时" of the whole days and hours to the end (negative once passed).
    static std::string RemainText(const wex::DateTime& end, const wex::DateTime& now);

protected:
    void Start() override;

private:
    void ListenShowingObj(wex::Transform& card);
    void WriteDayLabels();
    void WriteRemainTime();
    void CentreRunningDay();
    void OnWithdrawResult(int day, float gold, const std::string& result);

    wex::TimerHandle remainTimer_;
};
