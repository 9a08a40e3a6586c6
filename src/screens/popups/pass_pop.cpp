#include "screens/popups/pass_pop.h"

#include <algorithm>

#include <fmt/format.h>

#include "bridge/bridge_links.h"
#include "bridge/game_ad_control.h"
#include "foundation/core/random_by_weight.h"
#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_extension.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/not_built.h"
#include "platform/core/log.h"
#include "platform/input/screen.h"
#include "screens/activity_panel_links.h"
#include "platform/tween/tweens.h"
#include "screens/hud/game_panel.h"
#include "screens/popups/popup_links.h"
#include "screens/screens_boot.h"

namespace tween = wex::tween;
using popups::engine;
using popups::progress;
using popups::setShown;

namespace {

constexpr std::array<const char*, 3> kBombSprites{"PropSprite/Red1", "PropSprite/Red2", "PropSprite/Red3"};

wex::Transform* childAt(wex::Transform* t, int i) { return t && i < t->childCount() ? t->child(i) : nullptr; }

int starsWonInLevel() {
    GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
    return hud ? hud->nowLevelGetStar : 0;
}

// The box pop-up, which the activities install.
void showTreasurePop(TreasureType type) {
    if (ActivityPanelLinks::showTreasurePop)
        ActivityPanelLinks::showTreasurePop(type);
    else
        wex::linkNotInstalled("ActivityPanelLinks.showTreasurePop (TreasurePop)");
}

}  // namespace

void PassPop::Start() {
    UIBase::Start();
    if (auto* b = continueBtn.get()) b->onClick().addListener([this] { OnContinue(); });
    if (auto* b = closeBtn.get()) b->onClick().addListener([this] { CloseFun(); });
    if (auto* b = starBtn.get())
        b->onClick().addListener([] {
            if (progress().StarshineStar >= kChestButtonStars)
                showTreasurePop(TreasureType::Starlight);
        });
    if (auto* b = cstarBtn.get())
        b->onClick().addListener([] {
            if (progress().ChallengeStar >= kChestButtonStars)
                showTreasurePop(TreasureType::Challenge);
        });
}

void PassPop::Show() {
    UIBase::Show();
    GamePassAddData();
    ReduceUI();
    InitPos();
    InitPage();
    showAd();
}

void PassPop::Hide() {
    cancelReveal();
    hideAd();
    UIBase::Hide();
}

void PassPop::showAd() { GameADControl::Instance().Banner(true); }
void PassPop::hideAd() { GameADControl::Instance().Banner(false); }
wex::Image* PassPop::continueImage() { return continueBtn ? continueBtn->GetComponent<wex::Image>() : nullptr; }

void PassPopB::showAd() { GameADControl::Instance().ShowMsg(true, "next_msg"); }
void PassPopB::hideAd() { GameADControl::Instance().ShowMsg(false, "next_msg"); }
wex::Image* PassPopB::continueImage() {
    wex::Transform* first = continueBtn ? childAt(&continueBtn->transform(), 0) : nullptr;
    return first ? first->GetComponent<wex::Image>() : nullptr;
}

int PassPop::starsOfLevel() const {
    const int i = engine().CurrentLevel - 1;
    const auto& stars = progress().levelStar;
    return i >= 0 && i < static_cast<int>(stars.size()) ? stars[static_cast<std::size_t>(i)] : 0;
}

