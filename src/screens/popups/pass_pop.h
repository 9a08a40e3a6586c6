#pragma once
// PassPop: the level-passed pop-up, shown with UIManager::Show<PassPop>(UIType::PopUp) by the
// level-end flow once the win envelope is closed. Every show records one won level: the stars,
// the unlocked level, the star and challenge counters, the analytics, the seven-day task and the
// cash-draw widget, and saves the progress before the page is drawn. The page then slides in,
// reveals the stars one by one, grants one random pre-level bomb (weights 5, 3, 1) and, when the
// star chest is due, takes its target and shows the chest picture on the continue button.
//
// Continue starts the next level (or opens the due star chest); close always starts the next
// level. Reveal timers belong to the show that started them: a new show or a hide cancels them.
//
// PassPopB is the same pop-up with a native feed ad instead of the banner and the continue picture
// on the button's first child; nothing in the game opens it.
#include <array>
#include <functional>
#include "foundation/core/link_census.h"
#include <string>
#include <vector>

#include "foundation/ui/ui_base.h"
#include "platform/core/math.h"
#include "platform/time/timer_service.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// What the pass reaches in the layers above the screens, installed by them (empty until then: the
// step is logged as not built and skipped).
struct PassPopLinks {
    // OrderSystemControl::AddOrderLevel: the cash-draw widget counts the passed level.
    static inline std::function<void(int)> addOrderLevel;
    // LargeCashDataControl::GetLargeCoin: the star chest's cash, added to the large-cash meter.
    static inline std::function<float()> getLargeCoin;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    static void census(wex::LinkCensus& c) {
        WEX_LINK(c, addOrderLevel);
        WEX_LINK(c, getLargeCoin);
    }
};

class PassPop : public UIBase {
    WEX_COMPONENT(PassPop)
public:
    static constexpr float kSlideSeconds = 1;
    static constexpr double kStarGap = 0.5;
    static constexpr double kStarEffectDelay = 0.7;
    static constexpr std::array<int, 3> kBombWeights{5, 3, 1};
    static constexpr int kChestButtonStars = 10;
    static constexpr int kSevenTaskLevelPassed = 1;  // SevenTaskType.LevelPassed

    // ---- fields, in declaration order
    std::vector<std::string> passImg;  // continue-button pictures: [0] plain, [1] chest due
    wex::Ref<wex::Button> closeBtn, continueBtn;
    wex::Ref<wex::Button> starBtn, cstarBtn;
    // Three star slots: child 0 and 1 glow effects, child 2 the star picture, and a child "shade".
    wex::Ref<wex::Transform> starParent;
    wex::Ref<wex::Transform> newInterface;
    wex::Ref<wex::RectTransform> underTran;
    wex::Ref<wex::Text> levelText, scoreText, diamondText;
    wex::Ref<wex::Image> rewardImg;
    wex::Vec2 orginVct2{}, endVct2{};
    std::vector<wex::Ref<wex::Transform>> allShowStar;  // pictures for 1, 2 and 3 stars
    wex::Ref<wex::Text> sore2Text, sore3Text;
    int target = 0;
    float addText = 0;

    // The bomb granted by the last show (0..2), for the page and its tests.
    int grantedBomb = -1;

    void Show() override;
    void Refresh() override { UIBase::Refresh(); }
    void Hide() override;

    void GamePassAddData();
    void ReduceUI();
    void InitPos();
    void InitPage();
    void RefreshPage() {}
    // Ends the level, hides the pop-up and starts the next level.
    void CloseFun();
    void OnContinue();

    // Whether the star chest is waiting on the continue button.
    bool chestDue() const;

protected:
    void Start() override;
    virtual void showAd();
    virtual void hideAd();
    virtual wex::Image* continueImage();

private:
    void SlideIn();
    void RevealStars();
    void RevealStar(int p);
    void cancelReveal();
    int starsOfLevel() const;
    wex::Transform* body() const;

    std::vector<wex::TimerHandle> reveal_;
};

class PassPopB : public PassPop {
    WEX_COMPONENT(PassPopB)

protected:
    void showAd() override;
    void hideAd() override;
    wex::Image* continueImage() override;
};
