#pragma once
// GamePanel: the heads-up display of a running level, shown by the level engine at every level
// load with UIManager::Show<GamePanel>(UIType::Fixed) and reached elsewhere through
// UIManager::GetBase<GamePanel>(). The fly effects land on its widgets.
//
// This panel carries what the board uses of the HUD:
//   - the target row PassParent: slot i (child i) shows target i of the level: child 0 the piece
//     icon, a text with the remaining count, and the fill image "complete" that marks a finished
//     target; RefrehPass, the listener of MEventType::PassConditon, counts the slots down;
//   - the step counter RemainingStepsText, following the level's RemainingSteps, and the
//     out-of-steps watcher: steps at 0 or below while the level is not over open NoStepPop 1.2 s
//     later if the level is still not over then (a win in between opens nothing);
//   - the score bar SorePro with its three stars, following LevelScore;
//   - energybtn (target of the energy flights, shown from unlocked level 6 on), CatBtn (target of
//     the cat flight, with its hint "tip"), propBtn with the prop bubble propParent and the flag
//     isOpenPropBubble, and RewardSkip, which hides itself and skips the bonus phase.
// and what the player uses of it:
//   - the balances: cashText (red coins as yuan, from the wallet through HudWallet), diamondText
//     (DiamondSub), pigText and the large-cash amount on largeCashBtn;
//   - the three props in the bubble (game_panel_props.cpp): +10 steps at once, the meteor strike
//     and the colour sort armed first (direction panel propDirTran, aiming mask maskBtn) and fired
//     by one tap on the board; counts from the progress record, "+" and the purchase pop-up at 0;
//   - the energy bar (game_panel_energy.cpp): EliminatPower out of 300 from unlocked level 6 on; a
//     full bar empties and flies a magic bottle onto the board;
//   - the bar slides (top bar in at every show, out at hide and while a prop is armed), the next
//     button that leaves the level, and the pop-up buttons. A pop-up or balance whose owner's link is
//     empty says so in the log (linkNotInstalled).
// The input mask: Show() raises it, the level start banner releases it when it ends.
// The level start banner and the bonus phase are in game_panel_phases.cpp.
//
// The level engine talks to the panel as its BoardHud (gameplay/level/board_hud.h): the target
// row, the energy button and the prop bubble flag under the names of the panel's own widgets,
// the prop button's click, and RewardTime, the level-end sequence.
//
// Lifecycle: created at the first level load (creation hook, then Show() and Refresh()); the start
// hook wires the buttons, the counters and the event listener once, for the panel's life. Show()
// runs again at every level load and resets the target row, the stars, the energy flag and the
// skip button; Hide() pauses the flying envelope, resets the bar's full state and slides the top
// bar out.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/event_manager.h"
#include "foundation/ui/ui_base.h"
#include "gameplay/level/board_hud.h"
#include "platform/tween/sequence.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/hud/hud_level.h"
#include "screens/hud/hud_level_end.h"
#include "screens/popups/reward_data.h"
#include "foundation/config/red_withdraw_config_rows.h"
#include "platform/time/routine.h"

class GamePanel;
class FlyingEnvelope;

// The BoardHud operations named like GamePanel's widget fields (PassParent, energybtn,
// isOpenPropBubble). A class cannot hold a field and a function of one name, so these overrides
// live one class up and read the fields of the GamePanel they belong to.
class GamePanelBoardSide : public wex::BoardHud {
public:
    wex::Transform* PassParent() override;
    wex::Transform* energybtn() override;
    bool isOpenPropBubble() const override;

private:
    GamePanel& panel();
    const GamePanel& panel() const;
};

class GamePanel : public UIBase, public GamePanelBoardSide {
    WEX_COMPONENT(GamePanel)
public:
    static constexpr double kNoStepDelay = 1.2;
    static constexpr double kFlyEnvelopeDelay = 3;
    static constexpr float kCountSeconds = 0.5f;
    // Unlocked level from which the energy button shows.
    static constexpr int kEnergyFromLevel = 6;

    // The running level, bound by the level engine.
    static inline HudLevel level;

