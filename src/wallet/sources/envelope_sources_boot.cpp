/*
 * Supplies the envelope sources of the screens and the envelope opened from a bubble, and hands
 * both out as links, since the functions themselves are private to this translation unit. The
 * install step registers the template components and then sets the links. A screen's sources are
 * created on the first request and found again by name on later ones. A bubble's envelope goes
 * through two steps: its amount is fixed before the first pop-up is answered and carried by value
 * to the second.
 */
#include "wallet/sources/envelope_sources_boot.h"

#include <fmt/format.h>

#include <cmath>
#include <string>
#include <utility>

#include "bridge/umeng_dis_mgr.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/on_line_cut_time_control.h"
#include "platform/assets/component_registry.h"
#include "platform/assets/template_library.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/time/timer_service.h"
#include "screens/hud/envelope_source_links.h"
#include "screens/popups/topup_links.h"
#include "wallet/core/red_withdraw_data.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/fly/flyer_place.h"
#include "wallet/sources/limit_get_script.h"
#include "wallet/sources/magic_fly.h"
#include "wallet/sources/q_ipao_hb.h"
#include "wallet/sources/source_envelope.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

constexpr const char* kSourcesName = "EnvelopeSources";

// The template of each screen's sources: the HUD carries the flying envelope; the main screen
// also a bubble and the online-timer icon.
std::string templateFor(const std::string& where) {
    // Any name other than "Main" gets the template with the flying envelope alone.
    return where == "Main" ? "Prefabs/UI/MainEnvelopes" : "Prefabs/UI/MagicFly";
}

// Returns null when the template cannot be made or holds no MagicFly, so callers must check the
// result.
FlyingEnvelope* sourcesOn(wex::Transform& screen, const std::string& where) {
    wex::Transform* sources = screen.find(kSourcesName);
    if (!sources) {
        wex::GameObject* made =
            screen.world().service<wex::TemplateLibrary>().instantiate(templateFor(where), &screen.gameObject());
        if (!made) return nullptr;
        // The find above looks for exactly this name; without the rename each call would add
        // another copy to the screen.
        made->setName(kSourcesName);
        sources = &made->transform();
    }
    return sources->gameObject().GetComponentInChildren<MagicFly>(true);
}

// The HUD bubble's envelope. With a multiplier row the step-1 pop-up shows the range of that row
// over one envelope, and the envelope pays a random whole amount within it; the tier share stays
// that of one plain envelope.
void openBubbleEnvelope(std::shared_ptr<const wex::HBMultiple> multiple, std::function<void()> opened) {
    UmengDisMgr::Instance().CountOnNumber(std::string("bubble_hb_show"));
    OpenRedPopup3& first = UIManager::Instance().ShowPopUp<OpenRedPopup3>();
    wex::log::info("/////{}", multiple ? fmt::format("{}~{}", multiple->MIN(), multiple->MAX()) : std::string{});
    // Taken once, so the pop-up, the tier share and the final amount all start from the same base.
    const int base = RedWithdrawData::Instance().GetRedIcon();
    const float share = source_envelope::ShareOfTier(base);
    int amount = base;
    if (multiple) {
        first.mulit = multiple;
        const float factor = first.world().service<wex::Random>().Range(multiple->MIN(), multiple->MAX());
        // The product is rounded down to a whole amount: base 30 with a factor of 1.25 gives 37.5
        // and pays 37. Without a row the amount stays equal to the base.
        amount = static_cast<int>(std::floor(factor * static_cast<float>(base)));
    }
    first.OnOpen(
        "bubble_hb_video", base,
        [opened = std::move(opened), amount, share] {
            // `opened` may be empty, hence the test. It runs before the second step is scheduled.
            if (opened) opened();
            // The second step is left to the timer service instead of running inside the first
            // pop-up's callback. Amount and share are captured by value because the callback's own
            // captures may be gone by then.
            wex::timers().after(0, [amount, share] {
                UmengDisMgr::Instance().CountOnNumber(std::string("bubble_hb_show"));
                source_envelope::Step2(amount, "bubble_hb_video",
                                       [] { wex::OnLineCutTimeControl::Instance().ToBackTime(); }, nullptr, share);
            });
        },
        [] {}, 0);
}

}  // namespace

void InstallEnvelopeSources() {
    // The addIfMissing form leaves an existing registration of the same component in place, so
    // these calls do not replace one made earlier.
    ComponentRegistry::addIfMissing<MagicFly>([](MagicFly& m, const FieldReader& f) {
        f.read("flyParent", m.flyParent);
        f.read("Magic", m.Magic);
        f.read("selfBtn", m.selfBtn);
        f.read("Delay", m.Delay);
        f.read("defaultVct", m.defaultVct);
    });
    ComponentRegistry::addIfMissing<QIpaoHb>([](QIpaoHb& b, const FieldReader& f) { f.read("mBtn", b.mBtn); });
    ComponentRegistry::addIfMissing<QIpaoHbControl>([](QIpaoHbControl& c, const FieldReader& f) { f.read("hbList", c.hbList); });
    ComponentRegistry::addIfMissing<LimitGetScript>([](LimitGetScript& l, const FieldReader& f) {
        f.read("lTF", l.lTF);
        f.read("limitBt", l.limitBt);
    });

    // If no flyer can be obtained nothing is played and `each` is not called, so a caller should
    // not depend on it for work that must happen.
    TopUpLinks::loveFly = [](int m, wex::Vec3 from, wex::Vec3 to, std::function<void()> each) {
        if (LoveFly* fly = EnsureFlyer<LoveFly>()) fly->Play(m, from, to, std::move(each));
    };
    // From here on other code can reach the two functions above, which have no other way out of
    // the unnamed namespace.
    EnvelopeSourceLinks::sourcesOn = sourcesOn;
    EnvelopeSourceLinks::openBubbleEnvelope = openBubbleEnvelope;
}
