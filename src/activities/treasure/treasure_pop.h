#pragma once
// TreasurePop: the box opening, for the star-light box and the challenge box.
//
//   UIManager::Instance().Show<TreasurePop>(UIType::PopUp, TreasureType::Challenge);
//
// Show(type) resets the page to the closed box of that kind with its open button. The open button
// (OpenFunTow) opens it: the box's counter is spent (10 challenge stars, or the star-light stars
// back to 0), the seven-day task counts it, the prize rises out and the "happy" button takes
// over; the progress record is saved at once, so a spent counter cannot be spent again after a
// restart. The pass pop-up opens a due star-light box at once, after RefrehData handed it the
// cash the pass already credited to the large-cash meter. A challenge box pays its own cash when
// it opens: one large-cash amount (LargeCashDataControl.GetLargeCoin), shown on the page.
//
// Each show is one opening, and an opening opens, pays and closes once: a second open, or a
// double video that completes twice or after the pop-up closed, does nothing.
//
// Closing refreshes the HUD and the pass pop-up, flies three cash sprites to the HUD's large-cash
// button and ends and reloads the level, which starts the next one after a pass. When the main
// screen opened the box (its challenge button), the close leaves the main screen as it is: no
// level loads behind it.
//
// OpenFun is an older opening that grants a random prop (and offers the double video for a
// second one); nothing in the game calls it.
#include <any>
#include <string>

#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "screens/activity_panel_links.h"

class TreasurePop : public UIBase {
    WEX_COMPONENT(TreasurePop)
public:
    static constexpr int kChallengeStars = 10;
    static constexpr float kRiseSeconds = 1;
    static constexpr float kStarPrizeY = 200, kStarPrizeScale = 1.2f;
    static constexpr float kPrizeY = 180, kPrizeScale = 1;
    static constexpr int kFlyCoins = 3;
    static constexpr float kEffectSeconds = 3;
    static constexpr int kDoubleAmount = 2;  // what the reward pop-up shows after the double

    // ---- set in the template
    wex::Ref<IButton> openBtn, doubleBtn;
    wex::Ref<wex::Button> happyBtn;
    wex::Ref<wex::Text> addText;
    // Closed and open box visuals; each open visual's child 0 is the prize that rises out.
    wex::Ref<wex::Transform> starClose, starOpen, challengeClose, challengeOpen;

    // ---- the current opening
    TreasureType Ttype = TreasureType::Starlight;
    int propR = 0;          // the prop picked by OpenFun: 0 steps, 1 meteor, 2 colour sort
    std::string imgName;    // its sprite name
    float addNum = 0;       // the cash in yuan shown on opening
    std::string doublePoint;  // the double button's rewarded-video placement

    void Show(const std::any& data) override;
    using UIBase::Show;
    void Hide() override;

    // addNum = n; the integer is not used.
    void RefrehData(int, float n);
    void OpenFunTow();
    void ReduceUI();
    void OpenFun();
    void OnDouble();

    // The page's amount: "12.34元".
    static std::string AmountText(float yuan);
    // The reward kind (RewardEunm) and sprite of a prop index.
    static const char* PropSprite(int prop);

protected:
    void Start() override;

private:
    void showClosed(wex::Transform* closed);
    void openVisual(wex::Transform* closed, wex::Transform* open, float y, float scale);
    void setAnimationOn(wex::Transform* visual, bool on);
    void addProp(int prop);
    void closeToLevel();
    void flyCashToHud();

    unsigned opening_ = 0;
    bool open_ = false;      // the opening is on screen and not closed yet
    bool opened_ = false;    // its box was opened
    bool doubled_ = false;   // its double paid
    bool fromMainScreen_ = false;
};