void PassPop::GamePassAddData() {
    wex::GameManager& gm = engine();
    wex::GameData& data = progress();
    std::erase(data.NeedGudieMap, gm.CurrentLevel);
    const int stars = starsWonInLevel();
    gm.StarShineStarSub.set(gm.StarShineStarSub.value() + 1);
    // The level's entry: a record missing entries up to the played level (an older or damaged
    // record) is filled with zeros first rather than written out of bounds.
    if (gm.CurrentLevel >= 1) {
        const auto at = static_cast<std::size_t>(gm.CurrentLevel - 1);
        if (data.levelStar.size() <= at) data.levelStar.resize(at + 1, 0);
        data.levelStar[at] += std::min(stars, 3);
    }
    gm.SendLevel(2);
    const int won = data.UnlockLevel;
    popups::countPeople("level_win", won);
    popups::countPeople("level_win_jsy", won);
    if (stars == 3) popups::countPeople("level_win_mx", won);
    if (const auto& addSevenTask = BridgeLinks::Get().addSevenTask)
        addSevenTask(1, kSevenTaskLevelPassed);
    else
        wex::linkNotInstalled("BridgeLinks.addSevenTask (SevenWithdrawDataMgr.AddTaskData, level passed)");
    data.ChallengeStar += 1;
    data.UnlockLevel += 1;
    data.levelStar.push_back(0);
    // The cash-draw widget may be unable to make its record yet; that must not cost the player
    // the pass, which is saved just below.
    try {
        if (PassPopLinks::addOrderLevel)
            PassPopLinks::addOrderLevel(1);
        else
            wex::linkNotInstalled("PassPopLinks.addOrderLevel (OrderSystemControl.AddOrderLevel)");
    } catch (const wex::GameError& e) {
        wex::log::error("PassPop: the cash-draw count was not raised: {}", e.what());
    }
    wex::DataManager::Instance().SaveGameData();
}

void PassPop::ReduceUI() {
    cancelReveal();
    if (wex::Transform* n = newInterface.get()) {
        n->gameObject().SetActive(false);
        n->setLocalScale(2);
    }
    for (int i = 0; starParent && i < starParent->childCount(); ++i) {
        wex::Transform* slot = starParent->child(i);
        if (wex::Transform* star = childAt(slot, 2)) star->setLocalRotation(180);
        if (auto* img = slot->GetComponent<wex::Image>()) img->setEnabled(true);
        for (int c = 0; c < 3; ++c)
            if (wex::Transform* t = childAt(slot, c)) t->setLocalScale(0);
        setShown(slot->find("shade"), false);
    }
    for (auto& s : allShowStar) setShown(s.get(), false);
}

wex::Transform* PassPop::body() const { return childAt(&transform(), 0); }

void PassPop::InitPos() {
    if (auto* u = underTran.get()) u->setAnchoredPosition(orginVct2);
    // Just above the top of the canvas, in its own units.
    if (auto* b = dynamic_cast<wex::RectTransform*>(body())) b->setAnchoredPosition({0, wex::Screen::get().height()});
    popups::playSound("转场");
}

void PassPop::InitPage() {
    wex::GameManager& gm = engine();
    wex::GameData& data = progress();
    // 1. The star thresholds; a level without a score row shows none.
    auto row = wex::World::current().service<LevelTables>().tables.GetScore(gm.CurrentLevel);
    if (auto* t = sore2Text.get()) t->setText(row ? fmt::format("{}分以上:", row->twostar()) : "");
    if (auto* t = sore3Text.get()) t->setText(row ? fmt::format("{}分以上:", row->threestar()) : "");
    // 2.
    if (auto* t = levelText.get()) t->setText(fmt::format("第{}关", gm.CurrentLevel));
    if (auto* t = scoreText.get()) t->setText(std::to_string(gm.LevelScore.value()));
    // 3. The granted bomb (saved with the chest below, else by the next save).
    grantedBomb = RandomByWeight::RomdIndex(kBombWeights);
    // A record of the draw, not a fault: an error line here would mark every win as broken.
    XDebug::Log("获取道具下标" + std::to_string(grantedBomb));
    data.BombProp[static_cast<std::size_t>(grantedBomb)] += 1;
    if (auto* img = rewardImg.get()) UIExtension::SetImage(*img, kBombSprites[static_cast<std::size_t>(grantedBomb)]);
    if (auto* t = diamondText.get()) t->setText("+1");
    // 4. The star-count picture; a level passed without a star shows none.
    const int stars = std::min(starsOfLevel(), static_cast<int>(allShowStar.size()));
    if (stars >= 1) setShown(allShowStar[static_cast<std::size_t>(stars - 1)].get(), true);
    // 5.
    SlideIn();
    // 6. The star chest.
    const int box = wex::DataManager::Instance().GetTargetBox();
    target = box;
    const bool due = box == gm.StarShineStarSub.value();
    if (due) {
        if (PassPopLinks::getLargeCoin) {
            addText = PassPopLinks::getLargeCoin();
        } else {
            wex::linkNotInstalled("PassPopLinks::getLargeCoin (the star chest's cash)");
            addText = 0;
        }
        if (!data.BXLevek.empty()) data.BXLevek.erase(data.BXLevek.begin());
        data.StarshineStar = 0;
    }
    const std::size_t pic = due ? 1 : 0;
    if (wex::Image* img = continueImage(); img && pic < passImg.size()) UIExtension::SetImage(*img, passImg[pic]);
    if (due) wex::DataManager::Instance().SaveGameData();
}

