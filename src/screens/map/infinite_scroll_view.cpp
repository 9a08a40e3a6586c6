/*
 * Draws a long level map with a handful of page objects. Init measures the page template, creates
 * pages from the one near the unlocked level, then sets the scroll position, marker, content
 * height and avatar. OnScroll afterwards moves page objects between the ends of dataList, and
 * headIndex and tailIndex have to move in step with them. mapPos is the settled position against
 * which scrolling away is measured. After progress changes, RefreshLevelMap redraws the pages,
 * starts the scroll back and sends the avatar walking, which ends in a pop-up.
 */
#include "screens/map/infinite_scroll_view.h"

#include <algorithm>

#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "platform/assets/template_library.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "platform/tween/tweens.h"
#include "screens/main/main_panel.h"
#include "screens/map/level_items.h"
#include "screens/popups/join_pop.h"

namespace tween = wex::tween;

namespace {

wex::GameData& progress() { return wex::DataManager::Instance().data; }

wex::RectTransform* rectOf(wex::GameObject* go) { return go ? go->rectTransform() : nullptr; }

}  // namespace

InfiniteScrollView* InfiniteScrollView::Live() {
    wex::World* world = wex::World::currentOrNull();
    if (!world) return nullptr;
    // The main screen's map, also while the main screen is hidden (a level is being played).
    if (MainPanel* panel = UIManager::Instance().GetBase<MainPanel>())
        if (auto* map = panel->gameObject().GetComponentInChildren<InfiniteScrollView>(true)) return map;
    // Reached when there is no main screen yet or it holds no map.
    return world->findObjectOfType<InfiniteScrollView>();
}

int InfiniteScrollView::topCount() const {
    const wex::RectTransform* top = topLevel.get();
    return top ? top->childCount() : 0;
}

// With 5 levels in the top block and 10 a page, child 0 of page 2 is 2 x 10 + 5 + 0 + 1 = level
// 26.
int InfiniteScrollView::levelOf(int mapIndex, int childIndex) const {
    if (mapIndex < 0) return childIndex + 1;
    return mapIndex * OneLevelNum + topCount() + childIndex + 1;
}

int InfiniteScrollView::pageOf(int level) const {
    return OneLevelNum > 0 ? (level - topCount()) / OneLevelNum : 0;
}

// The caller passes the page index from the same division that gives the remainder here. With 5
// top levels and 10 a page, level 16 is page 1, remainder 1, so 1.1 pitches above page 0. Level 3
// gives page 0 and remainder -2, which lands below page 0, in the top block.
float InfiniteScrollView::GetNeedPosY(int mapIndex, int level) const {
    if (OneLevelNum <= 0) return firstItemAnchoredPos.y;
    const int inPage = (level - topCount()) % OneLevelNum;
    return pitch() * static_cast<float>(mapIndex) + firstItemAnchoredPos.y +
           (pitch() / static_cast<float>(OneLevelNum)) * static_cast<float>(inPage);
}

void InfiniteScrollView::SetPos(wex::RectTransform& page, int index) {
    if (scrollType == ScrollType::Vertical)
        page.setAnchoredPosition({0, firstItemAnchoredPos.y + pitch() * static_cast<float>(index)});
    else
        page.setAnchoredPosition({firstItemAnchoredPos.x + leftPadding + (cellSizeY + spacing) * static_cast<float>(index),
                                  firstItemAnchoredPos.y});
}

// Also remembers the page and index of the latest call, which SetShowOut replays.
void InfiniteScrollView::SetShow(wex::RectTransform& page, int index) {
    page.gameObject().SetActive(true);
    Xtransform = &page;
    Nindex = index;
    if (auto* map = page.GetComponent<OneMap>()) map->Refresh(index);
}

wex::Vec2 InfiniteScrollView::contentPos() const {
    const wex::RectTransform* c = content.get();
    return c ? c->anchoredPosition() : wex::Vec2{};
}

void InfiniteScrollView::setContentPos(wex::Vec2 p) {
    if (wex::RectTransform* c = content.get()) c->setAnchoredPosition(p);
}

