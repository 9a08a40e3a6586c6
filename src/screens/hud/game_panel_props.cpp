// GamePanel's three in-level props: +10 steps acts at once; the meteor strike and the colour sort
// are armed first (the direction panel slides in where the top bar was and a full-screen mask
// waits for the aiming tap) and fired by that tap. A prop with a count of 0 leads to the purchase
// pop-up. Counts live in the progress record, which this panel lowers and its callers save.
#include <fmt/format.h>

#include "bridge/umeng_dis_mgr.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/ui_manager.h"
#include "foundation/ui/ui_root.h"
#include "gameplay/camera/camera_manager.h"
#include "gameplay/effects/dynamic_mgr.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/props/prop_manger.h"
#include "platform/camera/camera.h"
#include "platform/input/input.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tweens.h"
#include "screens/hud/game_panel.h"
#include "screens/popups/buy_pop.h"

namespace tween = wex::tween;

namespace {

// Returns a reference to the shared record, so the decrements below change the real counts.
wex::GameData& progress() {
    return wex::DataManager::Instance().data;
}

// This is the UI root's input mask, separate from maskBtn, which waits for the aiming tap. Every
// path that shows it has to reach a matching hide, or the screen stays blocked.
void showMask(bool on) {
    if (UIRoot* root = UIManager::Instance().root.get()) on ? root->ShowMask() : root->HideMask();
}

// A count below 0 (a damaged record) reads as none, as the buttons treat it.
std::string countText(int n) {
    // A count of 3 reads "3"; 0 and -1 both read "+", the sign that a tap opens the purchase
    // pop-up.
    return n <= 0 ? "+" : std::to_string(n);
}

// The level in play is the highest unlocked one: only then do prop uses count.
bool playingUnlocked() {
    return GamePanel::level.CurrentLevel && GamePanel::level.CurrentLevel() == progress().UnlockLevel;
}

}  // namespace

wex::Transform* GamePanel::propIcon(wex::Button* b) const {
    return b && b->transform().childCount() > 0 ? b->transform().child(0) : nullptr;
}

// A prop with no stock offers one for a video, showing the prop button's icon.
void GamePanel::OpenBuyPop(BuyType type, const char* video, wex::Button* button) {
    wex::Transform* icon = propIcon(button);
    const wex::Image* img = icon ? icon->GetComponent<wex::Image>() : nullptr;
    UIManager::Instance().Show<BuyPop>(UIType::PopUp, BuyData(type, BuyWay::Video, video, img ? img->sprite() : ""));
}

// Copies the three counts into their labels. It must be called after a count changes, because
// lowering the record does not touch the texts.
void GamePanel::RefreshBottomUI() {
    const wex::GameData& d = progress();
    if (auto* t = stepText.get()) t->setText(countText(d.addStepN));
    if (auto* t = bombText.get()) t->setText(countText(d.addBombN));
    if (auto* t = refreshText.get()) t->setText(countText(d.addRefreshN));
}

// Flies a copy of the button's icon to the step counter and pays out when it lands: the steps, the
// lowered stock and the sound all wait for that moment.
void GamePanel::AddStepUI() {
    if (progress().addStepN <= 0) {
        OpenBuyPop(BuyType::Step, "dj_bs_video", stepBtn.get());
        return;
    }
    // A prop that is armed is cancelled first, so its aiming tap does not stay pending under the
    // step animation.
    if (inputPos == 1 || inputPos == 2) ExitPropDir();
    TogglePropBubble();
    wex::Transform* icon = propIcon(stepBtn.get());
    wex::Text* steps = RemainingStepsText.get();
    // Leaves before the mask is up and before anything is spent.
    if (!icon || !steps) return;
    // The button's icon is hidden while its copy flies, and grows back to 1.5 after the landing.
    icon->setLocalScale(0.0f);
    showMask(true);
    const std::string sprite = icon->GetComponent<wex::Image>() ? icon->GetComponent<wex::Image>()->sprite() : "";
    wex::Ref<GamePanel> self(this);
    DynamicMgr::Instance().FlyImage(sprite, icon->position(), steps->transform().position(), transform(), [self] {
        GamePanel* p = self.get();
        if (!p) return;
        // The steps are added one at a time, kAddStepGap apart and the first without delay, so the
        // counter climbs visibly instead of jumping by kAddSteps.
        for (int i = 0; i < kAddSteps; ++i)
            wex::timers(p->world()).after(kAddStepGap * i, [] {
                if (auto* n = level.RemainingSteps ? level.RemainingSteps() : nullptr) n->set(n->value() + 1);
            });
        progress().addStepN -= 1;
        p->RefreshBottomUI();
        AudioMgr::Instance().PlaySFX("步数+5到达");
        if (wex::Text* at = p->RemainingStepsText.get())
            Pool::Instance().SpawnEffect(Pool::Effect_PoolName, "effect_bushu02", at->transform().position(), 1, 3);
        // Input returns when the icon has grown back. With no icon there is no tween to wait on,
        // so the mask is lifted directly.
        if (wex::Transform* grown = p->propIcon(p->stepBtn.get()))
            tween::scale(*grown, 1.5f, 0.5f).setEase(wex::Ease::InOutBack).onComplete([] { showMask(false); });
        else
            showMask(false);
    });
}