bool PassPop::chestDue() const { return target == engine().StarShineStarSub.value(); }

void PassPop::SlideIn() {
    auto* b = dynamic_cast<wex::RectTransform*>(body());
    if (!b) {
        RevealStars();
        return;
    }
    tween::anchorPosY(*b, 0, kSlideSeconds).setEase(wex::Ease::InOutBack).onComplete([this] {
        if (auto* u = underTran.get()) u->setAnchoredPosition(endVct2);
        reveal_.push_back(wex::timers().after(0, [this] { RevealStars(); }, wex::Ref<PassPop>(this)));
    });
}

void PassPop::RevealStars() {
    const int n = std::min(starsOfLevel(), starParent ? starParent->childCount() : 0);
    for (int p = 0; p < n; ++p) {
        if (p == 0)
            RevealStar(0);
        else
            reveal_.push_back(wex::timers().after(kStarGap * p, [this, p] { RevealStar(p); }, wex::Ref<PassPop>(this)));
    }
}

void PassPop::RevealStar(int p) {
    wex::Transform* slot = childAt(starParent.get(), p);
    wex::Transform* star = childAt(slot, 2);
    if (!star) return;
    star->setLocalScale(3);
    if (auto* img = star->GetComponent<wex::Image>()) {
        wex::Color c = img->color();
        c.a = 0.1f;
        img->setColor(c);
        tween::fade(*img, 1, 0.75f);
    }
    tween::localRotate(*star, 0, 0.75f, wex::RotateMode::FastBeyond360).setDelay(0.2f);
    wex::Ref<wex::Transform> slotRef(slot);
    tween::scale(*star, 1, 1).setEase(wex::Ease::InOutBack).onComplete([slotRef] {
        wex::Transform* s = slotRef.get();
        if (!s) return;
        if (wex::Transform* glow = childAt(s, 0)) glow->setLocalScale(180);
        if (wex::Transform* glow = childAt(s, 1)) glow->setLocalScale(133);
        setShown(s->find("shade"), true);
    });
    reveal_.push_back(wex::timers().after(
        kStarEffectDelay,
        [this, slotRef] {
            if (wex::Transform* s = slotRef.get())
                Pool::Instance().SpawnEffectByParent(Pool::Effect_PoolName, Pool::StarDown, *s, {0, 0, 0}, 180, 3);
            if (group().alpha() == 1) popups::playSound("星星到位");
        },
        wex::Ref<PassPop>(this)));
}

void PassPop::cancelReveal() {
    for (auto& t : reveal_) t.cancel();
    reveal_.clear();
}

void PassPop::OnContinue() {
    if (!chestDue()) {
        CloseFun();
        return;
    }
    // The chest's own close starts the next level; without the chest pop-up the continue button
    // goes straight on, as close does, so play never stops here.
    if (!ActivityPanelLinks::openStarChest) {
        wex::linkNotInstalled("ActivityPanelLinks.openStarChest (TreasurePop, the star chest)");
        CloseFun();
        return;
    }
    // Hidden first: its hide takes the banner down, which the box shows while it is open.
    popups::hidePanel(*this);
    ActivityPanelLinks::openStarChest(addText);
}

void PassPop::CloseFun() {
    wex::GameManager& gm = engine();
    // A due chest left unopened: its target is gone and the saved stars are 0, so the counter
    // starts again too; otherwise it would run past every later target and no chest would come.
    if (chestDue()) gm.StarShineStarSub.set(0);
    gm.DestoryLevel();
    popups::hidePanel(*this);
    gm.LoadLevel();
}
