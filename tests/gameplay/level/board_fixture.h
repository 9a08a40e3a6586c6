#pragma once
// A headless board: a World with the level engine on a scene object, the piece components
// registered, the game's pools, a record store in a temporary folder, a scripted host (so the
// level events and analytics can be read back), the progress record at its new-record values and
// the seeded random service.
// Levels come either from the shipped assets or from JSON written to a temporary assets folder
// that also holds copies of the shipped piece templates, so LoadLevel runs exactly as in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "bridge/ad_control.h"
#include "bridge/android_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/pool/game_pools.h"
#include "gameplay/level/board_links.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/pieces/color_ball.h"
#include "gameplay/pieces/piece_components.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/props/prop.h"
#include "gameplay/props/prop_components.h"
#include "platform/assets/template_library.h"
#include "platform/core/random.h"
#include "platform/host/scripted_host.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/pool/pool_service.h"
#include "platform/scene/game_object.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"

namespace wex::testing {

inline const std::filesystem::path kShippedAssets = WEX_ASSETS_DIR;

class BoardTest : public ::testing::Test {
protected:
    BoardTest() : store_(storeDir_.path()), hostGuard_(host) { RecordStore::setCurrent(&store_); }
    ~BoardTest() override {
        resetSingletons();
        RecordStore::setCurrent(nullptr);
    }
    static void resetSingletons() {
        AndroidControl::Depose();
        AdControl::Depose();
        UmengDisMgr::Depose();
    }

    void SetUp() override {
        resetSingletons();
        registerPieceComponents();
        // Shipped levels place bombs (level 3's lesson among them), as the real boot reads them.
        registerPropComponents();
        GamePools::createAll(world.service<PoolService>());
        BoardLinks::Reset();
        RecordStore::setCurrent(&records_);
        DataManager::Instance().data = GameData{};
        DataManager::Instance().Init();
        PropManger::Instance().allProp.clear();
        world.service<Random>().setSeed(11);
        library().setRoot(kShippedAssets);
        gm = &world.createObject("GameManager")->AddComponent<GameManager>();
        world.tick();
    }
    void TearDown() override {
        BoardLinks::Reset();
        RecordStore::setCurrent(nullptr);
    }

    TemplateLibrary& library() { return world.service<TemplateLibrary>(); }

    // Serves `level` as "Level/Level<n>" from a temporary assets folder beside the piece templates.
    void serveLevel(int n, const nlohmann::json& level) {
        if (!tempAssets_) {
            tempAssets_ = std::make_unique<test::TempDir>();
            std::filesystem::copy(kShippedAssets / "Pools", tempAssets_->path() / "Pools",
                                  std::filesystem::copy_options::recursive);
        }
        nlohmann::json named = level;
        named["name"] = "Level" + std::to_string(n);
        tempAssets_->write("Level/Level" + std::to_string(n) + ".json", named.dump());
        library().setRoot(tempAssets_->path());
    }
    // Loads level n as the unlocked level.
    void loadLevel(int n) {
        DataManager::Instance().data.UnlockLevel = n;
        gm->LoadLevel();
    }
    // Loads and waits out the start delay.
    void startLevel(int n) {
        loadLevel(n);
        world.runFor(GameManager::kStartDelay + 0.05);
    }

    // A colour ball placed under the level's pieces (or the scene when no level is loaded) that
    // stays where it is put (no body), initialised by its own start on the next frame.
    ColorBall& placeBall(SortType colour, Vec2 at, BallType kind = BallType::ColorBall) {
        GameObject* parent = gm->allBallParent ? &gm->allBallParent->gameObject() : nullptr;
        GameObject* go = world.createObject("Placed", parent);
        go->setTag("Ball");
        go->setLayer(kBallLayer);
        go->transform().setLocalScale(0.5f);
        go->transform().setPosition(at);
        go->AddComponent<CircleCollider2D>().setRadius(0.74f);
        go->AddComponent<SpriteRenderer>();
        auto& b = go->AddComponent<ColorBall>();
        b.ballType = kind;
        b.sort = colour;
        return b;
    }
    // A row of touching balls (0.74 apart, the diameter at piece scale 0.5) starting at `from`.
    std::vector<ColorBall*> placeRow(SortType colour, Vec2 from, int count) {
        std::vector<ColorBall*> out;
        for (int i = 0; i < count; ++i) out.push_back(&placeBall(colour, {from.x + 0.74f * i, from.y}));
        return out;
    }

    // Colour balls on the board (active, not leaving).
    int liveColourBalls() const {
        int n = 0;
        for (ColorBall* b : world.findObjectsOfType<ColorBall>())
            if (!b->isEliminat) ++n;
        return n;
    }

    test::TempDir storeDir_;
    RecordStore store_;
    ScriptedHost host{true};
    ScopedHost hostGuard_;
    World world;
    GameManager* gm = nullptr;

private:
    // The progress record loads from and saves to a store of the test's own.
    test::TempDir recordsDir_;
    RecordStore records_{recordsDir_.path()};
    std::unique_ptr<test::TempDir> tempAssets_;
};

// A still board for hand-placed pieces: no first fill, refills from one colour in records of 3.
inline nlohmann::json stillLevel(int steps = 20) {
    using nlohmann::json;
    json dx = {{"name", "DX"},
               {"layer", 9},
               {"components",
                {{{"type", "EdgeCollider2D"}, {"fields", {{"points", {{-3, 6}, {-3, -5}, {3, -5}, {3, 6}}}}}}}}};
    json setting = {
        {"startDownBall", false},
        {"downRangs", {{{"minRang", 0}, {"maxRang", 1000}, {"batch", 3}, {"downInterval", 0.1}}}},
        {"fallAllBall", 0},
        {"downPos", {{{"nowPos", {"DownPoint/DownLine"}}}}},
        {"RemainingSteps", steps},
        {"ballWeights", {{{"ballType", "ColorBall"}, {"colorType", "Yellow"}, {"weights", 10}}}},
    };
    return {{"name", "Level"},
            {"components", {{{"type", "LevelSetting"}, {"fields", setting}}}},
            {"children",
             {{{"name", "Terrain"}, {"children", {dx}}},
              {{"name", "DefualGrid"}, {"children", {{{"name", "Tilemap"}}}}},
              {{"name", "AllBall"}},
              {{"name", "CameraPoint"}, {"children", {{{"name", "Stage0"}}}}},
              {{"name", "DownPoint"},
               {"transform", {{"position", {0, 4}}}},
               {"children",
                {{{"name", "DownLine"},
                  {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"size", {4, 1}}}}}}}}}}}}}};
}

inline nlohmann::json& settingOfLevel(nlohmann::json& level) { return level["components"][0]["fields"]; }

}  // namespace wex::testing
