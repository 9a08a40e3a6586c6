/*
 * Tells ComponentRegistry how to fill components from the fields of a template. A reader receives
 * the new component and a FieldReader; it reads public members directly and goes through readInto
 * where the component offers only a setter. Engine types are added only if nobody has registered
 * them, the foundation's own types without that test. The key strings are the contract with the
 * templates: a member can be renamed freely, but a changed key no longer matches the templates
 * that use it.
 */
#include "foundation/ui/foundation_components.h"

#include <string>

#include "foundation/pool/game_pools.h"
#include "foundation/pool/play_effect.h"
#include "foundation/pool/pool.h"
#include "foundation/ui/demo_panel.h"
#include "foundation/ui/horizontal_slider.h"
#include "foundation/ui/decorations.h"
#include "foundation/ui/i_button.h"
#include "foundation/ui/show_fps.h"
#include "foundation/ui/slider_control.h"
#include "foundation/ui/ui_root.h"
#include "platform/assets/component_registry.h"
#include "platform/camera/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

// Reads a field through a setter, leaving the component's own default when the field is absent.
template <class V, class Set>
void readInto(const FieldReader& f, std::string_view key, Set set) {
    // A scratch value, passed on only when the key was found. Without that test a template with no
    // "alpha" would set a CanvasGroup to 0 and make it invisible.
    V v{};
    if (f.read(key, v)) set(v);
}

// The first registration wins: if the type name is known already, the reader given here is
// dropped. T has to be spelled out by the caller, because it can't be deduced from a lambda.
template <class T>
void addIfMissing(ComponentRegistry::Reader<T> reader) {
    if (!ComponentRegistry::has(T::kTypeName)) ComponentRegistry::add<T>(std::move(reader));
}

// Shared by the Image and Text readers. SpriteRenderer isn't read through here and fetches its own
// "color".
void readGraphic(wex::Graphic& g, const FieldReader& f) {
    readInto<wex::Color>(f, "color", [&](wex::Color c) { g.setColor(c); });
    readInto<bool>(f, "raycastTarget", [&](bool on) { g.setRaycastTarget(on); });
}