    // ---- widgets set in the template
    wex::Ref<wex::Text> levelText;
    wex::Ref<wex::Text> RemainingStepsText;
    wex::Ref<wex::Transform> PassParent;
    wex::Ref<wex::Image> SorePro;
    wex::Ref<wex::Image> SorePro2;
    wex::Ref<wex::Transform> scoreFull;
    std::vector<wex::Ref<wex::Transform>> threeStar;
    wex::Ref<wex::Button> RewardSkip;
    wex::Ref<wex::Button> energybtn;
    wex::Ref<wex::Button> CatBtn;
    wex::Ref<wex::Button> propBtn;
    wex::Ref<wex::Transform> propParent;
    // Balances and the buttons that open pop-ups.
    wex::Ref<wex::RectTransform> topParent, bottomParent;
    wex::Ref<wex::Text> cashText, diamondText, pigText;
    wex::Ref<wex::Button> cashBtn, diamondBtn, addDiamond, pigBtn, largeCashBtn, pauseBtn, qaBtn, nextBtn;
    wex::Ref<wex::Button> TreasureBtn;
    // The prop bubble's buttons (child 0 of each is its icon), their counts, the direction panel
    // and the aiming mask; the energy fill and its marker.
    wex::Ref<wex::Button> stepBtn, bombBtn, refreshBtn, maskBtn;
    wex::Ref<wex::Text> stepText, bombText, refreshText;
    wex::Ref<wex::RectTransform> propDirTran;
    wex::Ref<wex::Image> EnergImg;
    wex::Ref<wex::RectTransform> EnergyPro;

    // ---- editor values: the top bar's hidden position (the direction panel's too) and the
    // duration of each bar slide
    wex::Vec2 topAnimPos{0, 300};
    float animTime = 0.5f;

    // ---- state
    bool isOpenPropBubble = false;
    float ScreenFitPos = 0;
    bool SHOW = false;  // a magic bottle is in flight from the energy bar
    int inputPos = 0;   // armed prop: 0 none, 1 meteor strike, 2 colour sort
    wex::Ref<wex::Transform> choosePorpEffect;
    int nowLevelGetStar = 0;
    std::array<bool, 3> canStar{};
    int passIndex = 0;

    void OnCreate() override;
    void Show() override;
    void Refresh() override;
    void Hide() override;

    // Handler of MEventType::PassConditon: args[0] is the remaining-targets map (TargetCounts,
    // by value or as a pointer). A slot whose text differs from its new count counts to it in
    // 0.5 s while its icon pulses; a count of 0 or below fills its "complete" mark.
    void RefrehPass(const ObjectArray& args);
    // Marks star `index` earned and plays its pulse.
    void AddNowLevelStar(int index);
    void IsShowCatTip(bool can);

    // ---- BoardHud (the rest is on GamePanelBoardSide)
    wex::Component& hudPanel() override { return *this; }
    // Invokes the click of propBtn, as a tap on the board does while the prop bubble is open.
    void ClickPropBtn() override;
    // The bonus phase after a win (game_panel_phases.cpp); a call while a run goes is ignored.
    void RewardTime() override;

    // Parts of Show().
    void InitPassIocn();
    void InitStar();
    void RefresUI();
    void FlyHBFun();

    // Bar slides over animTime: the top bar in (shown, ScreenFitPos lower on tall screens) and out
    // to topAnimPos; the bottom bar's children in one after the other, or at once below it.
    void TopJoinAmin();
    void TopExitAnim();
    void BottomJoinAnim();
    void BottomDeftAim();
    // The large-cash button's action.
    void BigRedTest();

    // ---- props (game_panel_props.cpp)
    static constexpr std::string_view kChooseEffect = "effect_daojutishi01";
    static constexpr int kAddSteps = 10;
    static constexpr double kAddStepGap = 0.2;
    static constexpr double kMeteorDelay = 1.7;
    static constexpr double kSortDelay = 1.0;
    // The three prop counts of the progress record; a count of 0 shows "+".
    void RefreshBottomUI();
    void OpenBuyPop(BuyType type, const char* video, wex::Button* button);
    void AddStepUI();
    void LiuxingBombUI();
    void RefrehAllColor();
    // Arms the aiming mask with `action` (fired once by its next tap) and slides the direction
    // panel in showing the prop's icon, name and how to use it.
    void ShowPropDir(const std::string& PropName, const std::string& PropDir, const std::string& sprite,
                     std::function<void()> action);
    void ExitPropDir();
    void ShowChoosePropEffect(wex::Transform& parent);

