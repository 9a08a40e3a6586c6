/*
 * Loads JSON fixtures through a TemplateLibrary, builds objects from them in a World and checks
 * the tree, the fields, the bound references, the order of waking and the text of errors. Each
 * test based on TemplateTest gets a new World and a library rooted at the fixture folder, and many
 * read back the Probe components that the templates fill. Prefetching, caching and changing the
 * root are judged by what a later load or instantiate returns or throws. The FieldReader test
 * stands apart: it hands a reader JSON built in memory.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "platform/assets/component_registry.h"
#include "platform/assets/template_library.h"
#include "platform/assets/test_components.h"

using namespace wex;
using namespace wex::testing;

namespace {

class TemplateTest : public ::testing::Test {
protected:
    // Runs before each test, so the same types are registered again and again in one process. The
    // notes are static and outlive the World; without the clear a test would also see those of the
    // one before it.
    void SetUp() override {
        registerTestTypes();
        Probe::awakeNotes.clear();
        lib.setRoot(fixtureRoot());
    }
    World world;
    // A reference to the service inside world, so it must stay declared after world: members are
    // initialised in declaration order.
    TemplateLibrary& lib = world.service<TemplateLibrary>();
};

TEST_F(TemplateTest, InstanceCarriesTreePlacementAndEveryFieldKind) {
    GameObject* canvas = world.createObject("Canvas", nullptr, true);
    GameObject* w = lib.instantiate("Prefabs/Widget", canvas);

    EXPECT_EQ(w->name(), "Widget(Clone)");
    EXPECT_EQ(w->parent(), canvas);
    EXPECT_EQ(w->tag(), "Panel");
    EXPECT_EQ(w->layer(), 5);
    RectTransform* rt = w->rectTransform();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMin(), Vec2(0, 0));
    EXPECT_EQ(rt->anchorMax(), Vec2(1, 1));
    EXPECT_EQ(rt->pivot(), Vec2(0.5f, 0));
    EXPECT_EQ(rt->sizeDelta(), Vec2(-20, 40));
    EXPECT_EQ(rt->anchoredPosition(), Vec2(3, 4));

    ASSERT_EQ(w->childCount(), 2);
    EXPECT_EQ(w->child(0)->name(), "Top");
    EXPECT_EQ(w->child(1)->name(), "Body");
    GameObject* top = w->find("Top");
    EXPECT_EQ(top->transform().localPosition(), Vec3(0, 10, 0));
    EXPECT_FLOAT_EQ(top->transform().localRotation(), 90);
    EXPECT_EQ(top->transform().localScale(), Vec3(2, 2, 2));
    GameObject* icon = w->find("Top/Icon");
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_EQ(icon->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(icon->transform().localScale(), Vec3(2, 3, 1));

    auto& p = w->RequireComponent<Probe>();
    EXPECT_EQ(p.count, 7);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_DOUBLE_EQ(p.wide, 3.0);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.label, "开始");
    EXPECT_EQ(p.offset, Vec2(1, 2));
    EXPECT_EQ(p.spot, Vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(p.tint.r, 1.0f);
    // 128 / 255 is about 0.502 and has no exact binary form, so the channels of tint need the
    // tolerant comparison. The 0.25 and 0.5 of shade are exact and are compared with ==.
    EXPECT_FLOAT_EQ(p.tint.g, 128 / 255.0f);
    EXPECT_FLOAT_EQ(p.tint.b, 0.0f);
    EXPECT_FLOAT_EQ(p.tint.a, 64 / 255.0f);
    EXPECT_EQ(p.shade, (Color{0.25f, 0.5f, 1, 1}));
    EXPECT_EQ(p.kind, Kind::Large);
    EXPECT_EQ(p.kinds, (std::vector<Kind>{Kind::Small, Kind::Large, Kind::Counted}));
    EXPECT_EQ(p.numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.flags, (std::vector<bool>{true, false}));

    ASSERT_EQ(p.ranges.size(), 2u);
    EXPECT_EQ(p.ranges[0].min, 1);
    EXPECT_EQ(p.ranges[1].max, 9);
    ASSERT_EQ(p.ranges[0].points.size(), 2u);
    // Compared by address: the references must point at the objects of this very instance, not at
    // equal ones elsewhere.
    EXPECT_EQ(p.ranges[0].points[0].get(), &top->transform());
    EXPECT_EQ(p.ranges[0].points[1].get(), &icon->transform());
    EXPECT_TRUE(p.ranges[1].points.empty());

    EXPECT_EQ(p.icon.get(), icon);  // inactive objects are found too
    EXPECT_EQ(p.body.get(), w->find("Body"));
    EXPECT_EQ(p.self.get(), w);
    EXPECT_FALSE(p.nothing);
    auto* bodyProbe = w->find("Body")->GetComponent<Probe>();
    EXPECT_EQ(p.bodyProbe.get(), bodyProbe);
    EXPECT_FALSE(bodyProbe->enabled());
    EXPECT_EQ(bodyProbe->peer.get(), &top->transform());
}

// A note lists a reference only when it is bound, so the missing icon part in the second note
// means that Body's own icon is unset, while its peer was bound before its Awake.
TEST_F(TemplateTest, AwakeSeesFieldsAndReferencesOfTheWholeTree) {
    lib.instantiate("Prefabs/Widget");
    // The root wakes first, yet already sees its later sibling's fields through a bound reference.
    EXPECT_EQ(Probe::awakeNotes, (std::vector<std::string>{"开始: count=7 icon=Icon bodyProbe.label=body",
                                                           "body: count=0 peer=Top"}));
}

TEST_F(TemplateTest, DisabledComponentWakesWithoutOnEnable) {
    GameObject* w = lib.instantiate("Prefabs/Widget");
    EXPECT_EQ(w->GetComponent<Probe>()->enables, 1);
    EXPECT_EQ(w->find("Body")->GetComponent<Probe>()->enables, 0);
}

TEST_F(TemplateTest, EveryInstanceIsIndependentAndTheTemplateIsCached) {
    auto first = lib.load("Prefabs/Widget");
    EXPECT_EQ(lib.load("Prefabs/Widget"), first);
    GameObject* a = lib.instantiate(*first);
    GameObject* b = lib.instantiate(*first);
    // Both instances exist before one is changed, so shared field storage would show as 99 in b.
    // The icon checks do the same for references: each must lead into its own tree.
    a->GetComponent<Probe>()->count = 99;
    EXPECT_EQ(b->GetComponent<Probe>()->count, 7);
    EXPECT_EQ(a->GetComponent<Probe>()->icon.get(), a->find("Top/Icon"));
    EXPECT_EQ(b->GetComponent<Probe>()->icon.get(), b->find("Top/Icon"));
}

TEST_F(TemplateTest, TemplateDataIsReadableWithoutInstantiating) {
    auto level = lib.load("Level/Level1");
    EXPECT_TRUE(world.roots().empty());
    EXPECT_EQ(level->root().name, "Level1");
    ASSERT_NE(level->find("DefualGrid/Tilemap"), nullptr);
    // find takes a path below the root, while the stored path begins with the root's own name.
    EXPECT_EQ(level->find("DefualGrid/Tilemap")->path, "Level1/DefualGrid/Tilemap");
    EXPECT_EQ(level->find("Terrain/DX"), nullptr);

    // A Probe that belongs to no object: readDetached fills its plain fields from the template and
    // the world stays empty.
    Probe settings;
    ASSERT_TRUE(ComponentRegistry::readDetached(*level, level->root(), settings));
    EXPECT_EQ(settings.count, 30);
    EXPECT_EQ(settings.label, "level one");
    EXPECT_FALSE(settings.icon);  // references need an instance
    Counter none;
    EXPECT_FALSE(ComponentRegistry::readDetached(*level, level->root(), none));
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(TemplateTest, RootCanBeChangedAtRunTime) {
    // Paths are relative to the root, so one folder deeper the same file is "Widget" and its
    // former name no longer exists.
    lib.setRoot(fixtureRoot() / "Prefabs");
    EXPECT_TRUE(lib.exists("Widget"));
    EXPECT_FALSE(lib.exists("Prefabs/Widget"));
    EXPECT_EQ(lib.instantiate("Widget")->name(), "Widget(Clone)");
}

struct BrokenCase {
    const char* path;
    std::vector<std::string> fragments;
};

// TemplateTest supplies world and lib, the interface supplies the case; each case runs through
// every TEST_P of this class.
class BrokenTemplateTest : public TemplateTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenTemplateTest, ErrorNamesFileObjectAndField) {
    const BrokenCase& c = GetParam();
    try {
        lib.instantiate(c.path);
        FAIL() << "no error for " << c.path;
    } catch (const GameError& e) {
        std::string text = e.what();
        for (auto& f : c.fragments) EXPECT_NE(text.find(f), std::string::npos) << "'" << f << "' missing in: " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenTemplateTest,
    ::testing::Values(
        BrokenCase{"Broken/Malformed", {"Broken/Malformed.json", "malformed JSON", "line 3"}},
        BrokenCase{"Broken/Missing", {"Broken/Missing.json", "no such template"}},
        BrokenCase{"../fixtures/Broken/Malformed", {"bad template path"}},
        BrokenCase{"Broken/UnknownKey", {"Broken/UnknownKey.json", "\"Root/Kid\"", "\"chidren\"", "unknown key"}},
        BrokenCase{"Broken/UnknownComponent", {"Broken/UnknownComponent.json", "\"Root/Kid\"", "\"NoSuchThing\""}},
        BrokenCase{"Broken/MistypedField",
                   {"Broken/MistypedField.json", "\"Root/Kid\"", "component Probe", "\"count\"", "\"seven\""}},
        BrokenCase{"Broken/FractionalInt", {"\"count\"", "whole number", "7.5"}},
        BrokenCase{"Broken/UnknownField", {"Broken/UnknownField.json", "\"Root/Kid\"", "\"cuont\"", "unknown field"}},
        BrokenCase{"Broken/NestedUnknownField", {"\"ranges[1].mni\"", "unknown field"}},
        BrokenCase{"Broken/NestedBadElement", {"\"ranges[1].points[1]\"", "a slash path or null", "got 5"}},
        BrokenCase{"Broken/NestedBadRef",
                   {"Broken/NestedBadRef.json", "object \"Root\"", "component Probe", "\"ranges[0].points[0]\"",
                    "\"Nowhere/Icon\"", "no such object"}},
        BrokenCase{"Broken/BadRef", {"Broken/BadRef.json", "\"Root/Kid\"", "\"icon\"", "\"Nowhere/Icon\""}},
        BrokenCase{"Broken/RefWithoutComponent", {"\"bodyProbe\"", "has no Probe"}},
        BrokenCase{"Broken/BadEnum", {"\"kind\"", "\"Huge\"", "Large"}},
        BrokenCase{"Broken/BadColor", {"\"tint\"", "colour"}}),
    [](const auto& info) {
        std::string name = info.param.path;
        std::string out;
        // Test names have to be unique and may hold no slash or dot, so "Broken/BadRef" becomes
        // BrokenBadRef. The cast is needed because isalnum is undefined for negative char values.
        for (char ch : name)
            if (std::isalnum(static_cast<unsigned char>(ch))) out += ch;
        return out;
    });

// A template parsed ahead on a worker fails at its load exactly as one loaded there and then.
TEST_P(BrokenTemplateTest, APrefetchedLoadFailsWithTheSameMessage) {
    const BrokenCase& c = GetParam();
    // Each call gets its own World and library, so neither a cached template nor a remembered
    // failure can pass from one run to the other. ErrorNamesFileObjectAndField is the test that
    // demands an error at all.
    const auto failure = [&](bool prefetched) {
        World w;
        TemplateLibrary& fresh = w.service<TemplateLibrary>();
        fresh.setRoot(fixtureRoot());
        if (prefetched) fresh.prefetch(c.path);
        try {
            fresh.instantiate(c.path);
        } catch (const GameError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(failure(true), failure(false));
}

// Every field a reader asked for counts as read however many fields the component has (small and
// large objects are searched differently, and the first reads are kept apart from the later ones),
// a field read twice counts once, and the one field nobody read is the one the error names.
TEST(FieldReaderTest, NamesTheOneUnreadFieldOfSmallAndLargeComponents) {
    const FieldSite site{"Prefabs/Many", "Root/Kid", "Probe"};
    for (int count : {5, 40}) {
        nlohmann::json fields = nlohmann::json::object();
        // Zero padding makes the sorted key order the same as the number order: unpadded, f10
        // would come before f2. The loop below relies on this to read against the stored order.
        const auto key = [](int i) { return fmt::format("f{:02}", i); };
        for (int i = 0; i < count; ++i) fields[key(i)] = i;
        // -1 leaves nothing unread. Five fields use -1, 0 and 3, the rest being out of range;
        // forty fields use all seven values.
        for (int skipped : {-1, 0, 3, 15, 16, 17, 39}) {
            if (skipped >= count) continue;
            SCOPED_TRACE(fmt::format("{} fields, {} unread", count, skipped));
            FieldReader reader(fields, site, nullptr);
            for (int i = count - 1; i >= 0; --i) {  // against the stored order
                if (i == skipped) continue;
                // No field holds -1, so a read that returned true without setting v would fail the
                // comparison.
                int v = -1;
                ASSERT_TRUE(reader.read(key(i), v));
                EXPECT_EQ(v, i);
                EXPECT_TRUE(reader.read(key(i), v));
            }
            // Asking for an absent key returns false and is no error, so a reader can ask for
            // optional fields. It must not upset the record of what was read either, which the
            // checks below would show.
            int absent = 0;
            EXPECT_FALSE(reader.read("missing", absent));
            if (skipped < 0) {
                EXPECT_NO_THROW(reader.checkAllRead());
                continue;
            }
            try {
                reader.checkAllRead();
                // ADD_FAILURE does not return, so the remaining counts and skips still run.
                ADD_FAILURE() << "no error";
            } catch (const GameError& e) {
                const std::string text = e.what();
                for (const std::string& f : {std::string("Prefabs/Many.json"), std::string("\"Root/Kid\""),
                                             "\"" + key(skipped) + "\"", std::string("unknown field")})
                    EXPECT_NE(text.find(f), std::string::npos) << "'" << f << "' missing in: " << text;
            }
        }
    }
}

// A prefetch is a head start and changes no result: repeated or made after the load, it leaves
// load handing back the same pointer.
TEST_F(TemplateTest, APrefetchedTemplateIsTheOneEveryLaterLoadReturns) {
    lib.prefetch("Level/Level1");
    lib.prefetch("Level/Level1");  // on its way already: nothing more
    auto level = lib.load("Level/Level1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->root().name, "Level1");
    ASSERT_NE(level->find("DefualGrid/Tilemap"), nullptr);
    EXPECT_EQ(lib.load("Level/Level1"), level);
    lib.prefetch("Level/Level1");  // cached: nothing to do
    EXPECT_EQ(lib.load("Level/Level1"), level);
    EXPECT_EQ(lib.instantiate("Prefabs/Widget")->name(), "Widget(Clone)");
    EXPECT_NO_THROW(lib.prefetch("../outside"));  // refused by its load, not here
    EXPECT_THROW(lib.load("../outside"), GameError);
}

// Before a fork no parse may be left on a worker: finishing them caches what parsed, and a
// failed one still fails at its load, with its own message.
TEST_F(TemplateTest, FinishingThePrefetchesCachesThemAndKeepsAFailureForItsLoad) {
    lib.prefetch("Level/Level1");
    lib.prefetch("Broken/LateFailure");
    lib.finishPrefetches();
    auto level = lib.load("Level/Level1");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->root().name, "Level1");
    std::string late;
    try {
        lib.instantiate("Broken/LateFailure");
    } catch (const GameError& e) {
        late = e.what();
    }
    EXPECT_NE(late.find("LateFailure"), std::string::npos) << late;
    lib.finishPrefetches();  // nothing on its way: nothing to do
    EXPECT_EQ(lib.load("Level/Level1"), level);
}

TEST_F(TemplateTest, AChangedRootDropsWhatWasPrefetchedFromTheOldOne) {
    lib.prefetch("Prefabs/Widget");
    lib.setRoot(fixtureRoot() / "Prefabs");
    // Under the new root this name would mean Prefabs/Prefabs/Widget, so the throw shows that the
    // result fetched from the old root was not handed out.
    EXPECT_THROW(lib.load("Prefabs/Widget"), GameError);
    lib.prefetch("Widget");
    lib.clearCache();
    EXPECT_EQ(lib.instantiate("Widget")->name(), "Widget(Clone)");
}

TEST_F(TemplateTest, FailedInstantiationWakesNothingAndLeavesNoObjects) {
    EXPECT_THROW(lib.instantiate("Broken/LateFailure"), GameError);
    // Gives anything still queued by the failed build a chance to run, so that a late Awake would
    // show in the notes.
    world.tick();
    EXPECT_TRUE(Probe::awakeNotes.empty());
    EXPECT_TRUE(world.roots().empty());
}

TEST_F(TemplateTest, JsonSceneBuildsItsRootsUnderTheirOwnNames) {
    lib.registerScene("Main", "Scenes/Main");
    lib.registerScene("Other", "Scenes/Other");
    world.loadScene("Main");
    world.tick();
    GameObject* ui = world.find("UIRoot");
    ASSERT_NE(ui, nullptr);
    // AllBall is under Board and this Probe under UIRoot, so a scene's references are resolved
    // across its roots and not within one.
    EXPECT_EQ(ui->GetComponent<Probe>()->peer.get(), &world.find("Board/AllBall")->transform());
    EXPECT_EQ(Probe::awakeNotes, (std::vector<std::string>{"ui: count=0 peer=AllBall"}));

    world.loadScene("Other");
    world.tick();
    EXPECT_EQ(world.find("UIRoot"), nullptr);
    EXPECT_NE(world.find("OtherRoot"), nullptr);
    EXPECT_NE(world.find("Keeper"), nullptr);  // marked to survive scene changes
}

TEST_F(TemplateTest, BrokenSceneFailsAtRegistration) {
    // The template is parsed at registration and not at loadScene, and the failure leaves no scene
    // behind under that name.
    EXPECT_THROW(lib.registerScene("Bad", "Broken/Malformed"), GameError);
    EXPECT_FALSE(world.hasScene("Bad"));
}

TEST_F(TemplateTest, SceneTemplateIsNotOneObject) {
    // Main has more than one root, UIRoot and Board among them, while instantiate returns a single
    // object.
    EXPECT_THROW(lib.instantiate("Scenes/Main"), GameError);
}

}  // namespace
