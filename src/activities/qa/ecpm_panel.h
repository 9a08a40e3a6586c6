#pragma once
// EcpmPanel: the testers' eCPM overlay. While the static switch ShowPanel is on (the test panel
// flips it; off at every start), every red-envelope amount the configuration manager prices
// after the player's first envelope opens this overlay and fills its three lines with the
// factors of that price and of the pig-coin and wheel-fill formulas:
//
//   hb          "小额红包币：v*h*e*(r+c)*1.5f=<amount × 1.5>-红包系数管控：<rate>"
//   pigText     "金猪币：v*h*e*(r+c)*0.3f=<amount × 0.3>"
//   lotfillPro  "转盘进度：<ecpm>/100*1/<wheel cash tier>=<fill>"
//
// The two products are written as 16-bit integers (nearest, ties to even); a product outside
// that range is a GameError that ends the refresh before any line changes. Its close button
// hides it. A PopUp-layer panel that exists only in builds with the test panels.
#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class EcpmPanel : public UIBase {
    WEX_COMPONENT(EcpmPanel)
public:
    static inline bool ShowPanel = false;

    wex::Ref<wex::Button> exitBtn;
    wex::Ref<wex::Text> hb, pigText, lotfillPro;

    void RefrishUi(float vedioXi, float mhbXi, float mecpm, float mawardXi, float ecpmAwardc, float mhbCoin,
                   float mlotFill, float hbccc);

    // amount × factor as the overlay writes it: a 16-bit integer, nearest with ties to even;
    // GameError when it does not fit.
    static int ToInt16(float amount, float factor);

protected:
    void Start() override;
};
