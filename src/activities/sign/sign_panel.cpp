/*
 * Draws the sign-in state and passes button taps to the actions its opener installed. Show()
 * refreshes everything from SignDataControl before the panel appears, and AddSignIndex calls the
 * same refresh after a sign. The gift button is separate: it is driven by subscriptions to the
 * gift clock and the remaining time. Day cells take a tap themselves and go straight to the sign
 * video, bypassing the installed actions.
 */
#include "activities/sign/sign_panel.h"

#include <fmt/format.h>

#include <utility>

#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "bridge/wechat_contral.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_extension.h"
#include "platform/scene/game_object.h"

namespace {

SignDataControl& sign() { return SignDataControl::Instance(); }
SignData& record() {
    auto& s = sign();
    if (!s.mdata) throw wex::GameError("SignPanel: the sign-in record is not loaded yet");
    return *s.mdata;
}

// Day 2 asks for the chat-app login before it signs; the login's answer only logs, and the
// player taps again.
bool needsLoginFirst() {
    return !WeChatContral::Instance().mWexinIsLogin.value() && record().indexSign == 2;
}

void startLogin() {
    WeChatContral::Instance().MLogin([] { XDebug::Log("登陆成功"); });
}

// Tolerates a null transform, a missing child and a child without text, so callers need only test
// the result.
wex::Text* firstChildText(wex::Transform* t) {
    if (!t || t->childCount() < 1) return nullptr;
    return t->child(0)->gameObject().GetComponent<wex::Text>();
}

}  // namespace

// ---------------------------------------------------------------- SignPanel

void SignPanel::Start() {
    UIBase::Start();
    if (IButton* b = signBtn.get()) b->onClick().addListener([this] { SignBtnClick(); });
    if (IButton* b = exitBtn.get()) b->onClick().addListener([this] { ExitBtnClick(); });
    if (IButton* b = onLineBtn.get()) b->onClick().addListener([this] { OnlineBtnClick(); });
    followGiftClock();
}

wex::Text* SignPanel::onLineText() const { return firstChildText(onLineBtn ? &onLineBtn->transform() : nullptr); }

// The button's children are used by position: child 0 carries the text and child 1 the claimable
// mark, so reordering them in the template breaks both.
wex::Transform* SignPanel::onLineMark() const {
    IButton* b = onLineBtn.get();
    return b && b->transform().childCount() >= 2 ? b->transform().child(1) : nullptr;
}

void SignPanel::followGiftClock() {
    // With nothing left to claim the text is final and no subscription is made.
    if (sign().CanGetIndex() <= 0) {
        if (wex::Text* t = onLineText()) t->setText("今日已领完");
        return;
    }
    typeSub_ = sign().nowTimeType.subscribe([this](const SignDataControl::TimeType& type) { onGiftClock(type); },
                                            wex::Ref<SignPanel>(this));
}

void SignPanel::onGiftClock(SignDataControl::TimeType type) {
    if (type == SignDataControl::TimeType::Playing) {
        if (wex::TweenAnimation* a = datweenAni.get()) a->Pause();
        UIExtension::HideCanvasGroup(onLineMark());
        // Subscribed only while the clock runs, so the countdown text is written in this state
        // alone.
        remainSub_ = sign().ActiveRemainTime.subscribe(
            [this](const std::string& remain) {
                if (wex::Text* t = onLineText()) t->setText(fmt::format("{}\n后可领取", remain));
            },
            wex::Ref<SignPanel>(this));
        return;
    }
    // Dropped first, so that no later change of the remaining time overwrites the claimable text.
    remainSub_.unsubscribe();
    if (wex::Text* t = onLineText()) t->setText("可领取");
    if (wex::TweenAnimation* a = datweenAni.get()) a->Play();
    UIExtension::ShowCanvasGroup(onLineMark());
}

void SignPanel::AddListenToBtn(Action clickClose, Action clickSign, Action clickOnlie) {
    mCallback_exit = std::move(clickClose);
    mCallback_sign = std::move(clickSign);
    mCallback_onLine = std::move(clickOnlie);
}

SignItem* SignPanel::mSignType() const {
    // Position and day correspond only if the children of signContent stand in day order, since
    // collectCells keeps child order and does not look at `index`.
    const int at = record().indexSign - 1;
    if (at < 0 || at >= static_cast<int>(signItems.size())) return nullptr;
    return signItems[static_cast<std::size_t>(at)].get();
}

void SignPanel::SignBtnClick() {
    // The login is asked for only while the day is open; once it is signed, the tap goes on to the
    // installed action, which can answer it.
    if (needsLoginFirst() && record().canSign) {
        startLogin();
        return;
    }
    if (mCallback_sign) mCallback_sign();
}

void SignPanel::ExitBtnClick() {
    if (mCallback_exit) mCallback_exit();
    // Hides the panel itself, so the button closes it even when no action was installed.
    Hide();
}

void SignPanel::OnlineBtnClick() {
    if (mCallback_onLine) mCallback_onLine();
}

void SignPanel::Show() {
    // Refreshed before the base class shows the panel. A cell without a day row throws here, so
    // the record and the rows must be loaded first.
    RefrishUi();
    UIBase::Show();
    GameADControl::Instance().Banner(true);
    UmengDisMgr::Instance().CountOnNumber(kShownEvent);
}

void SignPanel::Hide() {
    UIBase::Hide();
    GameADControl::Instance().Banner(false);
}

void SignPanel::collectCells() {
    if (collected_) return;
    // Collected once, because a second pass would append every cell again; children added later
    // are not picked up.
    collected_ = true;
    if (wex::Transform* parent = signContent.get())
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* cell = parent->child(i)->gameObject().GetComponent<SignItem>())
                signItems.emplace_back(cell);
    if (wex::Transform* parent = onLineContent.get())
        for (int i = 0; i < parent->childCount(); ++i)
            if (auto* cell = parent->child(i)->gameObject().GetComponent<OnlineItem>())
                onLineItems.emplace_back(cell);
}

