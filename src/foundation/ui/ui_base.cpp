/*
 * Shows and hides a panel through its opacity group, with one tween for the fade and one timer for
 * the late deactivation. Both showing and hiding first stop whatever the opposite call left
 * running, so the last call decides the panel's state.
 */
#include "foundation/ui/ui_base.h"

#include "foundation/audio/audio_mgr.h"
#include "platform/tween/tweens.h"

namespace {

wex::Animator* animatorOnChild(wex::GameObject& go, int index) {
    if (go.childCount() <= index) return nullptr;
    return go.child(index)->GetComponent<wex::Animator>();
}

}  // namespace

void UIBase::OnCreate() {
    canvasGroup = &gameObject().GetOrAddComponent<wex::CanvasGroup>();
    wex::Animator* anim = gameObject().childCount() >= 2 ? animatorOnChild(gameObject(), 1) : nullptr;
    if (!anim) anim = animatorOnChild(gameObject(), 0);
    pageAnim = anim;
}

wex::CanvasGroup& UIBase::group() {
    if (!canvasGroup) canvasGroup = &gameObject().GetOrAddComponent<wex::CanvasGroup>();
    return *canvasGroup.get();
}

void UIBase::cancelPendingHide() {
    hideTimer_.cancel();
}

void UIBase::Show() {
    cancelPendingHide();
    // Comes before pageAnim is read: a panel that starts inactive gets its animator in OnCreate,
    // when it wakes.
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    wex::CanvasGroup& g = group();
    showFade_.kill();
    showFade_ = wex::tween::canvasAlpha(g, 1.0f, kFadeSeconds);
    g.setInteractable(true);
    g.setBlocksRaycasts(true);
    if (wex::Animator* anim = pageAnim.get()) {
        anim->play("Open");
        AudioMgr::Instance().PlaySFX("弹出弹窗");
    }
}

void UIBase::Show(const std::any&) {
    cancelPendingHide();
    // A fade left running would overwrite the alpha set below.
    showFade_.kill();
    wex::CanvasGroup& g = group();
    g.setAlpha(1);
    g.setInteractable(true);
    g.setBlocksRaycasts(true);
}

void UIBase::Hide() {
    showFade_.kill();
    wex::CanvasGroup& g = group();
    g.setAlpha(0);
    g.setInteractable(false);
    g.setBlocksRaycasts(false);
    if (wex::Animator* anim = pageAnim.get()) anim->play("Close");
    // A repeated Hide restarts the delay: calls at 0 and 0.1 s deactivate the panel at 0.3 s.
    hideTimer_.cancel();
    wex::Ref<wex::GameObject> self(&gameObject());
    hideTimer_ = wex::timers(world()).after(
        kDeactivateDelay,
        [self] {
            if (auto* go = self.get()) go->SetActive(false);
        },
        self);
}
