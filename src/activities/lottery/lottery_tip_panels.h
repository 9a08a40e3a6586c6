#pragma once
// LotteryTipPanel and LotteryRulePanel: small two-button text pop-ups. The opener sets the text
// and both actions once the pop-up is shown:
//
//   UIManager::Instance().ShowPopUp<LotteryRulePanel>([](LotteryRulePanel& p) {
//       p.SetDir(text);
//       p.AddListenToBtn([] { UIManager::Instance().Hide<LotteryRulePanel>(); }, [] { ... });
//   }, "");
//
// The tip tells the wheel's player that tickets are short (plain buttons); the rules pop-up
// shows the wheel's rules and serves the dividend-gem panel too (IButton). A button whose action
// is not set does nothing; the actions of the last opener stay until the next one sets them.
#include <functional>
#include <string>

#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

template <class ButtonT>
class LotteryTwoButtonPop : public UIBase {
public:
    using Action = std::function<void()>;

    wex::Ref<ButtonT> exitBtn, okBtn;
    wex::Ref<wex::Text> dir;
    Action exit_Click, okClick;

    void SetDir(const std::string& str) {
        if (wex::Text* t = dir.get()) t->setText(str);
    }
    void AddListenToBtn(Action clickClose, Action clickOk) {
        exit_Click = std::move(clickClose);
        okClick = std::move(clickOk);
    }

protected:
    void Start() override {
        // Copies, so an action that replaces the actions (a new opener) finishes as it began.
        if (ButtonT* b = exitBtn.get())
            b->onClick().addListener([this] {
                if (Action a = exit_Click) a();
            });
        if (ButtonT* b = okBtn.get())
            b->onClick().addListener([this] {
                if (Action a = okClick) a();
            });
    }
};

class LotteryTipPanel : public LotteryTwoButtonPop<wex::Button> {
    WEX_COMPONENT(LotteryTipPanel)
};

class LotteryRulePanel : public LotteryTwoButtonPop<IButton> {
    WEX_COMPONENT(LotteryRulePanel)
};