void SignPanel::RefrishUi() {
    collectCells();
    for (auto& cell : signItems)
        if (cell) cell->RefrishUI();
    for (auto& cell : onLineItems)
        if (cell) cell->RefeishUi();
    // Only the colour changes: a grey button still takes taps, and signToday answers them with a
    // toast.
    if (IButton* b = signBtn.get())
        if (auto* image = b->gameObject().GetComponent<wex::Image>())
            image->setColor(record().canSign ? kSignOpen : kSignClosed);
    UpDataAwardText();
}

// Today's open cash day wins over any gap. Otherwise 1 gives "明天", 2 gives "后天", and a gap of 3
// gives "三天后" through Rel.
std::string SignPanel::AwardText(int gap, bool todayIsCash) {
    constexpr const char* tail = "</color><color=#8f504e>签到,可获得</color><color=#ff4345>现金奖励</color>";
    if (todayIsCash) return std::string("<color=#ff4345>今天") + tail;
    if (gap == 2) return std::string("<color=#ff4345>后天") + tail;
    if (gap != 1) return "<color=#ff4345>" + SignDataControl::Rel(gap) + "天后" + tail;
    return std::string("<color=#ff4345>明天") + tail;
}

void SignPanel::UpDataAwardText() {
    const int next = sign().GetNextCash();
    // Counted from signDay, not indexSign, so signing today does not shorten the distance: from
    // day 4 to a cash day 7 it stays 3.
    const int gap = next - record().signDay;
    XDebug::Log(fmt::format("nextAwardDay{} signDay{} 相隔{}天", next, record().signDay, gap));
    wex::Text* text = awardTypeTxt.get();
    if (!text) return;
    // A next day of 0 means none is left and would make the gap negative, so the hint is hidden
    // before any text is built.
    if (next == 0) {
        UIExtension::HideCanvasGroup(&text->transform());
        return;
    }
    UIExtension::ShowCanvasGroup(&text->transform());
    text->setText(AwardText(gap, sign().TodayIsCasn()));
}

// ---------------------------------------------------------------- SignItem

void SignItem::Start() {
    if (wex::Button* b = btn.get()) b->onClick().addListener([this] { Sign(); });
}

void SignItem::Init() {
    auto& rows = sign().mSignRedConfigs;
    // The default index of 0 is rejected too, so a cell whose template sets no index throws on its
    // first refresh.
    if (index < 1 || index > static_cast<int>(rows.size()))
        throw wex::GameError(fmt::format("SignItem: no SignRedConfig row for day {} of {}", index, rows.size()));
    mSignRedConfig = rows[static_cast<std::size_t>(index - 1)];
    // Every optional part is switched off first and RefrishUI turns on what applies; otherwise the
    // ticks of a finished cycle would remain when day 1 starts again.
    for (wex::Image* part : {mask.get(), yes.get(), cashFont.get()})
        if (part) part->gameObject().SetActive(false);
    if (textBg) textBg->gameObject().SetActive(false);
    awardType = static_cast<SignDataControl::AwardType>(mSignRedConfig->AwardType());
    XDebug::Log("ignDataControl.Instance.mSignRedConfigs" + std::to_string(rows.size()));
}

void SignItem::RefrishUI() {
    Init();
    const SignData& d = record();
    const bool before = index < d.indexSign;
    const bool today = index == d.indexSign;
    // The highlight needs an open sign: after day 3 is signed, cell 4 is already the current one
    // but stays unselected until the sign opens again.
    if (wex::Image* bg = itemBg.get()) bg->setSprite(today && d.canSign ? select : noselect);
    if (before) {
        if (mask) mask->gameObject().SetActive(true);
        if (yes) yes->gameObject().SetActive(true);
    }
    if (wex::Text* t = dayText.get()) t->setText("第" + SignDataControl::Rel(index) + "天");
    if (wex::Image* i = icon.get()) {
        i->setSprite("UI/Texture/Sign/" + mSignRedConfig->SpriteName());
        i->setNativeSize();
    }
    const int kind = mSignRedConfig->AwardType();
    // 1 and 8 are the cash and pigCash kinds, the same pair that GetNextCash and TodayIsCasn look
    // for.
    if (kind == 1 || kind == 8) {
        if (wex::Transform* holder = textBg.get()) {
            holder->gameObject().SetActive(true);
            if (wex::Text* t = firstChildText(holder)) t->setText(fmt::format("最高{}元", mSignRedConfig->MostGet()));
        }
        if (cashFont) cashFont->gameObject().SetActive(true);
    }
}

void SignItem::Sign() {
    const SignData& d = record();
    // Only the open cell of the current day reacts; taps on past, future or already signed days
    // are ignored without a message.
    if (!d.canSign || index != d.indexSign) return;
    if (needsLoginFirst()) {
        startLogin();
        return;
    }
    // Copied so that the video callback depends neither on this cell still existing nor on a later
    // refresh changing its kind.
    const SignDataControl::AwardType kind = awardType;
    AdControl::Instance().ShowRwAd(kSignVideo, [kind] { SignDataControl::Instance().AddSignIndex(kind); });
}

// ---------------------------------------------------------------- OnlineItem

void OnlineItem::RefeishUi() {
    if (!yes) return;
    const int next = sign().CanGetIndex();
    // Gifts are claimed in order, so every cell below the next one is done: with next 3, cells 1
    // and 2 are ticked. The 0 for "all claimed" needs its own test, as no index lies below it.
    yes->gameObject().SetActive(next == 0 || index < next);
}