void InfiniteScrollView::Init() {
    if (initialised_) return;
    initialised_ = true;
    const int unlock = progress().UnlockLevel;
    if (MainPanel* panel = UIManager::Instance().GetBase<MainPanel>()) startPanel = panel;
    wex::GameManager::Instance().CurrentLevel = unlock;

    auto& templates = wex::World::current().service<wex::TemplateLibrary>();
    auto pageTemplate = templates.load(itemPrefab);
    // Height and level count come from the template, before any page exists, and replace whatever
    // the fields held.
    const wex::TemplateNode& root = pageTemplate->root();
    cellSizeY = root.isRect ? root.rect.size.y : 0;
    const wex::TemplateNode* levels = root.findChild("Level");
    OneLevelNum = levels ? static_cast<int>(levels->children.size()) : 0;
    // A positive pitch is what lets the recycling loops in OnScroll end, and the level count is a
    // divisor below.
    if (OneLevelNum <= 0 || cellSizeY <= kPageOverlap)
        throw wex::GameError("map page " + itemPrefab + " needs a child \"Level\" with level items and a height");

    nowIndex = (unlock - moveDownIndex - topCount()) / OneLevelNum;
    if (wex::ScrollRect* scroll = scrollRect.get()) {
        if (content) scroll->setContent(content.get());
        scroll->setHorizontal(scrollType == ScrollType::Horizontal);
        scroll->setVertical(scrollType == ScrollType::Vertical);
        wex::Ref<InfiniteScrollView> self(this);
        scroll->onValueChanged().addListener([self](wex::Vec2 p) {
            if (self) self->OnScroll(p);
        });
    }
    headIndex = nowIndex;
    tailIndex = nowIndex + 1;
    // Has to be set before the pages are placed, because SetPos and GetNeedPosY both measure from
    // it.
    if (const wex::RectTransform* top = topLevel.get())
        firstItemAnchoredPos = {0, top->size().y + top->anchoredPosition().y - 5};

    wex::RectTransform* parent = content.get();
    for (int i = 0; i < fixedCount && parent; ++i) {
        wex::RectTransform* page = rectOf(templates.instantiate(*pageTemplate, &parent->gameObject()));
        if (!page) throw wex::GameError("map page " + itemPrefab + " is not a UI rectangle");
        // Pages are appended in index order, so the front of dataList shows headIndex.
        dataList.emplace_back(page);
        SetShow(*page, nowIndex + i);
        SetPos(*page, nowIndex + i);
    }
    if (auto* top = topLevel.get()) top->setAsLastSibling();
    if (auto* marker = unLockTran.get()) marker->setAsLastSibling();

    // Uses the same reference level as nowIndex. With unlock 20, 5 top levels and 10 a page, that
    // is level 16 on page 1. Up to level 4 the map simply starts at the bottom.
    const wex::Vec2 start = unlock > 4 ? wex::Vec2{0, -GetNeedPosY(nowIndex, unlock - moveDownIndex)} : wex::Vec2{};
    setContentPos(start);
    mapPos = start;
    SetUnlockPos();
    SetContentSize();
    InitAvatar();
    // The top block's items show levels 1..K; nothing else refreshes them.
    if (wex::RectTransform* top = topLevel.get())
        for (int i = 0; i < top->childCount(); ++i)
            if (auto* item = top->child(i)->GetComponent<UILevelItem>()) item->Refresh(-1, i);
}

void InfiniteScrollView::SetUnlockPos() {
    wex::RectTransform* marker = unLockTran.get();
    if (!marker) return;
    const int unlock = progress().UnlockLevel;
    if (auto* text = marker->gameObject().GetComponentInChildren<wex::Text>(true))
        text->setText("通关第" + std::to_string(unlock) + "关解锁");
    // The divisor is kept at 1 or more for a call before Init has counted the levels; GetNeedPosY
    // then returns the base height.
    const int ahead = unlock + kUnlockMarkerAhead;
    marker->setAnchoredPosition({0, GetNeedPosY((ahead - topCount()) / std::max(1, OneLevelNum), ahead)});
}

