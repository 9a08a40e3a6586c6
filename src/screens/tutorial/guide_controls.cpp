/*
 * Puts lifted tutorial objects back where they came from and animates the pointing hand.
 * TeampControl pairs each object with a DefalutInfo snapshot, which has to be taken before the
 * object is moved, and its restores end in DefalutInfo::Recover. HanderControl runs two separate
 * tweens on the hand, a fade in fade_ and an endless pulse in seq: Show starts both, Hide fades
 * out and ends the pulse.
 */
#include "screens/tutorial/guide_controls.h"

#include "foundation/ui/ui_extension.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"

namespace tween = wex::tween;

DefalutInfo::DefalutInfo(wex::Transform& t)
    : Parent(t.parent()), pos(t.localPosition()), rotation(t.rotation()) {}

void DefalutInfo::Recover(wex::Transform& mtras) const {
    wex::Transform* parent = Parent.get();
    if (!parent) {
        wex::destroy(&mtras.gameObject());
        return;
    }
    // The parent comes first, because the saved position is relative to it; the saved rotation is
    // a world one and is applied last.
    mtras.setParent(parent, true);
    mtras.setLocalPosition(pos);
    mtras.setRotation(rotation);
}

void TeampControl::AddTemp(wex::Transform& temp) {
    for (const auto& [t, info] : mdic_tempParentInfo)
        if (t.get() == &temp) return;
    mdic_tempParentInfo.emplace_back(wex::Ref<wex::Transform>(&temp), DefalutInfo(temp));
}

void TeampControl::RecoverTemp(wex::Transform& temp) {
    for (auto it = mdic_tempParentInfo.begin(); it != mdic_tempParentInfo.end(); ++it) {
        if (it->first.get() != &temp) continue;
        // Copied out because the erase destroys the entry. The entry goes before Recover runs,
        // since Recover may destroy the object.
        const DefalutInfo info = it->second;
        mdic_tempParentInfo.erase(it);
        info.Recover(temp);
        return;
    }
}

void TeampControl::RecoverAllTemp() {
    // The list is emptied before the restores start, so they walk a local copy and not the member;
    // clear() gives the moved-from vector a definite state.
    auto lifted = std::move(mdic_tempParentInfo);
    mdic_tempParentInfo.clear();
    for (const auto& [t, info] : lifted)
        if (wex::Transform* obj = t.get()) info.Recover(*obj);
}

bool TeampControl::AnyOwnerGone() const {
    for (const auto& [t, info] : mdic_tempParentInfo) {
        if (!t) continue;
        const wex::Transform* parent = info.Parent.get();
        if (!parent || !parent->gameObject().activeInHierarchy()) return true;
    }
    return false;
}

HanderControl::HanderControl(wex::Transform& hander) : Hander(&hander), mDefalutScale(hander.localScale()) {
    UIExtension::GetCanvasGroup(hander).setAlpha(0);
    UIExtension::HideCanvasGroup(&hander);
}

void HanderControl::SetPos(wex::Vec3 pos) {
    if (wex::Transform* h = Hander.get()) h->setPosition(pos);
}

void HanderControl::fadeTo(float alpha) {
    wex::Transform* h = Hander.get();
    if (!h) return;
    // Without this, a Show soon after a Hide would leave two tweens driving the same alpha.
    fade_.kill();
    wex::CanvasGroup& group = UIExtension::GetCanvasGroup(*h);
    group.setInteractable(false);
    group.setBlocksRaycasts(false);  // the hand points; the tap belongs to what lies under it
    fade_ = tween::canvasAlpha(group, alpha, kFadeSeconds);
}

void HanderControl::Show() {
    fadeTo(1);
    ShowAni();
}

void HanderControl::Hide() {
    fadeTo(0);
    StopAni();
}

void HanderControl::ShowAni() {
    StopAni();
    wex::Transform* h = Hander.get();
    if (!h) return;
    seq = tween::sequence()
              .append(tween::scale(*h, mDefalutScale * kPulseScale, kPulseSeconds))
              .append(tween::scale(*h, mDefalutScale, kPulseSeconds))
              .setLoops(-1);
}

void HanderControl::StopAni() {
    seq.kill();
    // A pulse can be cut off halfway, so the scale is reset to keep the hand from staying
    // shrunken.
    if (wex::Transform* h = Hander.get()) h->setLocalScale(mDefalutScale);
}
