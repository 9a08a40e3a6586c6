#pragma once
// UIBase: the base of every screen and pop-up. A panel is a scene object with one UIBase
// component, an opacity group that shows and hides it, and an optional page animator.
//
// Overridable operations, each of which a panel normally extends by calling the base version:
//   OnCreate()     the creation hook, run when the panel object wakes (Awake): takes the opacity
//                  group (adding one) and the page animator (child 1, else child 0, if it has one);
//   Show()         activates the object, fades the group to alpha 1 in 0.2 s, makes it
//                  interactable and input-blocking at once, and with a page animator plays "Open"
//                  and the sound "弹出弹窗";
//   Show(data)     alpha 1 at once, interactable and input-blocking; no activation, animation or
//                  sound (panels that take data call Show() themselves);
//   Refresh()      nothing here; UIManager calls it after every show;
//   Hide()         alpha 0, inert at once, plays "Close", and deactivates the object 0.2 s later.
//
// A show always wins over an earlier hide: Show cancels the pending deactivation, so a panel
// shown again within 0.2 s of being hidden stays active; and Hide stops a running show fade, so
// the fade cannot bring a hidden panel back to full alpha.
#include <any>

#include "foundation/ui/get_ojbect_bace.h"
#include "foundation/ui/ui_type.h"
#include "platform/time/timer_service.h"
#include "platform/tween/tween.h"
#include "platform/ui/animator.h"
#include "platform/ui/canvas_group.h"

class UIBase : public GetOjbectBace {
public:
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr double kDeactivateDelay = 0.2;

    // The layer set on the template; read only by UIManager::Show<T>() and HideAllPopUp.
    UIType type = UIType::Normal;
    wex::Ref<wex::CanvasGroup> canvasGroup;
    wex::Ref<wex::Animator> pageAnim;

    virtual void OnCreate();
    virtual void Show();
    virtual void Show(const std::any& data);
    virtual void Refresh() {}
    virtual void Hide();

protected:
    void Awake() override { OnCreate(); }
    bool wantsUpdate() const override { return false; }
    // The opacity group, taken now if the creation hook has not run yet (an inactive panel).
    wex::CanvasGroup& group();

private:
    void cancelPendingHide();

    wex::Tween showFade_;
    wex::TimerHandle hideTimer_;
};