// Reads the marker's position, so SetUnlockPos has to run first. A marker at 5000 with height 400
// and the default cloudDis gives 5000 + 400 - 182 = 5218.
void InfiniteScrollView::SetContentSize() {
    wex::RectTransform* c = content.get();
    const wex::RectTransform* marker = unLockTran.get();
    if (!c || !marker) return;
    c->setSizeDelta({c->sizeDelta().x, marker->anchoredPosition().y + marker->size().y - cloudDis});
}

void InfiniteScrollView::InitAvatar() {
    // The list holds the items themselves, not their numbers, so it needs no rebuild when OnScroll
    // gives a page object another index.
    uILevelItems.clear();
    if (wex::RectTransform* c = content.get())
        for (UILevelItem* item : c->gameObject().GetComponentsInChildren<UILevelItem>(true)) uILevelItems.emplace_back(item);
    wex::RectTransform* a = avatar.get();
    if (!a) return;
    if (!progress().FristJoinGame) {
        // The chat-app picture would go on the avatar's child "tx" here.
    }
    if (UILevelItem* item = FindLevelItem(progress().UnlockLevel)) {
        a->setParent(&item->transform(), false);
        a->setLocalPosition(AvatarDefaultPos);
        a->setAsLastSibling();
    } else {
        // No shown page has the unlocked level, so the avatar is taken off the map instead of
        // standing on a wrong button.
        a->setParent(nullptr, false);
    }
    if (auto* anim = avatarAtor.get()) anim->setBool("play", true);
}

UILevelItem* InfiniteScrollView::FindLevelItem(int level) {
    for (const wex::Ref<UILevelItem>& r : uILevelItems)
        if (UILevelItem* item = r.get(); item && item->level == level) return item;
    wex::log::warning("未存在关卡 {}", level);  // only the pages on screen hold items
    return nullptr;
}

// The argument is ignored and the content's own position is read, which is why AutomaticPos can
// pass an empty one.
void InfiniteScrollView::OnScroll(wex::Vec2) {
    const wex::RectTransform* c = content.get();
    if (!c) return;
    const float y0 = c->anchoredPosition().y;
    const float h = static_cast<float>(static_cast<int>(wex::Screen::get().height()) / 2);
    const bool away = y0 > mapPos.y + h || y0 < mapPos.y - h;
    MainPanel* panel = startPanel.get();
    if (panel) panel->SetAutoPosBtn(away);
    if (wex::RectTransform* a = avatar.get()) a->gameObject().SetActive(!away);
    if (!away)
        if (auto* anim = avatarAtor.get()) anim->setBool("play", true);
    if (dataList.empty()) {
        wex::log::warning("先调用SetTotalCount方法设置数据总数量再调用Init方法进行初始化");
        return;
    }
    if (scrollType != ScrollType::Vertical) return;
    // Content moves down, to negative y, as the player climbs, so the sign is turned to compare
    // with page heights.
    const float y = -y0;
    // A loop, since one event may cross several pages. With pitch 1000 and base 800, y = 1900
    // passes page 1's start at 1800: the object of page 0 moves to index 2, leaving head 1 and
    // tail 2.
    while (firstItemAnchoredPos.y + pitch() * static_cast<float>(headIndex + 1) <= y) {
        // A trace of ordinary scrolling, not a fault: logged at info so an error line still means one.
        XDebug::Log("当前位置Headindex上移" + std::to_string(headIndex));
        wex::Ref<wex::RectTransform> first = dataList.front();
        dataList.erase(dataList.begin());
        dataList.push_back(first);
        if (wex::RectTransform* page = first.get()) {
            SetPos(*page, tailIndex + 1);
            SetShow(*page, tailIndex + 1);
        }
        ++headIndex;
        ++tailIndex;
    }
    // The reverse move: back at y = 1700, page 1 starts above the view's lower edge and the last
    // object returns to index 0. It stops at head 0, as the top block below is not recycled.
    while (headIndex != 0 && pitch() * static_cast<float>(headIndex) + firstItemAnchoredPos.y >= y) {
        wex::Ref<wex::RectTransform> last = dataList.back();
        dataList.pop_back();
        dataList.insert(dataList.begin(), last);
        if (wex::RectTransform* page = last.get()) {
            SetPos(*page, headIndex - 1);
            SetShow(*page, headIndex - 1);
        }
        --headIndex;
        --tailIndex;
    }
}

