#pragma once
// LotteryAwardPanel: the small award pop-up. The sign-in shows a pig-coin day's coins in it
// (mode Sign: the pig and "+n"); its Lottery mode (a prize sprite turned by its index) is kept for
// the wheel, which does not use it. Show() hides the prize icon and the close button, so in use
// only the ok button is visible; the opener installs both buttons' actions.
#include <functional>
#include <string>
#include <vector>

#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

enum class AawardPanelType { Lottery = 0, Sign = 1 };

class LotteryAwardPanel : public UIBase {
    WEX_COMPONENT(LotteryAwardPanel)
public:
    using Action = std::function<void()>;

    // ---- set in the template
    wex::Ref<IButton> exitBtn, okBtn;
    wex::Ref<wex::Image> icon;
    std::vector<std::string> maward;  // prize sprites of the Lottery mode
    wex::Ref<wex::Text> addValue;
    wex::Ref<wex::Transform> pig;

    Action exit_Click, okClick;
    AawardPanelType mtype = AawardPanelType::Lottery;

    void Show() override;
    using UIBase::Show;
    void Hide() override;
    void AddListenToBtn(Action clickClose, Action clickOk);
    void SetIcon(int index);
    void SetDir(int value);

protected:
    void Start() override;
};
