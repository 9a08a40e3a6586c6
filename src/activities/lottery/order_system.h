#pragma once
// OrderSystem: the cash-draw widget on the main screen. It shows how many levels remain until the
// count of passed levels reaches its target ("再过N关可抽取现金"), the progress bar and "v/target",
// and the wheel's cash tier as a picture; its button opens the lottery wheel.
//
// The count and the tier come from OrderSystemControl's observable values (unLockLevel,
// awardType), which the widget subscribes to when it starts: the first state arrives at once,
// every later change as it happens, also while the main screen is hidden.
#include <string>
#include <vector>

#include "platform/core/observable.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class OrderSystem : public wex::Component {
    WEX_COMPONENT(OrderSystem)
public:
    // ---- set in the template
    wex::Ref<wex::Image> awardNum;  // not used
    wex::Ref<wex::Text> info;
    wex::Ref<wex::Button> cashBtn;
    std::vector<std::string> mList;  // tier sprites: none, 0.3, 0.5, 1 yuan
    wex::Ref<wex::Image> awardIcon;
    wex::Ref<wex::Image> fillPro;
    wex::Ref<wex::Text> fillText;

    void RefrishAwardNum();
    void RefrishUi();

    // The texts and fill of a count v toward target.
    static std::string InfoText(int target, int v);
    static std::string FillText(int target, int v);
    static float FillAmount(int target, int v);

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }

private:
    void ShowCount(int v);

    wex::Subscription countSub_, tierSub_;
};