void InfiniteScrollView::RefreshLevelMap() {
    if (dataList.size() > 0)
        if (wex::RectTransform* p = dataList[0].get()) SetShow(*p, headIndex);
    if (dataList.size() > 1)
        if (wex::RectTransform* p = dataList[1].get()) SetShow(*p, tailIndex);
    SetUnlockPos();
    SetContentSize();
    if (progress().UnlockLevel > 4) AutomaticPos();
    // Does not wait for the scroll just started: the item is looked up among the pages as they are
    // now.
    SetAvatar();
}

void InfiniteScrollView::AutomaticPos(std::function<void()> animCallBack) {
    const int unlock = progress().UnlockLevel;
    const int ref = unlock - moveDownIndex;
    const wex::Vec2 target{0, -GetNeedPosY((ref - topCount()) / std::max(1, OneLevelNum), ref)};
    // An earlier auto-scroll or leftover scroll motion would otherwise pull the content against
    // the new tween.
    autoPos_.kill();
    if (wex::ScrollRect* scroll = scrollRect.get()) scroll->stopMovement();
    wex::Ref<InfiniteScrollView> self(this);
    autoPos_ = tween::to([self] { return self ? self->contentPos() : wex::Vec2{}; },
                         [self](wex::Vec2 p) {
                             if (self) self->setContentPos(p);
                         },
                         target, kAutoPosSeconds)
                   .setEase(wex::Ease::Linear)
                   .setTarget(*this)
                   .onComplete([self, cb = std::move(animCallBack)] {
                       if (!self) return;
                       // Has to precede OnScroll: the content then sits exactly on mapPos, so the
                       // button is hidden and the avatar shown.
                       self->mapPos = self->contentPos();
                       // The scroll view reports the move; the button and avatar follow mapPos.
                       self->OnScroll({});
                       if (cb) cb();
                   });
}

void InfiniteScrollView::SetAvatar() {
    XDebug::Log("进入关卡" + std::to_string(JoinLevel + 1));
    if (auto* anim = avatarAtor.get()) anim->setBool("play", false);
    wex::RectTransform* a = avatar.get();
    UILevelItem* item = FindLevelItem(progress().UnlockLevel);
    // Cleared only after the log line above has used it.
    JoinLevel = -1;
    wex::Ref<InfiniteScrollView> self(this);
    auto arrived = [self] {
        if (!self) return;
        if (auto* anim = self->avatarAtor.get()) anim->setBool("play", true);
        // A true answer means the wheel is open and will lead to the level start pop-up itself, so
        // showing it here would double it.
        if (MainPanelLinks::wheelBeforeJoinPop && MainPanelLinks::wheelBeforeJoinPop()) return;
        UIManager::Instance().Show<JoinPop>(UIType::PopUp, progress().UnlockLevel);
    };
    walk_.kill();
    // With nothing to walk or nowhere to go, the arrival step still runs, so the player gets the
    // pop-up anyway.
    if (!a || !item) {
        if (a) a->setParent(nullptr, false);
        arrived();
        return;
    }
    // True here, against false in InitAvatar, keeps the avatar where it stands while its parent
    // changes, so the tween has a distance to walk.
    a->setParent(&item->transform(), true);
    a->setAsLastSibling();
    walk_ = tween::localMove(*a, AvatarDefaultPos, kAvatarWalkSeconds).onComplete(arrived);
}

void InfiniteScrollView::SetShowOut() {
    if (wex::RectTransform* p = Xtransform.get()) SetShow(*p, Nindex);
}

// initialised_ stays set, so a later Init returns at once and builds no pages; OnScroll then stops
// at its empty-list check.
void InfiniteScrollView::DestoryAll() {
    for (auto it = dataList.rbegin(); it != dataList.rend(); ++it)
        if (wex::RectTransform* p = it->get()) wex::World::current().destroy(&p->gameObject());
    dataList.clear();
}

void InfiniteScrollView::ChangePos() {
    for (const auto& r : dataList)
        if (wex::RectTransform* p = r.get()) {
            SetShow(*p, nowIndex);
            XDebug::Log("当前数据下标" + std::to_string(nowIndex));
        }
}
