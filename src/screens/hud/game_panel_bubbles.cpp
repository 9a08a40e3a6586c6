// GamePanel's floating red-envelope bubbles and its daily sign-in shortcut. Three slots above the
// board each hold at most one bubble ("Prefabs/FloatHb"); a tapped bubble frees its slot at once
// and opens the two envelope pop-ups (built by the wallet, EnvelopeSourceLinks); opening the
// envelope pops the bubble and refills: its slot 60 s later while other bubbles remain, every slot
// again 0.5 / 1 / 1.5 s later when it was the last. From an eCPM of 100 on, three bubbles in ten
// carry a random multiplier. The sign-in button opens the sign-in panel; 3 s after the HUD first
// starts, the daily pop-ups are offered once (from unlocked level 6 on, unless a tutorial step
// shows). Bubbles and their timers belong to the panel: its Show() and Hide() leave them alone.
#include <fmt/format.h>

#include <cmath>

#include "foundation/config/config_mgr.h"
#include "foundation/core/xdebug.h"
#include "gameplay/level/not_built.h"
#include "platform/assets/template_library.h"
#include "platform/core/random.h"
#include "platform/time/timer_service.h"
#include "platform/tween/ease.h"
#include "platform/tween/tweens.h"
#include "screens/hud/envelope_source_links.h"
#include "screens/hud/game_panel.h"
#include "screens/hud/hud_sign_links.h"
#include "screens/main/main_panel.h"

namespace tween = wex::tween;

namespace {

void setText(wex::Transform* t, const std::string& s) {
    if (auto* text = t ? t->GetComponent<wex::Text>() : nullptr) text->setText(s);
}

// The badge number: the row's MAX as the shortest decimal ("3", "1.5").
std::string multipleText(float max) {
    return fmt::format("{}倍", max);
}

// The hover's height at time t of its 1.5 s loop: a rise of 25 over the first second and a fall of
// 25 over the second from 0.5 s, each with the default ease, added up.
float hoverOffset(float t) {
    auto leg = [](float from, float s) {
        const float u = std::clamp(s - from, 0.0f, 1.0f);
        return wex::evaluateEase(wex::kDefaultEase, u);
    };
    return GamePanel::kHoverRise * (leg(0.0f, t) - leg(0.5f, t));
}

}  // namespace

void GamePanel::StartBubblesAndSign() {
    wex::Ref<GamePanel> self(this);
    wex::timers(world()).after(
        kDailyShowDelay,
        [self] {
            if (self) self->DailyShow();
        },
        self);
    mFloatHbList.assign(kBubbleSlots, 0);
    RefillAllBubbles();
    if (wex::Button* b = signBtn.get()) b->onClick().addListener([] {
            if (HudSignLinks::openSignPanel)
                HudSignLinks::openSignPanel();
            else
                wex::linkNotInstalled("HudSignLinks.openSignPanel (SignPanel, from the HUD)");
        });
}

void GamePanel::DailyShow() {
    if (!level.UnlockLevel || level.UnlockLevel() <= kDailyShowAfterLevel) return;
    if (HudSignLinks::isShowGuide) {
        if (HudSignLinks::isShowGuide()) return;
    } else {
        wex::linkNotInstalled("HudSignLinks.isShowGuide (GuideMgr.IsShowGuide, before the daily pop-ups)");
    }
    wex::timers(world()).after(0, [] {
        if (MainPanelLinks::dailyShowSignPanel)
            MainPanelLinks::dailyShowSignPanel();
        else
            wex::linkNotInstalled("MainPanelLinks.dailyShowSignPanel (ShowDailyInfoDataControl.DailyShowSignPanel)");
    });
}

void GamePanel::RefillAllBubbles() {
    wex::Ref<GamePanel> self(this);
    for (int i = 0; i < kBubbleSlots; ++i)
        wex::timers(world()).after(
            kFirstBubbleDelay + kBubbleStagger * i,
            [self, i] {
                if (self) self->AddFloatHb(i);
            },
            self);
}

