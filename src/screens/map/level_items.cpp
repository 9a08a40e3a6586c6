/*
 * Drives the level buttons of a map page from the saved progress. A page refresh passes each item
 * its page and child index; the item turns these into a level number and compares it with the
 * unlocked level and the map's JoinLevel to choose how it looks. A tap stores the stars held at
 * that moment and sets JoinLevel, so a later refresh can tell newly won stars from old ones. That
 * pair, beforeJoinStar on the item and JoinLevel on the map, is the only state carried from the
 * tap to the reveal.
 */
#include "screens/map/level_items.h"

#include <algorithm>

#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "platform/core/log.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "screens/main/main_panel.h"
#include "screens/map/infinite_scroll_view.h"
#include "screens/popups/join_pop.h"

namespace tween = wex::tween;

namespace {

wex::GameData& progress() { return wex::DataManager::Instance().data; }

// Accepts null, so callers can pass an unset reference or the result of pictureOf without a check
// of their own.
void setShown(wex::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

// Gives null for a missing slot and for a slot without children, which setShown then ignores.
wex::Transform* pictureOf(wex::Transform* slot) { return slot && slot->childCount() > 0 ? slot->child(0) : nullptr; }

// The map an item belongs to (hidden or not); a stray item falls back to the scene's map.
InfiniteScrollView& mapOf(const wex::Component& c) {
    if (auto* map = c.gameObject().GetComponentInParent<InfiniteScrollView>()) return *map;
    return InfiniteScrollView::Instance();
}

bool isTicketLevel(int level) {
    const std::vector<int>& t = progress().TicketLevel;
    return std::find(t.begin(), t.end(), level) != t.end();
}

}  // namespace

// ---------------------------------------------------------------- OneMap

void OneMap::Refresh(int map) {
    wex::Transform* parent = itemP.get();
    if (!parent) return;
    // The index is the child's position under the parent, so a child without a UILevelItem still
    // uses up a number. Reordering the children in the template renumbers the levels.
    for (int i = 0; i < parent->childCount(); ++i)
        if (auto* item = parent->child(i)->GetComponent<UILevelItem>()) item->Refresh(map, i);
}

// ---------------------------------------------------------------- UILevelItem

void UILevelItem::Start() {
    if (wex::Button* b = ticketBtn.get())
        b->onClick().addListener([] {
            // The link is tested at each click, not when the listener is added, so it may be
            // installed after this item has started.
            if (MainPanelLinks::openLottery)
                MainPanelLinks::openLottery();
            else
                wex::linkNotInstalled("MainPanelLinks.openLottery (the wheel, from a map ticket)");
        });
}

wex::Button* UILevelItem::button() { return GetComponent<wex::Button>(); }

// Levels count from 1 and the list from 0, so level 7 reads entry 6. A level below 1 or past the
// end of the list has no record yet and counts as 0 stars.
int UILevelItem::stars() const {
    const std::vector<int>& s = progress().levelStar;
    return level >= 1 && static_cast<std::size_t>(level) <= s.size() ? s[static_cast<std::size_t>(level - 1)] : 0;
}

// The order of the tests matters. With UnlockLevel 12, item 13 is locked, item 12 is the current
// level even if it was the one tapped, and item 7 is a passed level. JoinLevel is looked at only
// for passed levels, so a tapped level that is still the unlocked one never plays the reveal.
void UILevelItem::Refresh(int mapIndex, int childIndex) {
    InfiniteScrollView& map = mapOf(*this);
    // Must come first: stars(), the ticket test and the comparisons below all read the level set
    // here.
    level = map.levelOf(mapIndex, childIndex);
    if (auto* t = levelText.get()) t->setText(std::to_string(level));
    const int unlock = progress().UnlockLevel;
    wex::Button* b = button();
    if (level > unlock) {
        if (b) b->setInteractable(false);
        setShown(levelImg ? &levelImg->transform() : nullptr, false);
        CloseStar();
    } else if (level == unlock) {
        setShown(currentChoose.get(), true);
        if (b) b->setInteractable(true);
        setShown(levelImg ? &levelImg->transform() : nullptr, true);
        CloseStar();
    } else if (level == map.JoinLevel) {
        setShown(currentChoose.get(), false);
        setShown(levelImg ? &levelImg->transform() : nullptr, true);
        // Nothing new is revealed when the result did not beat the stars held at the tap; the
        // slots then stay as they are.
        if (beforeJoinStar < stars()) RevealNewStars(stars());
    } else {
        setShown(currentChoose.get(), false);
        if (b) b->setInteractable(true);
        setShown(levelImg ? &levelImg->transform() : nullptr, true);
        const int have = stars();
        for (std::size_t a = 0; a < star.size(); ++a) {
            // The slot is shown for every star, the picture inside it only for those held: with 2
            // stars of 3, the third slot appears without this loop turning its picture on.
            setShown(star[a].get(), true);
            if (static_cast<int>(a) < have) setShown(pictureOf(star[a].get()), true);
        }
    }
    // The locked branch leaves the marker alone, so it is cleared here for an item that was the
    // current level before its page was given other levels.
    if (level > unlock) setShown(currentChoose.get(), false);
    // Ticket markers appear on locked and passed ticket levels alike, but not on the current
    // level.
    const bool ticket = isTicketLevel(level) && level != unlock;
    setShown(GemQP.get(), ticket);
    setShown(ticketImg.get(), ticket);
}

void UILevelItem::RevealNewStars(int have) {
    for (std::size_t i = 0; i < star.size(); ++i) {
        const int a = static_cast<int>(i);
        setShown(star[i].get(), true);
        if (a >= have) continue;
        wex::Transform* pic = pictureOf(star[i].get());
        if (!pic) continue;
        setShown(pic, true);
        if (a < beforeJoinStar) continue;
        // A star won since the tap: hidden and large at once, then it lands.
        auto* img = pic->GetComponent<wex::Image>();
        if (img) {
            wex::Color c = img->color();
            // Only the alpha changes, so the picture keeps its tint and the fade to 1 brings back
            // the same colour.
            c.a = 0;
            img->setColor(c);
        }
        pic->setLocalScale(wex::Vec3{kRevealScale, kRevealScale, 1});
        wex::Ref<wex::Transform> picRef(pic);
        wex::Ref<wex::Image> imgRef(img);
        // The callbacks run seconds later, when the page may be gone, so they hold references and
        // look the objects up again instead of keeping the raw pointers.
        wex::timers().after(0.5 * a + 1, [picRef, imgRef] {
            wex::Transform* p = picRef.get();
            if (!p) return;
            if (wex::Image* i = imgRef.get()) tween::fade(*i, 1.0f, kRevealSeconds);
            // The star shrinks from 1.5 to 0.9, slightly below its final size; the effect spawns
            // at that moment and a 0.1 s tween brings it to exactly 1.
            tween::scale(*p, 0.9f, kRevealSeconds).setEase(wex::Ease::InOutBack).onComplete([picRef] {
                wex::Transform* q = picRef.get();
                if (!q) return;
                Pool::Instance().SpawnEffectByParent(Pool::Effect_PoolName, Pool::LevelStarza, *q, wex::Vec3{},
                                                     kStarEffectScale, kStarEffectSeconds);
                tween::scale(*q, 1.0f, 0.1f).setEase(wex::Ease::Linear);
            });
        }, wex::Ref<UILevelItem>(this));
    }
}

void UILevelItem::CloseStar() {
    for (const wex::Ref<wex::Transform>& slot : star) {
        setShown(slot.get(), false);
        // The picture is switched off as well as its slot, so a slot shown again later does not
        // bring back an old star.
        setShown(pictureOf(slot.get()), false);
    }
}

// Sets each picture on or off to match the saved stars, without animation, and leaves the slots
// themselves untouched.
void UILevelItem::RefreshStar() {
    const int have = stars();
    for (std::size_t a = 0; a < star.size(); ++a) setShown(pictureOf(star[a].get()), static_cast<int>(a) < have);
}

// ---------------------------------------------------------------- UILevelBtn

void UILevelBtn::Start() {
    if (auto* b = GetComponent<wex::Button>()) {
        wex::Ref<UILevelBtn> self(this);
        b->onClick().addListener([self] {
            if (self) self->OnClick();
        });
    }
}

void UILevelBtn::OnClick() {
    auto* item = GetComponent<UILevelItem>();
    if (!item) return;
    // Taken before the level is played; read after a win it would already include the new stars
    // and the reveal would find nothing to animate.
    item->beforeJoinStar = item->stars();
    XDebug::Log("UILevelBtn" + std::to_string(item->level));
    UIManager::Instance().Show<JoinPop>(UIType::PopUp, item->level);
    InfiniteScrollView& map = mapOf(*this);
    map.JoinLevel = item->level;
    XDebug::Log("进入关卡" + std::to_string(map.JoinLevel));
}
