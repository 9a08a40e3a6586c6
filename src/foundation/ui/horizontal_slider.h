#pragma once
// HorizontalSlider: a snapping card carousel. The cards' slots sit side by side in a horizontal
// scroll view's content; their visuals live outside it so that the shown card can draw on top.
// While the carousel checks automatically, the slot nearest the centre mark is the shown card:
// its visual grows to scale 1 and loses its dimming cover, the others shrink to 0.75 and get it.
// When the pointer has been released and the scroll has slowed below 100 units per second, the
// content snaps (0.3 s, out-back) to the shown card and NowShowItem gets that card's visual.
// Tapping a slot (or SetShowDays) picks that card instead of the nearest one.
//
// Slots are assumed equal in width, laid out from the content's origin, with the centre mark at
// the content position of slot 0. Each visual has at least five children, the fifth being the
// cover with an opacity group.
#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/scroll_rect.h"

class HorizontalSlider : public wex::Component {
    WEX_COMPONENT(HorizontalSlider)
public:
    static constexpr float kSnapSpeed = 100;
    static constexpr float kSnapSeconds = 0.3f;
    static constexpr float kScaleSeconds = 0.2f;
    static constexpr int kCoverChild = 4;

    wex::Ref<wex::Transform> ShowPos;
    std::vector<wex::Ref<wex::RectTransform>> mRecttrans;
    wex::Ref<wex::RectTransform> Content;
    wex::Ref<wex::ScrollRect> mScrollRect;
    std::vector<wex::Ref<wex::Transform>> mItems;

    wex::Vec2 mCenterPos{};
    std::vector<wex::Ref<wex::RectTransform>> mList_allItem;
    wex::Ref<wex::RectTransform> mShowingRect;
    wex::Color mHideColor = wex::Color::clear();
    bool IsAutoCheck = true;
    bool IsMouseUp = false;
    wex::Vec3 mHideScale{0.75f, 0.75f, 0.75f};
    std::vector<std::pair<wex::Ref<wex::RectTransform>, wex::Ref<wex::Transform>>> mdic;
    std::function<void(wex::Transform&)> NowShowItem;

    // Picks card `value` (1-based) as if tapped; the next frame snaps to it. Out of range is a
    // GameError.
    void SetShowDays(int value);

protected:
    void Awake() override;
    void Update() override;

private:
    void checkNearest();
    void follow();
    void snap();
    wex::Transform* visualOf(const wex::RectTransform* slot) const;

    struct ScaleTween {
        wex::Tween tween;
        wex::Vec3 to{};
    };
    void scaleTo(std::size_t i, wex::Transform& visual, wex::Vec3 to);

    std::vector<ScaleTween> scaleTweens_;
    wex::Tween snap_;
};
