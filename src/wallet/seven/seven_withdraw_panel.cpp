/*
 * Drives the seven-day pop-up from its carousel: the card reported as shown is matched to a day
 * number, and RefreshUI redraws the task text, the progress bar and one state button for that day.
 * The shown day is kept as a number and its entry is looked up in SevenWithdrawDataMgr when
 * needed. A tap on the withdraw button sends the day's key to WeChatContral; the answer comes back
 * to OnWithdrawResult, which marks the day as withdrawn and saves. Start has to fill the card list
 * first, since both the day labels and the match from card to day read it.
 */
#include "wallet/seven/seven_withdraw_panel.h"

#include <fmt/format.h>

#include "bridge/game_ad_control.h"
#include "bridge/game_clock.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat_contral.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_extension.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/data_manager.h"
#include "platform/scene/game_object.h"
#include "screens/popups/join_pop.h"
#include "wallet/withdraw/withdraw_succeed_ui.h"

namespace {

using State = seven::State;

SevenWithdrawDataMgr& mgr() { return SevenWithdrawDataMgr::Instance(); }

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// replaced again. `from` must not be empty: an empty pattern matches at every position and the
// loop would not end.
void replaceAll(std::string& s, std::string_view from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// "{}" prints the shortest text that reads back as the same float, so 0.3f gives "0.3" and not a
// long tail of digits.
std::string gyuan(float v) { return fmt::format("{}", v); }

}  // namespace

// Works on a copy of Dir, so the record keeps its "{0}" for the next call. With Dir "X{0}", a
// target of 5 and 2 done, the text is "任务：X5  (2/5)".
std::string SevenWithdrawPanel::TaskText(const seven::TaskInfo& info) {
    std::string dir = info.Dir;
    replaceAll(dir, "{0}", std::to_string(info.TargetValue));
    return "任务：" + dir + fmt::format("  ({}/{})", info.NowValue, info.TargetValue);
}

std::string SevenWithdrawPanel::RemainText(const wex::DateTime& end, const wex::DateTime& now) {
    // Days and hours are separate parts of one span and the minutes are dropped: 53 hours 40
    // minutes left reads as 2 days 5 hours.
    const wex::TimeSpan left = end - now;
    return fmt::format("活动剩余时间:{}天{}小时", left.Days(), left.Hours());
}

seven::TaskInfo* SevenWithdrawPanel::mShowingInfo() const { return mgr().GetInfo(mShowingDays); }

void SevenWithdrawPanel::Start() {
    UIBase::Start();
    // The listeners and the timer below can run after the panel is gone, so they hold this
    // reference and test it before each use.
    wex::Ref<SevenWithdrawPanel> self(this);
    if (HorizontalSlider* carousel = MHorizontalSlider.get())
        carousel->NowShowItem = [self](wex::Transform& card) {
            if (self) self->ListenShowingObj(card);
        };
    // Cleared first so that a repeated Start does not list the cards twice. The day comes from the
    // child's position, child 0 being day 1, so reordering the cards in the template changes their
    // days.
    mDic_trans_days.clear();
    if (wex::Transform* cards = mItems.get())
        for (int i = 0; i < cards->childCount(); ++i) mDic_trans_days.emplace_back(cards->child(i), i + 1);
    // Comes after the callback and the card list are set, so a card reported while the carousel
    // moves already finds its day.
    CentreRunningDay();
    WriteDayLabels();
    WriteRemainTime();
    // The text is written once above and then again by this timer, since nothing else rewrites it
    // while the panel stays open.
    remainTimer_ = wex::timers().every(kRemainTimeEvery, [self] {
        if (self) self->WriteRemainTime();
    }, self);

    if (IButton* b = CloseBtn.get()) b->onClick().addListener([] { UIManager::Instance().Hide<SevenWithdrawPanel>(); });
    if (IButton* b = GotBtn.get()) b->onClick().addListener([] { XDebug::Log("已领取"); });
    if (IButton* b = GoToBtn.get()) b->onClick().addListener([] {
            UIManager::Instance().Show<JoinPop>(UIType::PopUp, wex::DataManager::Instance().data.UnlockLevel);
            UIManager::Instance().Hide<SevenWithdrawPanel>();
            XDebug::Log("已领取");
        });
    if (IButton* b = NoActiveBtn.get()) b->onClick().addListener([] { XDebug::Log("未激活"); });
    if (IButton* b = WithdrawBtn.get()) b->onClick().addListener([self] {
            if (self) self->WitdhrawBtnLogic();
        });
    // Adds one to the Test task and redraws the card already shown, so the new count is visible
    // without moving the carousel.
    if (IButton* b = testBtn.get()) b->onClick().addListener([self] {
            mgr().AddTaskData(1, SevenTaskType::Test);
            if (self) self->RefreshUI(self->mShowingDays, self->mShowingTrans.get());
        });
    isFirstShow = true;
}

void SevenWithdrawPanel::Show() {
    // Despite its name the flag is true once Start has run. Later shows centre again because the
    // running day may have moved on since then.
    if (isFirstShow) {
        CentreRunningDay();
        WriteDayLabels();
    }
    UIBase::Show();
    GameADControl::Instance().Banner(true);
    UmengDisMgr::Instance().CountOnNumber(std::string(kShowEvent));
}

// Undoes the banner that Show turned on and asks for the closing interstitial before the base
// class hides the panel.
void SevenWithdrawPanel::Hide() {
    GameADControl::Instance().Banner(false);
    GameADControl::Instance().ShowIntAd(kCloseInterstitial);
    UIBase::Hide();
}

void SevenWithdrawPanel::CentreRunningDay() {
    HorizontalSlider* carousel = MHorizontalSlider.get();
    if (!carousel) return;
    // Once every day has been passed the running day is past the last card; the last card is
    // the nearest one to show.
    const int cards = static_cast<int>(carousel->mRecttrans.size());
    // With 7 cards, running day 9 becomes 7, 0 becomes 1 and 3 stays 3. The inner max keeps the
    // upper bound at 1 or more, as std::clamp is undefined when the upper bound is below the lower
    // one.
    const int day = std::clamp(mgr().GetRunningDays(), 1, std::max(1, cards));
    if (cards > 0) carousel->SetShowDays(day);
}

void SevenWithdrawPanel::WriteDayLabels() {
    for (const auto& [card, day] : mDic_trans_days) {
        // A card that is gone, has no "Days" child or has no Text on it is passed over and the
        // rest are still labelled.
        wex::Transform* c = card.get();
        wex::Transform* label = c ? c->find("Days") : nullptr;
        if (wex::Text* t = label ? label->GetComponent<wex::Text>() : nullptr) t->setText(fmt::format("第{}天", day));
    }
}

void SevenWithdrawPanel::WriteRemainTime() {
    if (wex::Text* t = RemainTime.get()) t->setText(RemainText(mgr().GetEndTime(), GameTime::GameClock::NowTime()));
}

// Cards are matched by address, not by name. One that is not in the list leaves the day at 0.
void SevenWithdrawPanel::ListenShowingObj(wex::Transform& card) {
    int day = 0;
    for (const auto& [c, d] : mDic_trans_days)
        if (c.get() == &card) day = d;
    RefreshUI(day, &card);
}

// Redraws everything for one day; the carousel, the test button and a paid withdrawal all come
// through here. The day and card are stored first because mShowingInfo looks the entry up by
// mShowingDays.
void SevenWithdrawPanel::RefreshUI(int days, wex::Transform* mtrans) {
    mShowingDays = days;
    mShowingTrans = mtrans;
    seven::TaskInfo* info = mShowingInfo();
    // The state is brought up to date before it is read below to choose the text and the button.
    if (info) SevenWithdrawDataMgr::UpdateState(*info);
    SevenWithdrawDataMgr& m = mgr();
    if (SliderControl* bar = MSlidercontrol.get())
        bar->UpdateInfo(m.GetAllSchdle(), fmt::format("{}/{}", m.CompleteCount(), m.AllCount()));
    // All four buttons are hidden first, so the single show below leaves no button of the previous
    // card visible.
    for (auto* b : {GoToBtn.get(), WithdrawBtn.get(), GotBtn.get(), NoActiveBtn.get()})
        if (b) UIExtension::HideCanvasGroup(&b->transform());
    auto show = [](IButton* b) {
        if (b) UIExtension::ShowCanvasGroup(&b->transform());
    };
    wex::Text* dir = TaskDir.get();
    // A card the record has no day for (a sheet shorter than the carousel) reads as locked.
    if (!info || info->state == State::NoActive) {
        // For day 3 this looks at day 2: if it is withdrawn the tip says the new task opens the
        // next day, otherwise that the previous day's task must be finished first.
        const seven::TaskInfo* before = m.GetInfo(days - 1);
        const bool previousWithdrawn = before && before->state == State::GotReward;
        if (dir) dir->setText(previousWithdrawn ? UnlockTip2 : UnlockTip);
        show(NoActiveBtn.get());
        return;
    }
    if (dir) dir->setText(TaskText(*info));
    switch (info->state) {
        case State::NoComplete: show(GoToBtn.get()); break;
        case State::Arrived: show(WithdrawBtn.get()); break;
        case State::GotReward: show(GotBtn.get()); break;
        // Already handled by the early return above.
        case State::NoActive: break;
    }
}

void SevenWithdrawPanel::WitdhrawBtnLogic() {
    seven::TaskInfo* info = mShowingInfo();
    // The button shows only on a day whose target is reached; a stale tap on another state (or
    // a second tap after the day was paid) asks for nothing.
    if (!info || info->state != State::Arrived) return;
    // The day and amount are copied because the answer arrives later. The callback gets the day
    // number and looks the entry up again instead of keeping `info`.
    const int day = info->Days;
    const float gold = info->withdrawValue;
    wex::Ref<SevenWithdrawPanel> self(this);
    Withdraw(info->withdrawKey, [self, day, gold](const std::string& result) {
        if (self) self->OnWithdrawResult(day, gold, result);
    });
}

void SevenWithdrawPanel::Withdraw(const std::string& pushKey, std::function<void(const std::string&)> PushState) {
    WeChatContral::Instance().Withdraw(pushKey, std::move(PushState));
}

// Only "1" must match the whole text; the other codes are searched for anywhere in it. Success is
// tested first, so a text holding both 213 and 402 counts as paid. An empty result shows no
// message.
void SevenWithdrawPanel::OnWithdrawResult(int day, float gold, const std::string& result) {
    auto has = [&result](const char* code) { return result.find(code) != std::string::npos; };
    if (result == "1" || has("213")) {
        seven::TaskInfo* info = mgr().GetInfo(day);
        // A day already marked is left alone, so a repeated success does not open the dialog, save
        // or count the event a second time.
        if (!info || info->state == State::GotReward) {
            XDebug::LogWarning(fmt::format("七天提现: 第{}天已领取, 重复的成功结果不再处理", day));
            return;
        }
        ShowPublicTip::Instance().Show("提现成功，请留意微信信息！");
        WithdrawSucceedUI& dialog = UIManager::Instance().ShowPopUp<WithdrawSucceedUI>();
        if (has("213"))
            dialog.OnShow2(gyuan(gold));
        else
            dialog.OnShow(gyuan(gold));
        XDebug::Log(fmt::format("点击提现按钮:{}", static_cast<int>(info->state)));
        // Set after the log line, which prints the earlier state, and before the save and the
        // redraw, which both need the new one.
        info->state = State::GotReward;
        mgr().SaveData();
        // If another card is shown by now it is left as it is; the paid day is redrawn when the
        // carousel settles on it again.
        if (mShowingDays == day) RefreshUI(mShowingDays, mShowingTrans.get());
        UmengDisMgr::Instance().CountOnPeoples(std::string(kGetEvent), std::to_string(day));
    } else if (has("402") || has("209")) {
        ShowPublicTip::Instance().Show("该额度只能提现1次!");
    } else if (has("214")) {
        ShowPublicTip::Instance().Show("提现过于频繁，请稍后再试！");
    } else if (!result.empty()) {
        ShowPublicTip::Instance().Show("提现失败！");
    }
}
