#pragma once
// BuyPop: the purchase pop-up. It grants one pack of pre-level bombs (from an empty slot of the
// start pop-up) or one in-level prop (from an empty prop of the HUD) for a rewarded video:
//
//   UIManager::Instance().Show<BuyPop>(UIType::PopUp, BuyData(BuyType::Meteor, BuyWay::Video, "dj_bz_video", icon));
//
// A completed video grants the pack (bombs x5, x3 or x1 by slot; one prop), redraws the HUD's prop
// counts and the start pop-up's slots, hides this pop-up and, for a HUD prop, shows the "+1" in
// RewardPop. The record is not saved here: its callers save the progress.
//
// Each show is one offer, granted at most once: a video reply that comes twice, after the pop-up
// was closed, or after a newer show grants nothing. A video that fails or is closed early grants
// nothing and leaves the pop-up open. The native feed ad "msg" is up while the pop-up is.
//
// BuyWay::Diamond has no opener: the diamond-price button and the diamond top-up group stay
// hidden, and a diamond purchase is not offered.
#include <any>
#include <optional>
#include <string>

#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/reward_data.h"

class BuyPop : public UIBase {
    WEX_COMPONENT(BuyPop)
public:
    static constexpr const char* kFeedAd = "msg";

    // ---- set in the template
    wex::Ref<wex::Button> closeBtn;
    wex::Ref<wex::Image> buyImg;
    wex::Ref<wex::Button> DiamondbuyBtn;
    wex::Ref<wex::Text> buyText;
    wex::Ref<wex::Button> adBtn;
    wex::Ref<wex::Button> addDiamond;  // its parent is the diamond top-up group
    wex::Ref<wex::Text> diamondText;

    // ---- the current offer
    std::string imgName;
    std::optional<BuyData> data;

    void Show() override;
    void Show(const std::any& obj) override;
    void Hide() override;

    // The video button's action.
    void OnVideo();
    // What a completed video grants, then the redraws and the follow-up pop-up.
    void Grant();

    // The pack size text and the picture name of a bomb slot's pack ("x5" "Red1", ...); the
    // HUD props are "x1" with the picture given by the opener.
    static const char* packText(BuyType type);

protected:
    void Start() override;

private:
    unsigned offer_ = 0;  // counts shows; a video reply belongs to the show that asked for it
    bool open_ = false;   // the current offer is on screen and not granted yet
};
