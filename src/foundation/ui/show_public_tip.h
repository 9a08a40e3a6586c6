#pragma once
// ShowPublicTip: the one-line toast. A tip rises from the middle of the screen by 100 units in
// 0.75 s, fades out in the next 0.25 s and goes back to the free list at 1 s.
//
//   ShowPublicTip::Instance().Show("该额度只能提现1次!");
//
// Tips are drawn on the canvas of the scene object "UIRoot", inside a container made once from
// "Prefabs/UI/TipShowPanel" under the canvas's fourth child, and are instances of
// "Prefabs/TipText" (an opacity group and a child "Text"). Tips are made only when no free one
// is left and never destroyed here; the free list is used in order. Without a "UIRoot" canvas
// (another scene) a toast shows nothing. Everything is held through handles, so a scene change
// simply leads to a new container and new tips in the next main scene.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"

class ShowPublicTip : public wex::Service {
public:
    enum class ShowType { Center_Slider = 0, Center_Static = 1, Top_Static = 2, Down_Static = 3 };

    static constexpr float kRiseTo = 100;
    static constexpr float kRiseSeconds = 0.75f;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr double kRecycleSeconds = 1.0;

    explicit ShowPublicTip(wex::World& world) : world_(world) {}
    static ShowPublicTip& Instance();

    void Show(const std::string& info);
    // Kept for callers of the old form; shows nothing.
    void Show(const std::string& dir, ShowType mShowType);

    // The "UIRoot" canvas, looked up while it is not known; makes the container on first success.
    wex::Canvas* mGetCanvs();
    // Takes a free tip (or makes one), starts its motion and schedules its return.
    wex::GameObject& GetTip(wex::Vec2 starpos, float targetY, double autoRecycleTime);
    wex::GameObject& CreatTip();
    // Takes a tip that nothing gives back (kept for completeness).
    wex::GameObject& GetTip();

    wex::GameObject* container() const { return mParent.get(); }
    int freeTips() const;

private:
    wex::World& world_;
    wex::Ref<wex::Canvas> mCanvas;
    wex::Ref<wex::GameObject> mParent;
    std::vector<wex::Ref<wex::GameObject>> mTipList;
    std::vector<wex::Ref<wex::GameObject>> mListTip;
};