// Arms the meteor strike or, if it is already armed, cancels it. Nothing is spent here; the count
// falls only after FireMeteor. inputPos holds which prop is armed: 0 for none, 1 for the meteor, 2
// for the colour sort.
void GamePanel::LiuxingBombUI() {
    if (progress().addBombN <= 0) {
        OpenBuyPop(BuyType::Meteor, "dj_bz_video", bombBtn.get());
        return;
    }
    TogglePropBubble();
    wex::Button* mask = maskBtn.get();
    // The same button works as a toggle: a second tap while the aiming mask is up backs out at no
    // cost.
    if (inputPos == 1 && mask && mask->gameObject().activeSelf()) {
        ExitPropDir();
        return;
    }
    // If the colour sort was armed, this takes over from it; ShowPropDir then replaces the mask's
    // listener.
    inputPos = 1;
    TopExitAnim();
    if (wex::Button* b = bombBtn.get()) ShowChoosePropEffect(b->transform());
    wex::Transform* icon = propIcon(bombBtn.get());
    const wex::Image* img = icon ? icon->GetComponent<wex::Image>() : nullptr;
    wex::Ref<GamePanel> self(this);
    ShowPropDir("流星雨", "点击一个物体,召唤流星轰炸区域", img ? img->sprite() : "", [self] {
        if (GamePanel* p = self.get()) p->FireMeteor();
    });
}

void GamePanel::FireMeteor() {
    if (playingUnlocked())
        UmengDisMgr::Instance().CountOnNumber("dj_xx_use", std::to_string(progress().UnlockLevel));
    if (wex::Button* b = bombBtn.get()) ShowChoosePropEffect(b->transform());
    AudioMgr::Instance().PlaySFX("流行轰炸");
    showMask(true);
    XDebug::Log("流行轰炸");
    // The pointer is read at the tap and kept, since it may have moved by the time the blast
    // comes. The UI camera turns the point into the place of the effects, and the main camera
    // later turns the same point into a board position.
    const wex::Vec2 s = wex::Input::get().pointerPosition();
    wex::Vec3 p{s.x, s.y, 0};
    if (UIRoot* root = UIManager::Instance().root.get())
        if (wex::Camera* ui = root->uiCamera.get()) p = ui->screenToWorldPoint(wex::Vec3{s.x, s.y, 0});
    // Three strikes hit the same spot at 0, 0.2 and 0.4 s.
    for (int i = 0; i < 3; ++i)
        wex::timers(world()).after(0.2 * i, [p] {
            Pool::Instance().SpawnEffect(Pool::Effect_PoolName, "effect_liuxingxiaochu01", p, 1, 3);
        });
    // The aiming display closes at once, while the input mask stays up until the delayed blast has
    // been handled.
    ExitPropDir();
    wex::Ref<GamePanel> self(this);
    wex::timers(world()).after(kMeteorDelay, [self, s] {
        // The count and the blast do not depend on the panel; only the display steps below need it
        // to be alive.
        progress().addBombN -= 1;
        if (level.MeteorBombing) {
            wex::Vec2 at{};
            if (wex::Camera* cam = wex::Camera::main()) at = cam->screenToWorldPoint(wex::Vec3{s.x, s.y, 0}).xy();
            level.MeteorBombing(at);
        }
        if (GamePanel* p = self.get()) {
            p->ExitPropDir();
            p->RefreshBottomUI();
        }
        wex::PropManger::Instance().BeginOnCilck();
        showMask(false);
    });
}

