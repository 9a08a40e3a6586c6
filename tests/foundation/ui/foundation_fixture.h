#pragma once
// A headless main-scene world for the foundation tests: the design-size screen, a record store
// in a temp folder, a recording audio player, and templates read from a temp copy of the shipped
// assets (so the real UI root, toast and pool templates are used) plus test panels written there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/ui/foundation_components.h"
#include "platform/assets/template_library.h"
#include "platform/audio/audio_service.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/scene/world.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"
#include "platform/ui/event_system.h"

namespace foundation_test {

// Notes every request, so tests can tell what was played or stopped.
class RecordingPlayer : public wex::AudioPlayer {
public:
    explicit RecordingPlayer(std::vector<std::string>& log) : log_(log) {}
    void playSound(std::string_view name) override { log_.push_back("sfx:" + std::string(name)); }
    void stopSound(std::string_view name) override { log_.push_back("stop:" + std::string(name)); }
    bool isPlaying(std::string_view) const override { return false; }
    void playMusic(std::string_view name) override { log_.push_back("music:" + std::string(name)); }
    void stopMusic() override { log_.push_back("stopMusic"); }
    bool isMusicPlaying() const override { return false; }

private:
    std::vector<std::string>& log_;
};

class FoundationFixture : public ::testing::Test {
protected:
    FoundationFixture() : store(std::make_unique<wex::RecordStore>(dataDir.path())) {
        wex::RecordStore::setCurrent(store.get());
        registerFoundationComponents();
        std::filesystem::copy(WEX_ASSETS_DIR "/Prefabs", assets.path() / "Prefabs",
                              std::filesystem::copy_options::recursive);
        std::filesystem::copy(WEX_ASSETS_DIR "/Pools", assets.path() / "Pools", std::filesystem::copy_options::recursive);
        world = std::make_unique<wex::World>();
        world->service<wex::Screen>().setWindowSize(750, 1334);
        world->service<wex::TemplateLibrary>().setRoot(assets.path());
        world->service<wex::Audio>().setPlayer(std::make_unique<RecordingPlayer>(sounds));
        world->service<wex::EventSystem>();
    }
    ~FoundationFixture() override {
        world.reset();
        wex::RecordStore::setCurrent(nullptr);
    }

    // Writes a template under the temp assets (path without ".json").
    void writeTemplate(const std::string& path, const std::string& json) {
        assets.write(path + ".json", json);
        world->service<wex::TemplateLibrary>().clearCache();
    }
    // A panel template: a rectangle with the panel component `type`, an opacity group at alpha 0
    // and the given children.
    void writePanel(const std::string& type, const std::string& children = "[]", const std::string& rect =
                                                                                   R"({"size": [300, 200], "scale": 0.5})") {
        writeTemplate("Prefabs/UI/" + type, R"({"name": ")" + type + R"(", "rect": )" + rect +
                                                 R"(, "components": [{"type": ")" + type +
                                                 R"("}, {"type": "CanvasGroup", "fields": {"alpha": 0}}], "children": )" +
                                                 children + "}");
    }
    // The UI root of the main scene, made from its template as a scene root named "UIRoot".
    wex::GameObject& makeUiRoot() {
        auto t = world->service<wex::TemplateLibrary>().load("Prefabs/UIRoot");
        return *world->service<wex::TemplateLibrary>().instantiateRoots(*t).front();
    }
    int count(const std::string& entry) const { return static_cast<int>(std::count(sounds.begin(), sounds.end(), entry)); }

    wex::test::TempDir dataDir, assets;
    std::unique_ptr<wex::RecordStore> store;
    std::vector<std::string> sounds;
    std::unique_ptr<wex::World> world;
};

}  // namespace foundation_test
