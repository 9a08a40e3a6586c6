#pragma once
// InfiniteScrollView: the level map of the main screen. A vertical scroll of map pages above a
// top block that holds the first K levels; each page holds OneLevelNum level buttons. Only
// fixedCount page objects exist (two): as the player scrolls, the page object that leaves the
// view is re-targeted to the page that enters it, so the cost of a frame does not grow with the
// number of levels.
//
// Content coordinates: the content's pivot and anchors are at its bottom; page p sits at
// firstItemAnchoredPos.y + p x (cellSizeY - kPageOverlap), so neighbouring pages overlap by
// kPageOverlap. The height of a level, the recycling thresholds and the page placement all use
// that one pitch, so the auto-scroll target and the shown pages agree at any page index (with
// the page height in one and the pitch in the other they drift apart by 13 units a page, which
// with thousands of levels puts the unlocked level screens away from where the map scrolls).
//
// An unlock marker 18 levels above the unlocked one closes the map; the avatar stands on the
// unlocked level's button; the map settles at the height of the level moveDownIndex below the
// unlocked one, and scrolling more than half a screen away shows the main screen's auto-position
// button (MainPanel::SetAutoPosBtn), which scrolls back.
//
// Lifecycle: Init once, when the main screen starts; RefreshLevelMap after a level is left through
// the pause pop-up. JoinLevel is the level last opened from a map button (-1 for none).
#include <functional>
#include <string>
#include <vector>

#include "foundation/core/scene_singleton.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/animator.h"
#include "platform/ui/scroll_rect.h"

class MainPanel;
class UILevelItem;

enum class ScrollType { Horizontal = 0, Vertical = 1 };

class InfiniteScrollView : public SceneSingleton<InfiniteScrollView> {
    WEX_COMPONENT(InfiniteScrollView)
public:
    static constexpr float kPageOverlap = 13;
    static constexpr int kUnlockMarkerAhead = 18;
    static constexpr float kAutoPosSeconds = 0.5f;
    static constexpr float kAvatarWalkSeconds = 1.0f;

    // ---- fields, in declaration order
    int OneLevelNum = 0;
    wex::Ref<wex::ScrollRect> scrollRect;
    wex::Ref<wex::RectTransform> content;
    wex::Ref<wex::RectTransform> topLevel;
    ScrollType scrollType = ScrollType::Vertical;
    int fixedCount = 2;
    std::string itemPrefab = "Prefabs/UI/Map/OneMap";  // the page template
    float cellSizeY = 0;
    int totalCount = 0;
    std::vector<wex::Ref<wex::RectTransform>> dataList;
    int headIndex = 0, tailIndex = 1;
    wex::Vec2 firstItemAnchoredPos{};
    int JoinLevel = -1;
    wex::Ref<wex::RectTransform> unLockTran;
    wex::Ref<wex::RectTransform> avatar;
    wex::Ref<wex::Animator> avatarAtor;
    std::vector<wex::Ref<UILevelItem>> uILevelItems;
    wex::Vec2 mapPos{};
    wex::Ref<MainPanel> startPanel;
    int moveDownIndex = 4;
    float cloudDis = 182;
    int nowIndex = 0;
    wex::Vec2 AvatarDefaultPos{0, 86.6f};
    wex::Ref<wex::RectTransform> Xtransform;
    int Nindex = 0;
    float leftPadding = 0, spacing = 0;  // the horizontal form's layout

    // The main screen's map once the main screen exists, shown or hidden; none before (a bare
    // scene-singleton instance does not count).
    static InfiniteScrollView* Live();

    void Init();
    void RefreshLevelMap();
    // Scrolls to the reference level (the unlocked one less moveDownIndex) in 0.5 s.
    void AutomaticPos(std::function<void()> animCallBack = {});
    void SetAvatar();
    void InitAvatar();
    UILevelItem* FindLevelItem(int level);
    float GetNeedPosY(int mapIndex, int level) const;
    void SetShow(wex::RectTransform& page, int index);
    void SetPos(wex::RectTransform& page, int index);
    void OnScroll(wex::Vec2 position);

    // Kept with the map's other operations; nothing in the game calls them.
    void InitTopLevel() {}
    void SetLayout() {}
    void SetShowOut();
    void SetTotalCount(int count) { totalCount = count; }
    void DestoryAll();
    void ChangePos();

    // Levels before page 0 (the top block's child count).
    int topCount() const;
    // The level item i of page `mapIndex` shows (page -1 is the top block).
    int levelOf(int mapIndex, int childIndex) const;
    // Page index of a level, truncated toward zero as the map's start does.
    int pageOf(int level) const;
    float pitch() const { return cellSizeY - kPageOverlap; }
    bool initialised() const { return initialised_; }

protected:
    bool wantsUpdate() const override { return false; }

private:
    void SetUnlockPos();
    void SetContentSize();
    wex::Vec2 contentPos() const;
    void setContentPos(wex::Vec2 p);

    bool initialised_ = false;
    wex::Tween autoPos_;
    wex::Tween walk_;
};

// Registers the map's components for templates (idempotent).
void registerMapComponents();