// Follows the same arm, cancel and fire pattern as LiuxingBombUI, with inputPos 2.
void GamePanel::RefrehAllColor() {
    if (progress().addRefreshN <= 0) {
        OpenBuyPop(BuyType::Refresh, "dj_fl_video", refreshBtn.get());
        return;
    }
    TogglePropBubble();
    wex::Button* mask = maskBtn.get();
    if (inputPos == 2 && mask && mask->gameObject().activeSelf()) {
        ExitPropDir();
        return;
    }
    inputPos = 2;
    TopExitAnim();
    if (wex::Button* b = refreshBtn.get()) ShowChoosePropEffect(b->transform());
    wex::Transform* icon = propIcon(refreshBtn.get());
    const wex::Image* img = icon ? icon->GetComponent<wex::Image>() : nullptr;
    wex::Ref<GamePanel> self(this);
    ShowPropDir("一网打尽", "点击任意位置,将糖果按颜色分类", img ? img->sprite() : "", [self] {
        if (GamePanel* p = self.get()) p->FireColourSort();
    });
}

void GamePanel::FireColourSort() {
    if (playingUnlocked())
        UmengDisMgr::Instance().CountOnNumber("dj_fl_use", std::to_string(progress().UnlockLevel));
    AudioMgr::Instance().PlaySFX("道具分类");
    showMask(true);
    // The sort is paid for at the tap, but its label is refreshed only after kSortDelay, when the
    // direction panel closes as well.
    progress().addRefreshN -= 1;
    if (level.AdjacentPos) level.AdjacentPos(true);
    wex::Ref<GamePanel> self(this);
    wex::timers(world()).after(kSortDelay, [self] {
        showMask(false);
        if (GamePanel* p = self.get()) {
            p->ExitPropDir();
            p->RefreshBottomUI();
        }
    });
}

// Shows the aiming display and hands the action to the next tap on maskBtn. The direction panel
// slides to -topAnimPos.y, and ExitPropDir sends it back to topAnimPos.y: with 200, it moves to
// -200 and returns to 200.
void GamePanel::ShowPropDir(const std::string& PropName, const std::string& PropDir, const std::string& sprite,
                            std::function<void()> action) {
    wex::CameraManager::Instance().ShowPropMask();
    wex::Button* mask = maskBtn.get();
    // The previous aiming tap left the mask disarmed, so it has to be armed again for each use.
    if (mask) mask->setInteractable(true);
    if (wex::RectTransform* dir = propDirTran.get()) {
        if (dir->childCount() > 0 && dir->child(0)->childCount() > 0)
            if (auto* icon = dir->child(0)->child(0)->GetComponent<wex::Image>()) {
                icon->setSprite(sprite);
                icon->setNativeSize();
            }
        if (wex::Transform* t = dir->find("title"))
            if (auto* text = t->GetComponent<wex::Text>()) text->setText(PropName);
        if (wex::Transform* t = dir->find("dir"))
            if (auto* text = t->GetComponent<wex::Text>()) text->setText(PropDir);
        tween::anchorPosY(*dir, -topAnimPos.y, animTime);
    }
    if (!mask) return;
    mask->gameObject().SetActive(true);
    // Removes the action of an earlier arming; otherwise switching from one prop to the other
    // would fire both with one tap.
    mask->onClick().removeAllListeners();
    wex::Ref<wex::Button> maskRef(mask);
    mask->onClick().addListener([maskRef, action = std::move(action)] {
        wex::Button* m = maskRef.get();
        // The first tap disarms the mask, so a quick second tap cannot fire the prop again.
        if (!m || !m->interactable()) return;
        m->setInteractable(false);
        if (action) action();
    });
}

// Ends aiming, whether by cancel or after firing. FireMeteor reaches it twice, which is fine for
// the effect, the mask and the direction panel because they are set to fixed states and not
// toggled.
void GamePanel::ExitPropDir() {
    if (wex::Transform* effect = choosePorpEffect.get()) effect->gameObject().SetActive(false);
    inputPos = 0;
    TopJoinAmin();
    if (wex::Button* mask = maskBtn.get()) mask->gameObject().SetActive(false);
    wex::CameraManager::Instance().HidePropMask();
    if (wex::RectTransform* dir = propDirTran.get()) tween::anchorPosY(*dir, topAnimPos.y, animTime);
}

void GamePanel::ShowChoosePropEffect(wex::Transform& parent) {
    wex::Transform* effect = choosePorpEffect.get();
    if (!effect) return;
    // One effect object serves both aimed props and moves to the button in use. Its local position
    // and scale are set after the change of parent, so it sits centred at the same local size
    // under either button.
    effect->setParent(&parent, false);
    effect->setLocalPosition(wex::Vec3{0, 0, 0});
    effect->setLocalScale(220.0f);
    effect->gameObject().SetActive(true);
}
