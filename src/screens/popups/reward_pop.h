#pragma once
// RewardPop: shows a granted reward as "+N" with its picture:
//
//   UIManager::Instance().Show<RewardPop>(UIType::PopUp, RewardData(RewardEunm::Diamond, 50, true));
//
// The opener has credited the reward already. A multipliable reward (the diamond top-up's) offers
// the video "zs_multiple_video": on completion the reward is multiplied by a random 1 to 4, that
// many times the opener's amount is credited on top, and the pop-up shows the total once more,
// without the offer. Tickets and Null rewards (gems) grant nothing here.
//
// The multiplier pays at most once per show: a reply that comes twice, after the pop-up was
// closed, or after a newer show pays nothing.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/popups/reward_data.h"

class RewardPop : public UIBase {
    WEX_COMPONENT(RewardPop)
public:
    static constexpr const char* kMultipleVideo = "zs_multiple_video";
    static constexpr int kMaxMultiple = 4;

    // ---- set in the template
    wex::Ref<wex::Image> rewardImg;
    wex::Ref<wex::Text> rewardNumText;
    wex::Ref<wex::Button> closeBtn, MultipelBtn, GetBtn;
    std::vector<std::string> allImg;  // the picture of each kind, by RewardEunm 0 to 4

    // ---- the reward on screen
    std::optional<RewardData> data;
    int joinNum = 0;            // the amount before multiplying
    std::string multiplePoint;  // the multiplier's placement; "" when none is offered

    void Show() override;
    void Show(const std::any& obj) override;
    void Hide() override;

    void OnMultiple();
    // What a completed multiplier video does, with the draw m (1 to 4).
    void Multiply(int m);

    // The picture of a kind from allImg ("" when it has none).
    std::string pictureOf(RewardEunm kind) const;

protected:
    void Start() override;

private:
    void SetPage();

    unsigned show_ = 0;
    bool open_ = false;
};