void GamePanel::AddFloatHb(int index) {
    if (index < 0 || index >= static_cast<int>(mFloatHbList.size())) return;
    if (mFloatHbList[static_cast<std::size_t>(index)] == 1) return;
    wex::Transform* parent = floatParent.get();
    if (!parent) return;
    mFloatHbList[static_cast<std::size_t>(index)] = 1;
    wex::GameObject* made = world().service<wex::TemplateLibrary>().instantiate(kFloatHbTemplate, &parent->gameObject());
    if (!made) return;
    wex::Transform& bubble = made->transform();
    bubble.setLocalPosition(wex::Vec3{kBubbleSpacing * static_cast<float>(index) - kBubbleSpacing, kBubbleY, 0});
    ConfigMgr& config = ConfigMgr::Instance();
    XDebug::Log(fmt::format("ConfigMgr.Instance.ecpm:  {}", config.ecpm));
    std::shared_ptr<const wex::HBMultiple> multiple;
    if (config.ecpm >= kMultipleFromEcpm && world().service<wex::Random>().Range(0, 100) < kMultiplePercent)
        multiple = config.ReturnHBMult();
    if (wex::Transform* frame = bubble.find("frame")) {
        frame->gameObject().SetActive(multiple != nullptr);
        if (multiple) setText(frame->find("multiple"), multipleText(multiple->MAX()));
    }
    wex::Ref<GamePanel> self(this);
    wex::Ref<wex::Transform> bubbleRef(&bubble);
    if (auto* button = made->GetComponent<wex::Button>())
        button->onClick().addListener([self, bubbleRef, index, multiple] {
            GamePanel* p = self.get();
            if (!p || !bubbleRef) return;
            if (index < static_cast<int>(p->mFloatHbList.size())) p->mFloatHbList[static_cast<std::size_t>(index)] = 0;
            p->ClickBubbleHb(*bubbleRef.get(), index, multiple);
        });
    HoverBubble(bubble);
}

void GamePanel::HoverBubble(wex::Transform& bubble) {
    bubble.setLocalScale(0.0f);
    wex::Ref<wex::Transform> ref(&bubble);
    const float baseY = bubble.localPosition().y;
    auto hover = std::make_shared<float>(0.0f);
    tween::sequence(world())
        .append(tween::scale(bubble, 1.1f, 0.25f))
        .append(tween::scale(bubble, 1.0f, 0.15f))
        .appendCallback([ref, baseY, hover] {
            wex::Transform* t = ref.get();
            if (!t) return;
            tween::to(
                t->world(), [hover] { return *hover; },
                [ref, baseY, hover](float s) {
                    *hover = s;
                    if (wex::Transform* b = ref.get()) {
                        const wex::Vec3 p = b->localPosition();
                        b->setLocalPosition(wex::Vec3{p.x, baseY + hoverOffset(s), p.z});
                    }
                },
                kHoverLoop, kHoverLoop)
                .setEase(wex::Ease::Linear)
                .setLoops(-1)
                .setTarget(*t);
        })
        .setTarget(bubble);
}

void GamePanel::ClickBubbleHb(wex::Transform& bubble, int index, std::shared_ptr<const wex::HBMultiple> multiple) {
    if (!EnvelopeSourceLinks::openBubbleEnvelope) {
        wex::linkNotInstalled("EnvelopeSourceLinks.openBubbleEnvelope (the bubble's envelope)");
        return;
    }
    wex::Ref<GamePanel> self(this);
    wex::Ref<wex::Transform> bubbleRef(&bubble);
    EnvelopeSourceLinks::openBubbleEnvelope(std::move(multiple), [self, bubbleRef, index] {
        if (wex::Transform* b = bubbleRef.get()) {
            tween::killTweensOf(*b);
            tween::sequence(b->world())
                .append(tween::scale(*b, 1.1f, 0.15f))
                .append(tween::scale(*b, 0.0f, 0.25f))
                .appendCallback([bubbleRef] {
                    if (wex::Transform* gone = bubbleRef.get()) wex::destroy(&gone->gameObject());
                })
                .setTarget(*b);
        }
        GamePanel* p = self.get();
        if (!p) return;
        const bool anyLeft = std::find(p->mFloatHbList.begin(), p->mFloatHbList.end(), 1) != p->mFloatHbList.end();
        if (!anyLeft) {
            p->RefillAllBubbles();
            return;
        }
        wex::timers(p->world()).after(
            kBubbleRefill,
            [self, index] {
                if (self) self->AddFloatHb(index);
            },
            self);
    });
}
