#pragma once
// SignPanel: the sign-in panel. It shows the 15 day cells of the cycle (SignItem), the five
// online-gift cells (OnlineItem), the sign button (grey once today is signed), the online-gift
// button with its countdown, the close button and a hint of the next cash day. The panel only
// shows SignDataControl's state; what its buttons do is installed by the opener through
// AddListenToBtn (the standard set, sign_listeners.h), so each opener decides what a close leads to.
//
// The cells are collected from the children of signContent and onLineContent on the first
// refresh. The buttons are wired and the countdown subscribed when the panel first starts: with
// no gift left the online button reads "今日已领完"; otherwise it follows the gift clock
// ("mm:ss\n后可领取" while it runs, "可领取" with the claimable mark and the pulse when it stops).
#include <functional>
#include <string>
#include <vector>

#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/core/observable.h"
#include "platform/tween/tween_animation.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "activities/sign/sign_data_control.h"

class SignItem;
class OnlineItem;

class SignPanel : public UIBase {
    WEX_COMPONENT(SignPanel)
public:
    using Action = std::function<void()>;

    static constexpr const char* kShownEvent = "daily_show";
    static constexpr wex::Color kSignOpen{1, 1, 1, 1};
    static constexpr wex::Color kSignClosed{191 / 255.0f, 191 / 255.0f, 191 / 255.0f, 128 / 255.0f};

    // ---- set in the template
    wex::Ref<IButton> signBtn, onLineBtn, exitBtn;
    wex::Ref<wex::Transform> signContent, onLineContent;
    wex::Ref<wex::Text> awardTypeTxt;
    wex::Ref<wex::TweenAnimation> datweenAni;

    // ---- collected on the first refresh
    std::vector<wex::Ref<SignItem>> signItems;
    std::vector<wex::Ref<OnlineItem>> onLineItems;

    Action mCallback_sign, mCallback_exit, mCallback_onLine;

    void Show() override;
    using UIBase::Show;
    void Hide() override;
    void RefrishUi();
    void UpDataAwardText();
    void AddListenToBtn(Action clickClose, Action clickSign, Action clickOnlie);
    // Today's cell (position indexSign - 1); null while the panel holds no such cell.
    SignItem* mSignType() const;

    void SignBtnClick();
    void ExitBtnClick();
    void OnlineBtnClick();

    // The next-cash hint for a next cash day `next` (0: none), `gap` days away, today's state.
    static std::string AwardText(int gap, bool todayIsCash);

protected:
    void Start() override;

private:
    void collectCells();
    void followGiftClock();
    void onGiftClock(SignDataControl::TimeType type);
    wex::Text* onLineText() const;
    wex::Transform* onLineMark() const;

    bool collected_ = false;
    wex::Subscription typeSub_, remainSub_;
};

// One day cell of the cycle; `index` (1 to 15) is set in the template.
class SignItem : public wex::Component {
    WEX_COMPONENT(SignItem)
public:
    static constexpr const char* kSignVideo = "daily_sign_video";

    wex::Ref<wex::Text> dayText;
    wex::Ref<wex::Image> icon, yes, mask, itemBg, cashFont;
    std::string select, noselect;  // background sprites of today's cell and the others
    wex::Ref<wex::Transform> textBg;
    int index = 0;
    wex::Ref<wex::Button> btn;
    SignDataControl::AwardType awardType = SignDataControl::AwardType::hb;
    std::shared_ptr<const wex::SignRedConfig> mSignRedConfig;

    void Init();
    void RefrishUI();
    // A tap on the cell: signs today through the sign video when this is today's open cell.
    void Sign();

protected:
    void Start() override;
};

// One online-gift cell; `index` (1 to 5) is set in the template.
class OnlineItem : public wex::Component {
    WEX_COMPONENT(OnlineItem)
public:
    wex::Ref<wex::Image> yes;
    int index = 0;

    void Init() {}
    void RefeishUi();
};
