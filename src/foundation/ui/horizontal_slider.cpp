/*
 * Runs a carousel in which slots scroll with the content and separate visuals copy their
 * positions. Each frame Update picks the slot nearest to the mark, lets the visuals follow, and
 * snaps the content once the pointer is up and the scroll has slowed down. mShowingRect links the
 * steps: checkNearest or a tap sets it, follow enlarges its card and snap centres on it. A tap
 * turns IsAutoCheck off, so that the nearest check doesn't override the choice before the snap.
 */
#include "foundation/ui/horizontal_slider.h"

#include <cmath>
#include <limits>

#include "foundation/ui/ui_extension.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {

float distance2D(wex::Vec2 a, wex::Vec3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void HorizontalSlider::Awake() {
    // A copy for checkNearest to reorder. mRecttrans must keep its layout order, because snap and
    // SetShowDays use its indices.
    mList_allItem = mRecttrans;
    mdic.clear();
    // With 5 slots and 3 items, the last two slots get an empty visual, which follow skips.
    for (std::size_t i = 0; i < mRecttrans.size(); ++i)
        mdic.emplace_back(mRecttrans[i], i < mItems.size() ? mItems[i] : wex::Ref<wex::Transform>{});
    scaleTweens_.assign(mdic.size(), ScaleTween{});
    for (auto& ref : mRecttrans) {
        wex::RectTransform* slot = ref.get();
        if (!slot) continue;
        if (auto* img = slot->GetComponent<wex::Image>(); img && !img->enabled()) {
            // An invisible tap target.
            img->setEnabled(true);
            img->setColor(mHideColor);
        }
        UIExtension::GetButton(*slot).onClick().addListener([owner = wex::Ref<HorizontalSlider>(this), ref] {
            if (HorizontalSlider* me = owner.get()) {
                me->IsAutoCheck = false;
                me->mShowingRect = ref;
            }
        });
    }
}

void HorizontalSlider::Update() {
    wex::Input& input = world().service<wex::Input>();
    // Release is tested before press, so a frame with both counts as pressed and doesn't snap.
    if (input.pointerReleased()) IsMouseUp = true;
    if (input.pointerPressed()) IsMouseUp = false;
    if (IsAutoCheck) checkNearest();
    follow();
    wex::ScrollRect* scroll = mScrollRect.get();
    float speed = scroll ? std::fabs(scroll->velocity().x) : 0;
    if (IsMouseUp && speed < kSnapSpeed) {
        // Both flags change before the snap, so one release gives one snap and the nearest check
        // resumes next frame.
        IsAutoCheck = true;
        IsMouseUp = false;
        snap();
    }
}

void HorizontalSlider::checkNearest() {
    wex::Transform* mark = ShowPos.get();
    if (!mark || mList_allItem.empty()) return;
    wex::Vec3 c = mark->position();
    mCenterPos = {c.x, c.y};
    auto far = [&](const wex::Ref<wex::RectTransform>& r) {
        // An empty reference counts as infinitely far and sinks to the end of the list.
        return r ? distance2D(mCenterPos, r->position()) : std::numeric_limits<float>::infinity();
    };
    // Swaps neighbours only when the first is strictly farther, so ties keep their order.
    for (std::size_t pass = 0; pass + 1 < mList_allItem.size(); ++pass)
        for (std::size_t j = 0; j + 1 < mList_allItem.size() - pass; ++j)
            if (far(mList_allItem[j]) > far(mList_allItem[j + 1])) std::swap(mList_allItem[j], mList_allItem[j + 1]);
    mShowingRect = mList_allItem.front();
}

void HorizontalSlider::follow() {
    int slots = static_cast<int>(mRecttrans.size());
    for (std::size_t i = 0; i < mdic.size(); ++i) {
        wex::RectTransform* slot = mdic[i].first.get();
        wex::Transform* visual = mdic[i].second.get();
        if (!slot || !visual) continue;
        visual->setPosition(slot->position());
        wex::GameObject* cover = visual->gameObject().child(kCoverChild);
        if (slot == mShowingRect.get()) {
            visual->setAsLastSibling();
            scaleTo(i, *visual, {1, 1, 1});
            UIExtension::HideCanvasGroup(cover);
        } else if (visual->localScale().x > 0) {
            // One place below the last: with 5 slots this is index 3, while the showing card takes
            // the last place.
            visual->setSiblingIndex(slots - 2);
            scaleTo(i, *visual, mHideScale);
            UIExtension::ShowCanvasGroup(cover);
        } else {
            // A visual scaled to 0 is kept hidden at the back and gets no tween.
            visual->setAsFirstSibling();
        }
    }
}

void HorizontalSlider::scaleTo(std::size_t i, wex::Transform& visual, wex::Vec3 to) {
    // A tween made now first moves next frame, so restarting it every frame would never move the
    // card: it is restarted only when its goal changes, and otherwise left to converge.
    ScaleTween& st = scaleTweens_[i];
    if (st.tween.isActive() && st.to == to) return;
    // Already at its goal and at rest, so no new tween is made.
    if (!st.tween.isActive() && visual.localScale() == to) return;
    st.tween.kill();
    st.tween = wex::tween::scale(visual, to, kScaleSeconds);
    st.to = to;
}

wex::Transform* HorizontalSlider::visualOf(const wex::RectTransform* slot) const {
    for (auto& [s, v] : mdic)
        if (s.get() == slot) return v.get();
    return nullptr;
}

void HorizontalSlider::snap() {
    wex::RectTransform* showing = mShowingRect.get();
    wex::RectTransform* content = Content.get();
    if (!content) return;
    // Without a showing slot both the index and the width stay 0, and the content returns to x 0.
    int a = 0;
    for (std::size_t i = 0; i < mRecttrans.size(); ++i)
        if (showing && mRecttrans[i].get() == showing) a = static_cast<int>(i);
    float w = showing ? showing->sizeDelta().x : 0;
    // Keeps the scroll's own motion from working against the tween; completion turns it on again.
    if (auto* scroll = mScrollRect.get()) scroll->setInertia(false);
    snap_.kill();
    // The third card (index 2) at a width of 300 gives x -600. This counts on slots of equal width
    // without gaps.
    snap_ = wex::tween::anchorPos(*content, {-(w * static_cast<float>(a)), content->anchoredPosition().y}, kSnapSeconds)
                .setEase(wex::Ease::OutBack)
                .onComplete([owner = wex::Ref<HorizontalSlider>(this)] {
                    HorizontalSlider* me = owner.get();
                    if (!me) return;
                    if (auto* scroll = me->mScrollRect.get()) scroll->setInertia(true);
                    if (!me->NowShowItem) return;
                    // Looks the slot up again, since mShowingRect may have changed while the
                    // content moved.
                    if (wex::Transform* v = me->visualOf(me->mShowingRect.get())) me->NowShowItem(*v);
                });
}

void HorizontalSlider::SetShowDays(int value) {
    // Cards count from 1, so 3 means mRecttrans[2]; 0 and values above the slot count throw.
    if (value < 1 || value > static_cast<int>(mRecttrans.size()))
        throw wex::GameError("card " + std::to_string(value) + " is not on the carousel");
    // Acts as a release, so a later Update snaps once the scroll is slow enough. The invoked click
    // then chooses the card the way a tap does.
    IsMouseUp = true;
    wex::RectTransform* slot = mRecttrans[static_cast<std::size_t>(value - 1)].get();
    if (slot) UIExtension::GetButton(*slot).onClick().invoke();
}
