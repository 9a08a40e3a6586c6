/*
 * Clicks, presses and releases each start a timed effect on the button. Press and release share
 * one tween slot for the scale, so the later one takes over from the earlier, while a click
 * switches the image's raycast target off and a timer switches it back on.
 */
#include "foundation/ui/i_button.h"

#include "foundation/audio/audio_mgr.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"

IButton::IButton() {
    // Added at construction so it runs ahead of every listener added once the object exists.
    onClick().addListener([this] { onOwnClick(); });
}

void IButton::onOwnClick() {
    AudioMgr::Instance().PlaySFX("onClick");
    wex::Image* img = GetComponent<wex::Image>();
    if (!img) return;
    img->setRaycastTarget(false);
    // Without this, the timer of an earlier click could wake the image before this click's delay
    // is over.
    wake_.cancel();
    wex::Ref<wex::Image> handle(img);
    wake_ = wex::timers(world()).after(
        kDeafSeconds,
        [handle] {
            if (auto* i = handle.get()) i->setRaycastTarget(true);
        },
        handle);
}

void IButton::onPointerDown(const wex::PointerEventData& e) {
    wex::Button::onPointerDown(e);
    press_.kill();
    press_ = wex::tween::scale(transform(), 0.8f, 0.1f);
}

void IButton::onPointerUp(const wex::PointerEventData& e) {
    wex::Button::onPointerUp(e);
    // A press tween still running would write the same scale as the bounce.
    press_.kill();
    press_ = wex::tween::sequence(world())
                 .append(wex::tween::scale(transform(), 1.1f, 0.1f).setEase(wex::Ease::Linear))
                 .append(wex::tween::scale(transform(), 0.9f, 0.1f).setEase(wex::Ease::Linear))
                 .append(wex::tween::scale(transform(), 1.0f, 0.05f).setEase(wex::Ease::Linear));
}