    // ---- floating envelope bubbles and the sign-in shortcut (game_panel_bubbles.cpp)
    static constexpr int kBubbleSlots = 3;
    static constexpr double kFirstBubbleDelay = 0.5, kBubbleStagger = 0.5;
    static constexpr double kBubbleRefill = 60;
    static constexpr float kBubbleSpacing = 150, kBubbleY = -50;
    static constexpr float kMultipleFromEcpm = 100;
    static constexpr int kMultiplePercent = 30;
    static constexpr float kHoverRise = 25, kHoverLoop = 1.5f;
    static constexpr double kDailyShowDelay = 3;
    static constexpr int kDailyShowAfterLevel = 5;
    static constexpr const char* kFloatHbTemplate = "Prefabs/FloatHb";
    wex::Ref<wex::Button> signBtn;
    wex::Ref<wex::Transform> floatParent;
    std::vector<int> mFloatHbList;  // per slot: 1 while a bubble is shown there
    // Shows a bubble in slot `index` unless one is there.
    void AddFloatHb(int index);
    // A tapped bubble's envelope; `multiple` is its multiplier row or none.
    void ClickBubbleHb(wex::Transform& bubble, int index, std::shared_ptr<const wex::HBMultiple> multiple);

    // The flying envelope over the level (made by the wallet on first use; null while it cannot be).
    FlyingEnvelope* magicFly();

    // ---- energy bar (game_panel_energy.cpp)
    static constexpr int kFullEnergy = 300;
    static constexpr float kMarkerEmpty = -54.3f, kMarkerFull = 30.0f;
    static constexpr double kBottleFlight = 1.2;
    // The marker's anchored y for an energy value.
    static float energyMarkerY(int power);

    // ---- counter texts
    // Red coins as yuan, truncated to whole hundredths: 3599 -> "0.35<color=23>元</color>".
    static std::string cashTextOf(double coins);
    static std::string largeCashTextOf(float yuan);

protected:
    void Start() override;

private:
    void OnRemainingSteps(int n);
    void StartBubblesAndSign();
    void DailyShow();
    void RefillAllBubbles();
    void HoverBubble(wex::Transform& bubble);
    void OnLevelScore(int s);
    void OpenNoStepPop();
    void TogglePropBubble();
    void OnEliminatPower(int a);
    void ShowEnergy(int a);
    void SpendFullBar();
    void FlyMagicBottle();
    void FireMeteor();
    void FireColourSort();
    wex::Transform* propIcon(wex::Button* b) const;
    void wireButtons();
    void LeaveLevel();
    // The energy bar: the parent of EnergImg.
    wex::Transform* energyBar() const;
    void UpdateSlot(wex::Transform& slot, std::size_t index, int count);
    bool overGame() const { return level.OverGame && level.OverGame(); }

    std::vector<wex::Tween> countTweens_;
    wex::Sequence bubbleTween_;
    wex::Subscription stepsSub_, scoreSub_, powerSub_, diamondSub_, cashSub_, largeCashSub_;

    // ==================== level start banner and bonus phase (game_panel_phases.cpp)
public:
    static constexpr float kBannerMove = 0.5f;      // each leg of the banner's slide
    static constexpr float kIconStagger = 0.5f;     // target icon i starts i x 0.5 s after the first
    static constexpr float kIconFlight = 0.6f;      // the icon's flight into the target row
    static constexpr double kHintDelay = 0.25;      // the star-box hint follows this late
    static constexpr double kBottleGap = 1.7;       // between two magic bottles
    static constexpr int kEnergyLessonLevel = 6;    // the picture guide of this level fills the energy
    static constexpr int kEnergyLessonPower = 290;

    // The engine's side of the two sequences (bound by InstallHudLevelEnd).
    static inline HudLevelEnd levelEnd;

    // ---- widgets and values set in the template
    wex::Ref<wex::RectTransform> startPop;  // the level start banner
    wex::Ref<wex::Transform> topTip;        // the top strip the tutorial lifts to show the goal
    wex::Ref<wex::Transform> startTraget;   // its target slots (child 0 of each the icon)
    wex::Vec2 orginStartPos{}, tartgerStartPos{};
    wex::Ref<wex::Transform> HF;       // the star-box hint strip
    wex::Ref<wex::Transform> funTime;  // the bonus-phase banner
    bool StartJoin = false;

    // The level start banner: slides in, flies each target icon into PassParent, then the picture
    // guide or the star-box hint, releases the input mask and runs the tutorial's chain. Without a
    // banner or targets it goes straight to that last step (the mask never stays up).
    void StartPopJoin();
    // Places the banner one banner width to the right.
    void InitStartPop();
    void ShoMapGuide();
    void ShowHF();
    void HFFly();
    // The bonus phase's stepped routine (RewardTime starts it once per win).
    wex::Routine Reward();

    // ---- BoardHud: the bonus meteors
    void ShowBonusSteps(int n) override;
    wex::Transform* BonusFlyOrigin() override;
    void HideRewardSkip() override;

private:
    void endStartBanner();
    void flyTargetIcon(int i, int last);
};
