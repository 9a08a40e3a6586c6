#include "screens/popups/join_pop.h"

#include <fmt/format.h>

#include "foundation/audio/audio_mgr.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/not_built.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/template_library.h"
#include "platform/core/log.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "screens/main/main_panel.h"
#include "screens/popups/add_pop.h"
#include "screens/popups/buy_pop.h"
#include "screens/popups/popup_links.h"
#include "screens/screens_boot.h"

using popups::engine;
using popups::progress;
using popups::setShown;

namespace {

wex::Transform* slotChild(wex::Transform* slot, std::string_view name) { return slot ? slot->find(name) : nullptr; }

}  // namespace

void JoinPop::Start() {
    UIBase::Start();
    if (auto* b = closeBtn.get()) b->onClick().addListener([] { UIManager::Instance().Hide<JoinPop>(); });
    if (auto* b = BeginBtn.get()) b->onClick().addListener([this] { OnBegin(); });
    if (wex::Transform* parent = propParent.get()) {
        for (int i = 0; i < parent->childCount() && i < 3; ++i)
            if (auto* b = parent->child(i)->GetComponent<wex::Button>())
                b->onClick().addListener([this, i] { OnPropSlot(i); });
    }
}

void JoinPop::Show(const std::any& data) {
    const int* lv = std::any_cast<int>(&data);
    UIBase::Show();
    // A new show drops a start still waiting: the pop-up is being opened for another level.
    startTimer_.cancel();
    startPending_ = false;
    PropIsChoose = {};
    showLevel = lv ? *lv : progress().UnlockLevel;
    ShowTargets();
    RefreshPropSlots();
    if (auto* t = titleText.get()) t->setText(fmt::format("第 {} 关", showLevel));
    ShowTalk();
    popups::countPeople("level_start_tc_show", engine().CurrentLevel);
}

// Opened without data, the pop-up shows the unlocked level.
void JoinPop::Show() { Show(std::any(progress().UnlockLevel)); }

void JoinPop::Refresh() {
    UIBase::Refresh();
    RefreshPropSlots();
}

void JoinPop::Hide() { UIBase::Hide(); }

void JoinPop::ShowTargets() {
    realLevel = engine().GetRealLevel(showLevel);
    level.reset();
    const std::string path = "Level/Level" + std::to_string(realLevel);
    try {
        wex::registerLevelSetting();
        auto t = wex::World::current().service<wex::TemplateLibrary>().load(path);
        auto setting = std::make_shared<wex::LevelSetting>();
        if (wex::ComponentRegistry::readDetached(*t, t->root(), *setting)) level = std::move(setting);
    } catch (const wex::GameError& e) {
        // A level without a readable template previews no targets; the start still plays the
        // unlocked level, whose load reports its own error.
        wex::log::error("JoinPop: no preview of {}: {}", path, e.what());
    }
    const std::size_t n = level ? level->cc.size() : 0;
    for (std::size_t i = 0; i < needImgP.size(); ++i) {
        wex::Transform* slot = needImgP[i].get();
        setShown(slot, i < n);
        if (!slot || i >= n) continue;
        const wex::ClearanceCondition& c = level->cc[i];
        if (auto* img = slot->GetComponent<wex::Image>()) img->setSprite("BallSprite/" + c.key());
        if (auto* text = slot->gameObject().GetComponentInChildren<wex::Text>(true))
            text->setText(fmt::format("{}", c.num));
    }
}

void JoinPop::ShowTalk() {
    wex::Text* t = talkText.get();
    if (!t) return;
    const int tick = wex::World::current().service<LevelTables>().tables.GetTickLevel();
    // With no cash draw ahead there is nothing to count down to: the hint is left empty rather
    // than showing a count of levels that will never end in a draw.
    if (tick == 0) {
        t->setText("");
        return;
    }
    t->setText(fmt::format("再过{}抽现金", fmt::format("<color=#ff5400>{}关</color>", tick - showLevel + 1)));
}

