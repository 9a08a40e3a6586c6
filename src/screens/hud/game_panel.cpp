#include "screens/hud/game_panel.h"

#include <charconv>
#include <fmt/format.h>

#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/not_built.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "screens/popups/no_step_pop.h"

namespace tween = wex::tween;

namespace {

// Child 0 of a target slot: the piece icon.
wex::Image* slotIcon(wex::Transform& slot) {
    return slot.childCount() > 0 ? slot.child(0)->GetComponent<wex::Image>() : nullptr;
}

wex::Text* slotText(wex::Transform& slot) {
    return slot.gameObject().GetComponentInChildren<wex::Text>(true);
}

wex::Image* slotComplete(wex::Transform& slot) {
    wex::Transform* c = slot.find("complete");
    return c ? c->GetComponent<wex::Image>() : nullptr;
}

// The HUD writes every slot text itself as a decimal integer; anything else reads as 0.
int parseCount(const std::string& text) {
    int v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

const TargetCounts* countsOf(const ObjectArray& args) {
    if (args.empty()) return nullptr;
    if (auto* byValue = std::any_cast<TargetCounts>(&args[0])) return byValue;
    if (auto* byPointer = std::any_cast<const TargetCounts*>(&args[0])) return *byPointer;
    if (auto* mutablePointer = std::any_cast<TargetCounts*>(&args[0])) return *mutablePointer;
    return nullptr;
}

void setShown(wex::Transform* t, bool on) {
    if (t) t->gameObject().SetActive(on);
}

wex::Image* parentImage(wex::Transform* star) {
    wex::Transform* p = star ? star->parent() : nullptr;
    return p ? p->GetComponent<wex::Image>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the board's side

GamePanel& GamePanelBoardSide::panel() {
    return static_cast<GamePanel&>(*this);
}

const GamePanel& GamePanelBoardSide::panel() const {
    return static_cast<const GamePanel&>(*this);
}

wex::Transform* GamePanelBoardSide::PassParent() {
    return panel().PassParent.get();
}

wex::Transform* GamePanelBoardSide::energybtn() {
    wex::Button* b = panel().energybtn.get();
    return b ? &b->transform() : nullptr;
}

bool GamePanelBoardSide::isOpenPropBubble() const {
    return panel().isOpenPropBubble;
}

void GamePanel::ClickPropBtn() {
    if (auto* b = propBtn.get()) b->onClick().invoke();
}

// ---------------------------------------------------------------- the panel

void GamePanel::OnCreate() {
    UIBase::OnCreate();
}

void GamePanel::Start() {
    wex::Ref<GamePanel> self(this);
    if (auto* b = propBtn.get()) b->onClick().addListener([self] {
            if (self) self->TogglePropBubble();
        });
    if (auto* b = RewardSkip.get()) b->onClick().addListener([self] {
            if (!self) return;
            if (auto* skip = self->RewardSkip.get()) skip->gameObject().SetActive(false);
            if (level.SkipRewardTime) level.SkipRewardTime();
        });
    EventManager::Instance().AddEvent(MEventType::PassConditon, EventManager::EventDelegate(this, &GamePanel::RefrehPass));
    if (auto* score = level.LevelScore ? level.LevelScore() : nullptr)
        scoreSub_ = score->subscribe([this](const int& s) { OnLevelScore(s); }, self);
    if (auto* steps = level.RemainingSteps ? level.RemainingSteps() : nullptr)
        stepsSub_ = steps->subscribe([this](const int& n) { OnRemainingSteps(n); }, self);
}

void GamePanel::Show() {
    UIBase::Show();
    InitPassIocn();
    if (auto* t = levelText.get()) t->setText(fmt::format("关卡 {}", level.CurrentLevel ? level.CurrentLevel() : 0));
    nowLevelGetStar = 0;
    RefresUI();
    InitStar();
    if (auto* b = energybtn.get())
        b->gameObject().SetActive(level.UnlockLevel && level.UnlockLevel() >= kEnergyFromLevel);
    if (auto* b = RewardSkip.get()) b->gameObject().SetActive(false);
}

void GamePanel::Refresh() {
    RefresUI();
}

void GamePanel::Hide() {
    UIBase::Hide();
}

void GamePanel::RefresUI() {
    auto* steps = level.RemainingSteps ? level.RemainingSteps() : nullptr;
    if (auto* t = RemainingStepsText.get(); t && steps) t->setText(std::to_string(steps->value()));
}

void GamePanel::InitPassIocn() {
    wex::Transform* row = PassParent.get();
    if (!row) return;
    for (auto& t : countTweens_) t.kill();
    countTweens_.assign(static_cast<std::size_t>(row->childCount()), wex::Tween{});
    for (int i = 0; i < row->childCount(); ++i) {
        wex::Transform& slot = *row->child(i);
        slot.gameObject().SetActive(false);
        if (auto* done = slotComplete(slot)) {
            tween::killTweensOf(*done);
            done->setFillAmount(0);
        }
    }
    const auto* targets = level.targets ? level.targets() : nullptr;
    if (!targets) {
        XDebug::LogError("场景未加载");
        return;
    }
    for (std::size_t i = 0; i < targets->size(); ++i) {
        if (static_cast<int>(i) >= row->childCount()) {
            XDebug::LogError(fmt::format("关卡目标 {} 个，目标栏只有 {} 格", targets->size(), row->childCount()));
            break;
        }
        const wex::ClearanceCondition& target = (*targets)[i];
        wex::Transform& slot = *row->child(static_cast<int>(i));
        slot.gameObject().SetActive(true);
        if (auto* icon = slotIcon(slot)) {
            icon->setSprite(std::string(DynamicMgr::kBallSprites) + target.key());
            icon->transform().setLocalScale(1.0f);
        }
        if (auto* text = slotText(slot)) text->setText(std::to_string(target.num));
    }
}

void GamePanel::RefrehPass(const ObjectArray& args) {
    const TargetCounts* counts = countsOf(args);
    if (!counts) {
        XDebug::LogError("PassConditon 缺少剩余目标");
        return;
    }
    wex::Transform* row = PassParent.get();
    if (!row) return;
    passIndex = 0;
    for (const auto& [key, count] : *counts) {
        if (passIndex >= row->childCount()) {
            XDebug::LogError(fmt::format("目标 {} 没有对应的目标格", key));
            break;
        }
        UpdateSlot(*row->child(passIndex), static_cast<std::size_t>(passIndex), count);
        passIndex += 1;
    }
}

void GamePanel::UpdateSlot(wex::Transform& slot, std::size_t index, int count) {
    wex::Text* text = slotText(slot);
    if (text && text->text() != std::to_string(count)) {
        if (index >= countTweens_.size()) countTweens_.resize(index + 1);
        countTweens_[index].kill();
        auto shown = std::make_shared<int>(parseCount(text->text()));
        wex::Ref<wex::Text> label(text);
        wex::Tween counter = tween::to(
            world(), [shown] { return *shown; },
            [shown, label](int v) {
                *shown = v;
                if (auto* l = label.get()) l->setText(std::to_string(v));
            },
            count, kCountSeconds);
        counter.setTarget(*text);
        countTweens_[index] = counter;
        if (auto* icon = slotIcon(slot)) {
            wex::Transform& t = icon->transform();
            tween::sequence(world())
                .append(tween::scale(t, 1.2f, 0.5f).setEase(wex::Ease::InOutBack))
                .append(tween::scale(t, 1.0f, 0.5f).setEase(wex::Ease::InOutBack))
                .setTarget(t);
        }
    }
    if (count <= 0)
        if (auto* done = slotComplete(slot)) tween::fill(*done, 1.0f, kCountSeconds);
}

void GamePanel::OnRemainingSteps(int n) {
    if (n <= 0 && !overGame()) {
        wex::Ref<GamePanel> self(this);
        wex::timers(world()).after(
            kNoStepDelay,
            [self] {
                if (auto* p = self.get()) p->OpenNoStepPop();
            },
            self);
    }
    if (auto* t = RemainingStepsText.get()) t->setText(std::to_string(n));
}

void GamePanel::OpenNoStepPop() {
    if (overGame()) return;
    UIManager& ui = UIManager::Instance();
    if (UIRoot* root = ui.root.get()) root->HideMask();
    ui.Show<NoStepPop>(UIType::PopUp);
}

void GamePanel::OnLevelScore(int s) {
    float fill = 0;
    if (s != 0 && level.GetStarPro) fill = level.GetStarPro(s);
    if (auto* bar = SorePro.get()) bar->setFillAmount(fill);
    if (level.starScores) {
        if (auto thresholds = level.starScores()) {
            for (int i = 0; i < 3; ++i)
                if (s >= (*thresholds)[static_cast<std::size_t>(i)] && !canStar[static_cast<std::size_t>(i)])
                    AddNowLevelStar(i);
        }
    }
    if (auto* mirror = SorePro2.get()) {
        mirror->setFillAmount(fill);
        mirror->gameObject().SetActive(false);
    }
    if (fill >= 0.66f) setShown(scoreFull.get(), false);
}

void GamePanel::AddNowLevelStar(int index) {
    if (index < 0 || index >= 3) return;
    canStar[static_cast<std::size_t>(index)] = true;
    nowLevelGetStar += 1;
    if (!threeStar.empty())
        if (auto* img = parentImage(threeStar[0].get())) img->setEnabled(false);
    if (static_cast<std::size_t>(index) < threeStar.size())
        if (auto* star = threeStar[static_cast<std::size_t>(index)].get()) DynamicMgr::Instance().StarAnim(*star);
}

void GamePanel::InitStar() {
    for (std::size_t i = 0; i < canStar.size(); ++i) {
        canStar[i] = false;
        if (i >= threeStar.size()) continue;
        if (auto* star = threeStar[i].get()) {
            if (auto* img = parentImage(star)) img->setEnabled(true);
            tween::killTweensOf(*star);
            star->setLocalScale(0.0f);
        }
    }
    setShown(scoreFull.get(), false);
}

void GamePanel::IsShowCatTip(bool can) {
    if (auto* cat = CatBtn.get())
        if (wex::Transform* tip = cat->transform().find("tip")) tip->gameObject().SetActive(can);
}

void GamePanel::TogglePropBubble() {
    wex::Transform* bubble = propParent.get();
    if (!bubble) return;
    wex::Ref<GamePanel> self(this);
    if (isOpenPropBubble) {
        tween::pauseTweensOf(*bubble);
        bubbleTween_ = tween::sequence(world())
                           .append(tween::scale(*bubble, 1.3f, 0.15f))
                           .append(tween::scale(*bubble, 0.0f, 0.25f))
                           .appendCallback([self] {
                               if (self) self->isOpenPropBubble = false;
                           });
    } else {
        bubbleTween_ = tween::sequence(world())
                           .append(tween::scale(*bubble, 1.3f, 0.25f))
                           .append(tween::scale(*bubble, 1.2f, 0.15f))
                           .appendCallback([self] {
                               if (self) self->isOpenPropBubble = true;
                           });
    }
}
