/*
 * Supplies the components, value types and registrations through which JSON fixtures are read back
 * in C++. registerTestTypes ties each JSON key to a member and has to run before a template that
 * names these components is built. Probe then holds what was read and records in a static list
 * what its references gave at Awake, while Counter counts its lifecycle hooks.
 */
#pragma once
// Components and fixture location shared by the template and pool tests.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/component_registry.h"
#include "platform/scene/world.h"

namespace wex::testing {

inline std::filesystem::path fixtureRoot() { return std::filesystem::path(WEX_TESTS_DIR) / "platform" / "assets" / "fixtures"; }

enum class Kind { Small = 0, Large = 1, Counted = 2 };

struct Range {
    int min = 0;
    int max = 0;
    std::vector<Ref<Transform>> points;
};

// Carries one field of every kind a reader supports, and notes what its Awake could see.
class Probe : public Component {
    WEX_COMPONENT(Probe)
public:
    int count = 0;
    float speed = 0;
    double wide = 0;
    bool flag = false;
    std::string label;
    Vec2 offset;
    Vec3 spot;
    Color tint;
    Color shade;
    Kind kind = Kind::Small;
    std::vector<Kind> kinds;
    std::vector<int> numbers;
    std::vector<bool> flags;
    std::vector<Range> ranges;
    Ref<GameObject> icon, body, self, nothing;
    Ref<Probe> bodyProbe;
    Ref<Transform> peer;

    // Shared by all Probes in the process, so a test has to start from an empty list to compare it
    // whole.
    static inline std::vector<std::string> awakeNotes;
    // Unbound references are left out rather than followed, so the note of Widget's Body reads
    // "body: count=0 peer=Top". The order in the list is the order of waking.
    void Awake() override {
        std::string note = label + ": count=" + std::to_string(count);
        if (icon) note += " icon=" + icon->name();
        if (bodyProbe) note += " bodyProbe.label=" + bodyProbe->label;
        if (peer) note += " peer=" + peer->gameObject().name();
        awakeNotes.push_back(note);
    }
    void OnEnable() override { ++enables; }
    int enables = 0;
};

// A pooled piece counting its hooks.
class Counter : public Component {
    WEX_COMPONENT(Counter)
public:
    int value = 0;
    int awakes = 0, starts = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void Start() override { ++starts; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

inline void registerTestTypes() {
    // Templates use the registered text and not the C++ name: Counted is written 数量通关 in JSON.
    ComponentRegistry::addEnum<Kind>({{"Small", Kind::Small}, {"Large", Kind::Large}, {"数量通关", Kind::Counted}});
    // These reads are nested in those of the component, so an error here carries the whole path,
    // as in "ranges[1].mni".
    ComponentRegistry::addStruct<Range>([](Range& r, const FieldReader& f) {
        f.read("min", r.min);
        f.read("max", r.max);
        f.read("points", r.points);
    });
    // A key that no reader asks for is reported as an unknown field, so a member added to Probe
    // needs its own line here before a fixture can set it.
    ComponentRegistry::add<Probe>([](Probe& p, const FieldReader& f) {
        f.read("count", p.count);
        f.read("speed", p.speed);
        f.read("wide", p.wide);
        f.read("flag", p.flag);
        f.read("label", p.label);
        f.read("offset", p.offset);
        f.read("spot", p.spot);
        f.read("tint", p.tint);
        f.read("shade", p.shade);
        f.read("kind", p.kind);
        f.read("kinds", p.kinds);
        f.read("numbers", p.numbers);
        f.read("flags", p.flags);
        f.read("ranges", p.ranges);
        f.readRef("icon", p.icon);
        f.readRef("body", p.body);
        f.readRef("self", p.self);
        f.readRef("nothing", p.nothing);
        f.readRef("bodyProbe", p.bodyProbe);
        f.readRef("peer", p.peer);
    });
    ComponentRegistry::add<Counter>("Counter", [](Counter& c, const FieldReader& f) { f.read("value", c.value); });
}

}  // namespace wex::testing
