#pragma once
// The parts of a map page: OneMap on each page, UILevelItem and UILevelBtn on each level button.
//
// A level item shows its number, whether it is locked, the current-level marker, its stars and
// the ticket markers of a level that ends with a cash draw. Item i of page p shows level
// p x OneLevelNum + K + i + 1 (K levels sit in the top block, shown as page -1).
//
// After a level opened from its own map button is won, the next refresh of its page reveals only
// the stars won since the tap, star a after 0.5 x a + 1 s.
#include <vector>

#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class OneMap : public wex::Component {
    WEX_COMPONENT(OneMap)
public:
    wex::Ref<wex::Transform> itemP;  // the parent of the page's level items

    // Shows page `map` on every level item of the page.
    void Refresh(int map);

protected:
    bool wantsUpdate() const override { return false; }
};

class UILevelItem : public wex::Component {
    WEX_COMPONENT(UILevelItem)
public:
    static constexpr float kRevealScale = 1.5f;
    static constexpr float kRevealSeconds = 1.0f;
    static constexpr float kStarEffectScale = 200;
    static constexpr double kStarEffectSeconds = 3;

    wex::Ref<wex::Image> levelImg;
    wex::Ref<wex::Transform> currentChoose;
    int level = 0;
    std::vector<wex::Ref<wex::Transform>> star;  // star slots; each slot's first child is its picture
    wex::Ref<wex::Text> levelText;
    wex::Ref<wex::Transform> GemQP;
    wex::Ref<wex::Transform> ticketImg;
    int beforeJoinStar = 0;
    wex::Ref<wex::Button> ticketBtn;

    void Refresh(int mapIndex, int childIndex);
    void CloseStar();
    void RefreshStar();

    // The stars the player holds on this item's level.
    int stars() const;

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }

private:
    wex::Button* button();
    void RevealNewStars(int stars);
};

class UILevelBtn : public wex::Component {
    WEX_COMPONENT(UILevelBtn)
public:
    // The tap: remembers the stars, opens the level start pop-up for this level.
    void OnClick();

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }
};
