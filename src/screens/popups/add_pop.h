#pragma once
// AddPop: the top-up pop-up for hearts (+10) and diamonds (+50), each for a rewarded video:
//
//   AddPopMgr::Instance().isPassivity = false;   // the heart openers say why it opens
//   UIManager::Instance().Show<AddPop>(UIType::PopUp, AddEumn::Love);
//
// Hearts: the video "tl_add_video" adds 10 hearts (above the regeneration cap too), flies five
// hearts to the main screen's heart icon and hides the pop-up. Diamonds: the video "zs_add_video"
// credits 50, hides the pop-up and shows them in RewardPop, which offers its multiplier. The heart
// page shows the regeneration countdown, rewritten at every tick of the 0.5 s clock.
//
// Each show is one offer, granted at most once: a reply that comes twice, after the pop-up was
// closed, or after a newer show grants nothing; a failed or closed video grants nothing and leaves
// the pop-up open. The native feed ad "msg" is up while the pop-up is.
#include <any>
#include <string>
#include <vector>

#include "foundation/ui/ui_base.h"
#include "platform/core/observable.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/reward_data.h"

class AddPop : public UIBase {
    WEX_COMPONENT(AddPop)
public:
    static constexpr const char* kFeedAd = "msg";
    static constexpr const char* kHeartVideo = "tl_add_video";
    static constexpr const char* kDiamondVideo = "zs_add_video";
    static constexpr int kHearts = 10;
    static constexpr int kDiamonds = 50;
    static constexpr int kFlyingHearts = 5;
    static constexpr double kArriveEffectSeconds = 3;

    // ---- set in the template
    wex::Ref<wex::Image> DiamondImg, LoveImg;
    wex::Ref<wex::Text> NowLoveText, CuntDownText, TitleText, PropDir;
    wex::Ref<wex::Button> LoveBtn, DiamondBtn, closeBtn;
    std::vector<std::string> loveImg;  // [0] hearts left, [1] no heart left

    // ---- the page on screen
    AddEumn addEumn = AddEumn::Love;
    std::string titleStr;

    void Show() override;
    void Show(const std::any& obj) override;
    void Hide() override;

    void OnLoveVideo();
    void OnDiamondVideo();
    // What each completed video grants.
    void GrantHearts();
    void GrantDiamonds();

protected:
    void Start() override;

private:
    void SetPage();
    void FlyHearts();
    // Runs `grant` for the offer `offer` if it is still the current, ungranted one.
    template <class F>
    void askVideo(const char* placement, F grant);

    unsigned offer_ = 0;
    bool open_ = false;
    wex::Subscription clockSub_;
};
