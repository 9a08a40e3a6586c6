/*
 * Draws the progress toward the next star box from two live numbers, the star count and the
 * target. Start() wires the tap and subscribes to the star count, and each change then runs
 * Init(), which redraws the icon. oldTreasure links one redraw to the next, as the fill starts
 * from the count it holds.
 */
#include "screens/hud/treasure.h"

#include <algorithm>

#include <fmt/format.h>

#include "foundation/audio/audio_mgr.h"
#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_extension.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"

namespace tween = wex::tween;

namespace {

int starsNow() { return wex::GameManager::Instance().StarShineStarSub.value(); }
int targetNow() { return wex::DataManager::Instance().GetTargetBox(); }

}  // namespace

// With 2 stars of 3 the hint names 1 level left; at 3 of 3 it invites opening the box instead.
std::string Treasure::HintText(int stars, int target) {
    if (stars == target) return "点击【打开宝箱】可获得现金奖励！";
    return fmt::format("再过<color=#FF0E07><size=28>{}</size></color>关开宝箱，可获得<color=#FF0E07>现金奖励</color>！",
                       target - stars);
}

std::string Treasure::ToastText(int levelsLeft) {
    return fmt::format("再过{}关即可打开宝箱！", levelsLeft);
}

void Treasure::Start() {
    selfBtn = wex::Ref<wex::Button>(gameObject().GetComponent<wex::Button>());
    if (wex::Animator* a = animator.get()) a->setBool("canShake", false);
    if (wex::Button* b = selfBtn.get())
        b->onClick().addListener([] {
            AudioMgr::Instance().PlaySFX("onClick");
            ShowPublicTip::Instance().Show(ToastText(targetNow() - starsNow()));
        });
    // The handler holds a Ref and checks it, so a change arriving after the icon is gone does
    // nothing.
    wex::Ref<Treasure> self(this);
    starsSub_ = wex::GameManager::Instance().StarShineStarSub.subscribe(
        [self](const int&) {
            if (Treasure* t = self.get()) t->Init();
        },
        self);
    // Seeds the fill's starting point with the saved count, so the next refresh does not sweep up
    // from zero.
    oldTreasure = wex::DataManager::Instance().data.StarshineStar;
}

void Treasure::Init() {
    const int target = targetNow();
    const int stars = starsNow();
    if (wex::Text* t = Numtext.get()) t->setText(fmt::format("{}/{}", stars, target));
    wex::Text* tip = tipText.get();
    wex::Transform* bubble = tip ? tip->transform().parent() : nullptr;
    if (stars < kShakeFromStars) {
        UIExtension::HideCanvasGroup(bubble);
        if (wex::Animator* a = animator.get()) a->setBool("canShake", false);
        transform().setLocalRotation(0);
        if (wex::Transform* e = effectTran.get()) e->gameObject().SetActive(false);
    } else {
        if (wex::Animator* a = animator.get()) a->setBool("canShake", true);
        UIExtension::ShowCanvasGroup(bubble);
        // Whole-number division: 23 stars show 2 boxes.
        if (tip) tip->setText(fmt::format("剩余{}个", stars / kShakeFromStars));
        if (wex::Transform* e = effectTran.get()) e->gameObject().SetActive(true);
    }
    if (wex::Image* fill = pro.get(); fill && target > 0) {
        // A refresh restarts the catch-up from the count shown last, so two refreshes in a row
        // do not leave two tweens fighting over the fill.
        tween::killTweensOf(*fill);
        // Both ends are capped at a full bar, and the target check above prevents division by
        // zero. Going from 1 to 2 stars of 3, the fill starts at 0.33 and moves to 0.67.
        fill->setFillAmount(static_cast<float>(std::min(target, oldTreasure)) / static_cast<float>(target));
        tween::fill(*fill, static_cast<float>(std::min(stars, target)) / static_cast<float>(target), kFillSeconds)
            .setDelay(kFillDelay);
    }
    if (wex::Text* t = dirText.get()) t->setText(HintText(stars, target));
    // Stored last, because the fill above still needs the previous count.
    oldTreasure = stars;
}
