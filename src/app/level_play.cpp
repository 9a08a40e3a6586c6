#include "app/level_play.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/board_bot.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/level/game_manager.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "screens/popups/reward_pop.h"
#include "activities/sign/sign_panel.h"
#include "wallet/piggy/piggy_bank_ui.h"
#include "wallet/seven/seven_withdraw_panel.h"
#include "wallet/largecash/large_cash_panel.h"
#include "wallet/largecash/large_cash_two_panel.h"

namespace wex::app {
namespace {

Vec3 cameraPosition(World& world) {
    const Camera* cam = Camera::main(world);
    return cam ? cam->viewPosition() : Vec3{};
}

Vec2 toScreen(World& world, Vec2 p) {
    const Camera* cam = Camera::main(world);
    return cam ? cam->worldToScreenPoint(Vec3{p, 0}).xy() : p;
}

Vec2 toWorld(World& world, Vec2 screen) {
    const Camera* cam = Camera::main(world);
    return cam ? cam->screenToWorldPoint(Vec3{screen, 0}).xy() : screen;
}

template <class P>
P* onScreen() {
    P* p = UIManager::Instance().GetBase<P>();
    return p && p->gameObject().activeInHierarchy() && p->canvasGroup && p->canvasGroup->interactable() ? p : nullptr;
}

// Whether a tap at the screen point reaches the button (it or a child of it is the topmost
// graphic there), not a pop-up that opened over it.
bool reaches(World& world, Vec2 screen, const GameObject& button) {
    const EventSystem* ui = world.findService<EventSystem>();
    if (!ui) return true;
    for (const GameObject* hit = ui->raycast(screen); hit; hit = hit->parent())
        if (hit == &button) return true;
    return false;
}

// The buttons a player takes on the pop-ups that cover the board: the daily pop-ups' close
// buttons (sign-in, piggy bank, seven-day withdraw), the reward pop-up's take button (a ticket
// won, say), the cash bubble's first pop-up's open button, then its progress pop-up's collect
// button.
std::vector<const Component*> popUpButtons() {
    std::vector<const Component*> buttons;
    if (auto* sign = onScreen<SignPanel>()) buttons.push_back(sign->exitBtn.get());
    if (auto* pig = onScreen<PiggyBankUI>()) buttons.push_back(pig->btnClose.get());
    if (auto* seven = onScreen<SevenWithdrawPanel>()) buttons.push_back(seven->CloseBtn.get());
    if (auto* r = onScreen<RewardPop>()) buttons.push_back(r->GetBtn.get());
    if (auto* p = onScreen<LargeCashTwoPanelB>()) buttons.push_back(p->getBtn.get());
    if (auto* p2 = onScreen<LargeCashTwoPanel>()) buttons.push_back(p2->getBtn.get());
    if (auto* p1 = onScreen<LargeCashPanel>()) buttons.push_back(p1->openBtn.get());
    std::erase_if(buttons, [](const Component* b) { return !b || !b->gameObject().activeInHierarchy(); });
    return buttons;
}

// The screen point of the pop-up button to take. Pop-ups can stack (the cash bubble's opens over
// the piggy bank, say), and a passing banner can lie over a button for a few seconds: the button
// taken is the first one a tap reaches.
std::optional<Vec2> popUpButton(World& world) {
    const std::vector<const Component*> buttons = popUpButtons();
    if (buttons.empty()) return std::nullopt;
    const std::vector<UiDrawItem> items = collectUiGraphics(world);
    for (const Component* button : buttons)
        for (const UiDrawItem& item : items)
            if (&item.graphic->gameObject() == &button->gameObject() &&
                reaches(world, item.screenRect.center(), button->gameObject()))
                return item.screenRect.center();
    return std::nullopt;
}

// The game holds the input mask up while it plays something through (the level start banner,
// a prop's flight, a reward flow).
bool inputMasked() {
    const UIRoot* root = UIManager::Instance().root.get();
    return root && root->IsMaskShown();
}

// A pop-up or the input mask lies over the board: a board at rest under it is waiting, not stuck,
// also while the pop-up's button cannot be reached for a moment (the success banner slides over
// it and away again).
bool boardCovered() { return inputMasked() || !popUpButtons().empty(); }

}  // namespace

std::string PlayOutcome::jsonLine() const {
    nlohmann::ordered_json targets = nlohmann::ordered_json::object();
    for (const auto& [key, left] : targetsLeft) targets[key] = left;
    nlohmann::ordered_json j;
    j["level"] = level;
    j["seed"] = seed;
    j["won"] = won;
    j["steps_used"] = stepsUsed;
    j["score"] = score;
    j["targets_left"] = std::move(targets);
    j["frames"] = frames;
    if (!loaded) j["error"] = "level did not load";
    return j.dump();
}

LevelPlay::LevelPlay(World& world, PlayConfig config) : world_(world), config_(std::move(config)) {
    if (config_.autoplay && config_.plan) planner_ = std::make_unique<PlanBot>(*config_.plan);
    // After the Input service's own system, so the recorder reads the frame it has just taken in.
    world_.service<Input>();
    systems_.push_back(world_.addSystem(FramePhase::Input, "LevelPlay.read", [this] { readFrame(); }));
    systems_.push_back(world_.addSystem(FramePhase::Render, "LevelPlay.end", [this] { endFrame(); }));
    injectDueTaps();
}

LevelPlay::~LevelPlay() {
    for (int id : systems_) world_.removeSystem(id);
}

void LevelPlay::readFrame() {
    const Input& in = world_.service<Input>();
    if (!in.pointerPressed()) return;
    const int frame = frames_ + 1;
    recorded_.push_back({frame, injectedFor_ == frame ? injectedAt_ : toWorld(world_, in.pointerPosition())});
}

void LevelPlay::endFrame() {
    ++frames_;
    if (ended_) return;
    GameManager& gm = GameManager::Instance();
    watch(gm);
    // A copy of the game the planner runs reports here once its run is over.
    if (planner_) planner_->afterWatch(*this);
    if (ended_) return;
    if (config_.autoplay)
        autoplay(gm);
    else
        injectDueTaps();
}

void LevelPlay::watch(GameManager& gm) {
    const Vec3 camera = cameraPosition(world_);
    const bool cameraStill = camera == lastCamera_;
    lastCamera_ = camera;
    restFrames_ = boardAtRest(world_, gm) && cameraStill ? restFrames_ + 1 : 0;
    openFrames_ = restFrames_ > 0 && !boardCovered() ? openFrames_ + 1 : 0;

    const bool running = gm.level && gm.CurrentLevel == config_.level;
    if (!started_) {
        if (!running || gm.OverGame) return;
        started_ = true;
        budget_ = gm.level->RemainingSteps;
        lastSteps_ = gm.RemainingSteps.value();
        lastStepFrame_ = frames_;
    }
    const int steps = gm.RemainingSteps.value();
    if (steps != lastSteps_) {
        lastSteps_ = steps;
        lastStepFrame_ = frames_;
        failed_.clear();
    }
    if (!config_.watchOutcome) return;
    if (running && gm.IsPass()) {
        final_ = snapshot();
        final_.won = true;
        return end();
    }
    const bool spent = steps <= 0 && frames_ - lastStepFrame_ >= kLandingFrames;
    // The planning bot also taps the props lying on the board, so a board of props alone is not stuck for it.
    const bool stuck = steps > 0 && openFrames_ == kSettleFrames + kStuckFrames && !planTap(world_, gm) &&
                       (!planner_ || propTaps(world_, gm).empty());
    if (spent || stuck) {
        final_ = snapshot();
        final_.lost = true;
        end();
    }
}

void LevelPlay::autoplay(GameManager& gm) {
    if (!started_ || restFrames_ < kSettleFrames || gm.RemainingSteps.value() <= 0) return;
    if (frames_ - botTapFrame_ < kRetryFrames) return;
    if (const std::optional<Vec2> ui = popUpButton(world_)) {
        inject(toWorld(world_, *ui));
        botTapFrame_ = frames_ + 1;
        botTapPiece_ = nullptr;
        return;
    }
    if (botTapPiece_ && gm.RemainingSteps.value() == botTapSteps_) failed_.push_back(botTapPiece_);
    botTapPiece_ = nullptr;
    const std::optional<PlanCandidate> tap = chooseTap(gm);
    if (!tap) return;
    inject(tap->world);
    botTapFrame_ = frames_ + 1;
    botTapSteps_ = gm.RemainingSteps.value();
    botTapPiece_ = tap->piece;
}

std::optional<PlanCandidate> LevelPlay::chooseTap(GameManager& gm) {
    if (planner_) return planner_->decide(world_, gm, failed_, *this);
    const std::optional<TapPlan> plan = planTap(world_, gm, failed_);
    if (!plan) return std::nullopt;
    return PlanCandidate{plan->world, plan->piece.get(), plan->piece.get()};
}

void LevelPlay::injectDueTaps() {
    while (nextTap_ < config_.taps.size() && config_.taps[nextTap_].frame <= frames_ + 1) {
        const RecordedTap& t = config_.taps[nextTap_++];
        if (t.frame == frames_ + 1) inject(t.world);
    }
}

void LevelPlay::inject(Vec2 world) {
    Input& in = world_.service<Input>();
    const Vec2 screen = toScreen(world_, world);
    in.injectPointerDown(screen);
    in.injectPointerUp(screen);
    injectedFor_ = frames_ + 1;
    injectedAt_ = world;
}

void LevelPlay::end() {
    ended_ = true;
    if (config_.onEnd) config_.onEnd();
}

PlayOutcome LevelPlay::snapshot() const {
    GameManager& gm = GameManager::Instance();
    PlayOutcome o;
    o.level = config_.level;
    o.seed = config_.seed;
    o.stepsBudget = budget_;
    o.loaded = started_;
    if (started_) {
        o.stepsUsed = std::max(0, budget_ - gm.RemainingSteps.value());
        o.score = gm.LevelScore.value();
        for (const auto& [key, left] : gm.nowConditionR) o.targetsLeft.emplace_back(key, left);
    }
    o.frames = frames_;
    return o;
}

PlayOutcome LevelPlay::outcome() const {
    return ended_ ? final_ : snapshot();
}

}  // namespace wex::app
