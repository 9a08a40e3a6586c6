/*
 * Recycles a fixed set of child lines as a ring, so scrolling creates and destroys no line.
 * Enabling fills and styles the lines and starts a repeating timer; each tick reads the sibling
 * order afresh, tweens every line one place on and puts the top line last when its move completes.
 * That sibling order is the state the ticks share: it decides which line leaves and which is
 * highlighted.
 */
#include "wallet/banner/roll_info.h"

#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_extension.h"
#include "platform/core/format.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "wallet/banner/withdraw_suc_manger.h"

int RollInfo::RandomDay() { return world().service<wex::Random>().Range(10, 20); }

std::string RollInfo::InventedText() {
    std::string name = WithdrawSucManger::Instance().RandomName();
    int days = RandomDay();
    // Only the first entry of mJinE is used; an empty list gives 0 instead of reading past its
    // end.
    float amount = mJinE.empty() ? 0.0f : mJinE.front();
    return name + "玩游戏<color=#ff6735>" + std::to_string(days) + "天</color>已提现<color=#ff6735>" +
           wex::defaultText(amount) + "元</color>";
}

wex::Text* RollInfo::textOf(wex::Transform& line) {
    // For a line without a second child the callers skip text and color, but the line still scales
    // and moves.
    if (line.childCount() < 2) return nullptr;
    return line.child(1)->gameObject().GetComponent<wex::Text>();
}

void RollInfo::paint(wex::Transform& line, bool highlighted, bool tweenScale) {
    if (auto* t = textOf(line)) t->setColor(highlighted ? ShowColor : DefaultColor);
    wex::Vec3 s = highlighted ? CenterScale : TopScale;
    if (tweenScale)
        wex::tween::scale(line, s, MoveTime);
    else
        line.setLocalScale(s);
}

void RollInfo::OnEnable() {
    // Stops the timer of an earlier enable, so two timers cannot scroll the same lines.
    mdispos.cancel();
    XDebug::Log("刚进入跑马灯————");
    wex::Transform& self = transform();
    int n = self.childCount();
    for (int i = 0; i < n; ++i) {
        wex::Transform& line = *self.child(i);
        if (auto* t = textOf(line)) t->setText(InventedText());
        // With 5 lines, index 3 starts highlighted; with a single line none does.
        paint(line, i == n - 2, false);
    }
    mdispos = world().service<wex::TimerService>().every(LoopTimeDistance, [this] { tick(); }, wex::Lifeline(this));
}

void RollInfo::OnDisable() { mdispos.cancel(); }

void RollInfo::tick() {
    wex::Transform& self = transform();
    int n = self.childCount();
    if (n == 0) return;
    // All places are copied before the first tween starts, so the targets are the resting places
    // and not positions already in motion.
    std::vector<wex::Transform*> lines;
    std::vector<wex::Vec2> places;
    for (int i = 0; i < n; ++i) {
        lines.push_back(self.child(i));
        auto* rt = lines.back()->gameObject().rectTransform();
        places.push_back(rt ? rt->anchoredPosition() : wex::Vec2{});
    }
    for (int i = 0; i < n; ++i) {
        wex::Transform& line = *lines[static_cast<std::size_t>(i)];
        auto* rt = line.gameObject().rectTransform();
        if (!rt) continue;
        if (i == 0) {
            UIExtension::HideCanvasGroup(&line);
            if (auto* t = textOf(line)) t->setText(InventedText());
            // The line may be destroyed during the move, so the callback holds a reference it can
            // test instead of a plain pointer.
            wex::Ref<wex::Transform> moved(&line);
            wex::tween::anchorPos(*rt, places.back(), MoveTime).setEase(wex::Ease::Linear).onComplete([moved] {
                if (wex::Transform* m = moved.get()) {
                    // An index far above the number of lines, to land last. The next tick relies
                    // on this new order, so MoveTime has to stay below LoopTimeDistance; the
                    // defaults leave 1 s between them.
                    m->setSiblingIndex(1 << 30);
                    UIExtension::ShowCanvasGroup(m);
                }
            });
        } else {
            wex::tween::anchorPos(*rt, places[static_cast<std::size_t>(i - 1)], MoveTime).setEase(wex::Ease::Linear);
            paint(line, i == n - 1, true);
        }
    }
}