void JoinPop::RefreshPropSlots() {
    for (int i = 0; i < 3; ++i) RefreshPropSlot(i);
}

void JoinPop::RefreshPropSlot(int i) {
    wex::Transform* parent = propParent.get();
    if (!parent || i >= parent->childCount()) return;
    wex::Transform* slot = parent->child(i);
    const int stock = progress().BombProp[static_cast<std::size_t>(i)];
    if (PropIsChoose[static_cast<std::size_t>(i)]) {
        setShown(slotChild(slot, "gou"), true);
    } else {
        setShown(slotChild(slot, "add"), stock <= 0);
        setShown(slotChild(slot, "NUM"), stock > 0);
        setShown(slotChild(slot, "gou"), false);
    }
    if (wex::Transform* num = slotChild(slot, "NUM"))
        if (auto* text = num->GetComponent<wex::Text>()) text->setText(std::to_string(stock));
}

void JoinPop::OnPropSlot(int i) {
    if (i < 0 || i > 2) return;
    const auto idx = static_cast<std::size_t>(i);
    if (progress().BombProp[idx] < 1) {
        UIManager::Instance().Show<BuyPop>(UIType::PopUp,
                                           BuyData(static_cast<BuyType>(i), BuyWay::Video, "zs_add_video"));
        return;
    }
    PropIsChoose[idx] = !PropIsChoose[idx];
    RefreshPropSlot(i);
}

void JoinPop::OnBegin() {
    wex::GameManager& gm = engine();
    if (!starting()) {
        if (gm.LoveStar.value() < 1) {
            AddPopMgr::Instance().isPassivity = true;
            UIManager::Instance().Show<AddPop>(UIType::PopUp, AddEumn::Love);
        } else {
            startPending_ = true;
            UIRoot::Instance().ShowMask();
            popups::playSound("闯关爱心");
            FlyHeart();
        }
    }
    popups::countPeople("level_start_tc_go", gm.CurrentLevel);
}

// The heart flies from the main screen's heart icon to the start button; opened where there is no
// main screen (over a level), the heart is taken as arrived at once.
void JoinPop::FlyHeart() {
    MainPanel* main = UIManager::Instance().GetBase<MainPanel>();
    wex::Transform* from = main ? main->heartIcon() : nullptr;
    wex::Button* to = BeginBtn.get();
    if (!from || !to) {
        HeartArrived();
        return;
    }
    wex::Ref<JoinPop> self(this);
    DynamicMgr::Instance().FlyUITemplate(std::string(Pool::LoveImg), from->position(), to->transform().position(),
                                              kHeartFlightScale, [self] {
                                                  if (self) self->HeartArrived();
                                              });
}

void JoinPop::HeartArrived() {
    if (wex::Button* b = BeginBtn.get())
        Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::LoveArrive, b->transform().position(),
                                     kArriveEffectScale, kArriveEffectSeconds);
    startTimer_ = wex::timers().after(kStartDelay, [this] { StartLevel(); }, wex::Ref<JoinPop>(this));
    startPending_ = false;
}

void JoinPop::StartLevel() {
    startPending_ = false;
    wex::GameManager& gm = engine();
    const int unlock = progress().UnlockLevel;
    if (gm.CurrentLevel == unlock) {
        popups::countPeople("level_startp", unlock);
        popups::countNumber("level_startu", unlock);
    }
    AudioMgr::Instance().PlayMusic("战斗界面BGM");
    gm.LoveStar.set(gm.LoveStar.value() - 1);
    gm.CurrentLevel = showLevel;
    // A level still on the board (the pop-up opened over a running level) ends first, so the new
    // level never lands on top of the old one.
    if (gm.level) gm.DestoryLevel();
    gm.LoadLevel();
    gm.BegInCreateProp(std::vector<bool>(PropIsChoose.begin(), PropIsChoose.end()));
    PropIsChoose = {};
    UIManager::Instance().Hide<MainPanel>();
    popups::hidePanel(*this);
    // The input mask stays up: the HUD's start banner lowers it once the level is under way.
}