void registerEngineTypes() {
    // Gives the texts a template may use for the enum; the "imageType" field of Image is read
    // through this table, so "Filled" becomes Type::Filled.
    ComponentRegistry::addEnum<wex::Image::Type>({{"Simple", wex::Image::Type::Simple}, {"Filled", wex::Image::Type::Filled}});
    ComponentRegistry::addEnum<wex::Image::FillMethod>({{"Horizontal", wex::Image::FillMethod::Horizontal},
                                                       {"Vertical", wex::Image::FillMethod::Vertical},
                                                       {"Radial360", wex::Image::FillMethod::Radial360}});
    using A = wex::TextAnchor;
    // Three rows by three columns, nine names in all; a new anchor needs its entry here before a
    // template can use it.
    ComponentRegistry::addEnum<A>({{"UpperLeft", A::UpperLeft}, {"UpperCenter", A::UpperCenter},
                                   {"UpperRight", A::UpperRight}, {"MiddleLeft", A::MiddleLeft},
                                   {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
                                   {"LowerLeft", A::LowerLeft}, {"LowerCenter", A::LowerCenter},
                                   {"LowerRight", A::LowerRight}});
    // Describes one element of the "states" list, which lets the Animator reader below fetch the
    // whole vector in one read. The results of these reads are ignored, so a missing key isn't
    // reported.
    ComponentRegistry::addStruct<wex::AnimatorState>([](wex::AnimatorState& s, const FieldReader& f) {
        f.read("name", s.name);
        f.read("duration", s.duration);
        f.read("loop", s.loop);
        f.read("next", s.next);
    });

    // The inner lambdas here and below may capture by reference because readInto calls them before
    // it returns and doesn't keep them.
    addIfMissing<wex::Canvas>([](wex::Canvas& c, const FieldReader& f) {
        readInto<int>(f, "sortingOrder", [&](int o) { c.setSortingOrder(o); });
    });
    addIfMissing<wex::CanvasGroup>([](wex::CanvasGroup& g, const FieldReader& f) {
        readInto<float>(f, "alpha", [&](float a) { g.setAlpha(a); });
        readInto<bool>(f, "interactable", [&](bool on) { g.setInteractable(on); });
        readInto<bool>(f, "blocksRaycasts", [&](bool on) { g.setBlocksRaycasts(on); });
    });
    // Has no fields to fill; the empty reader only makes the type known by name.
    addIfMissing<wex::RectMask2D>({});
    addIfMissing<wex::Image>([](wex::Image& img, const FieldReader& f) {
        readGraphic(img, f);
        readInto<std::string>(f, "sprite", [&](const std::string& s) { img.setSprite(s); });
        readInto<wex::Image::Type>(f, "imageType", [&](wex::Image::Type t) { img.setType(t); });
        readInto<wex::Image::FillMethod>(f, "fillMethod", [&](wex::Image::FillMethod m) { img.setFillMethod(m); });
        readInto<float>(f, "fillAmount", [&](float v) { img.setFillAmount(v); });
        readInto<int>(f, "fillOrigin", [&](int o) { img.setFillOrigin(o); });
    });
    addIfMissing<wex::Text>([](wex::Text& t, const FieldReader& f) {
        readGraphic(t, f);
        readInto<std::string>(f, "text", [&](const std::string& s) { t.setText(s); });
        readInto<int>(f, "fontSize", [&](int s) { t.setFontSize(s); });
        readInto<wex::TextAnchor>(f, "alignment", [&](wex::TextAnchor a) { t.setAlignment(a); });
    });
    addIfMissing<wex::Camera>([](wex::Camera& c, const FieldReader& f) {
        readInto<float>(f, "orthographicSize", [&](float s) { c.setOrthographicSize(s); });
        readInto<float>(f, "depth", [&](float d) { c.setDepth(d); });
        readInto<wex::Color>(f, "backgroundColor", [&](wex::Color col) { c.setBackgroundColor(col); });
    });
    addIfMissing<wex::Button>([](wex::Button& b, const FieldReader& f) {
        readInto<bool>(f, "interactable", [&](bool on) { b.setInteractable(on); });
    });
    addIfMissing<wex::Toggle>([](wex::Toggle& t, const FieldReader& f) {
        // The template gives a starting state, not a change made by the user, so the setter that
        // leaves listeners alone is used.
        readInto<bool>(f, "isOn", [&](bool on) { t.setIsOnWithoutNotify(on); });
        readInto<bool>(f, "interactable", [&](bool on) { t.setInteractable(on); });
    });
    addIfMissing<wex::ToggleGroup>([](wex::ToggleGroup& g, const FieldReader& f) {
        readInto<bool>(f, "allowSwitchOff", [&](bool on) { g.setAllowSwitchOff(on); });
    });
    addIfMissing<wex::Animator>([](wex::Animator& a, const FieldReader& f) {
        // States are read into a local list and then moved into the animator one by one, in the
        // order of the template. If the key is absent, none is added.
        std::vector<wex::AnimatorState> states;
        if (f.read("states", states))
            for (auto& s : states) a.addState(std::move(s));
    });
    addIfMissing<wex::ScrollRect>([](wex::ScrollRect& s, const FieldReader& f) {
        readInto<bool>(f, "horizontal", [&](bool on) { s.setHorizontal(on); });
        readInto<bool>(f, "vertical", [&](bool on) { s.setVertical(on); });
    });
    addIfMissing<wex::SpriteRenderer>([](wex::SpriteRenderer& r, const FieldReader& f) {
        readInto<std::string>(f, "sprite", [&](const std::string& s) { r.setSprite(s); });
        readInto<wex::Vec2>(f, "size", [&](wex::Vec2 v) { r.setSize(v); });
        readInto<wex::Color>(f, "color", [&](wex::Color c) { r.setColor(c); });
        readInto<int>(f, "sortingOrder", [&](int o) { r.setSortingOrder(o); });
        readInto<bool>(f, "flipX", [&](bool on) { r.setFlipX(on); });
        readInto<bool>(f, "flipY", [&](bool on) { r.setFlipY(on); });
    });
}

// Uses add directly instead of addIfMissing, since these types belong to the foundation and no
// earlier entry has to be kept.
void registerFoundationTypes() {
    ComponentRegistry::addEnum<UIType>(
        {{"Normal", UIType::Normal}, {"Fixed", UIType::Fixed}, {"PopUp", UIType::PopUp}, {"None", UIType::None}});
    ComponentRegistry::add<UIRoot>([](UIRoot& r, const FieldReader& f) {
        f.read("m_AllUIs", r.m_AllUIs);
        f.read("root", r.root);
        f.read("normalRoot", r.normalRoot);
        f.read("fixedRoot", r.fixedRoot);
        f.read("popupRoot", r.popupRoot);
        f.read("uiCamera", r.uiCamera);
        f.read("mask", r.mask);
    });
    // The counter `refreshes` isn't a template field; it starts at 0 and grows with each Refresh.
    ComponentRegistry::add<DemoPanel>([](DemoPanel& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("closeButton", p.closeButton);
        f.read("toastButton", p.toastButton);
    });
    ComponentRegistry::add<IButton>([](IButton& b, const FieldReader& f) {
        readInto<bool>(f, "interactable", [&](bool on) { b.setInteractable(on); });
        f.read("CanClick", b.CanClick);
    });
    ComponentRegistry::add<SliderControl>([](SliderControl& s, const FieldReader& f) {
        f.read("Slider", s.Slider);
        f.read("SliderValue", s.SliderValue);
        f.read("SliderText", s.SliderText);
    });
    // HorizontalSlider::Awake pairs mRecttrans and mItems by index, so a template must list both
    // in the same order: the third item follows the third slot. The NowShowItem callback is no
    // template field and has to be set by code.
    ComponentRegistry::add<HorizontalSlider>([](HorizontalSlider& h, const FieldReader& f) {
        f.read("ShowPos", h.ShowPos);
        f.read("mRecttrans", h.mRecttrans);
        f.read("Content", h.Content);
        f.read("mScrollRect", h.mScrollRect);
        f.read("mItems", h.mItems);
    });
    // Only the settings are read; start, end and tweens are worked out by HorseMove itself.
    // "items" needs an entry with an image in first place, or Awake throws. Without "speed" the
    // default of 1 stays.
    ComponentRegistry::add<HorseMove>([](HorseMove& m, const FieldReader& f) {
        f.read("items", m.items);
        f.read("speed", m.speed);
    });
    // May be left out: the script then animates its own transform.
    ComponentRegistry::add<HuangdongScript>([](HuangdongScript& s, const FieldReader& f) { f.read("t", s.t); });
    // Has to be in place before Start, which copies it into the scale that Update compares with.
    // It serves as both scale and seconds, so 1.1 means growing to 1.1 in 1.1 s.
    ComponentRegistry::add<HuxiScript>([](HuxiScript& s, const FieldReader& f) { f.read("s", s.s); });
    // "time" sets the seconds of the swing only; the float takes a fixed 3 s each way. Without
    // "addValue" the default of 0 makes the upper goal equal to the start, so nothing floats.
    ComponentRegistry::add<YaoBaiScript>([](YaoBaiScript& s, const FieldReader& f) {
        f.read("time", s.time);
        f.read("addValue", s.addValue);
    });
    ComponentRegistry::add<ShowFPS>([](ShowFPS& s, const FieldReader& f) { f.read("Update_Interval", s.Update_Interval); });
    // Registered without a reader, as is GamePools below: a template can place them but sets no
    // fields on them.
    ComponentRegistry::add<Pool>();
    ComponentRegistry::add<GamePools>();
    ComponentRegistry::add<PlayEffect>([](PlayEffect& p, const FieldReader& f) { f.read("mParticleSystem", p.mParticleSystem); });
}

}  // namespace

// A new component needs an entry in one of these two functions before a template can name it: the
// guarded one for engine types, the other for the foundation's own.
void registerFoundationComponents() {
    registerEngineTypes();
    registerFoundationTypes();
}
