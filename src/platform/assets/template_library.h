#pragma once
// TemplateLibrary: loads templates from the assets root (cached, immutable) and creates their
// instances. The format is described in template.h and docs/templates.md.
//
//   auto& lib = world.service<TemplateLibrary>();
//   auto level = lib.load("Level/Level1");                      // read its data, no objects made
//   GameObject* panel = lib.instantiate("Prefabs/UI/GamePanel", uiRoot);   // "GamePanel(Clone)"
//   lib.registerScene("Main", "Scenes/Main");                    // a JSON scene for World::loadScene
//
// An instance is built whole inside a World::AwakeBatch: every object exists, every field is set
// and every reference is bound before the first Awake runs. If building fails the partial tree is
// deactivated (so nothing of it wakes) and destroyed, and the GameError goes to the caller.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/template.h"
#include "platform/scene/world.h"

namespace wex {

class TemplateLibrary : public Service {
public:
    explicit TemplateLibrary(World& world);

    // The folder templates are read from: WEX_ASSETS_DIR unless replaced; clears the cache.
    void setRoot(std::filesystem::path root);
    const std::filesystem::path& root() const { return root_; }

    // The parsed template at `path` (no extension). A missing file or malformed content is a
    // GameError naming the file. Later calls return the cached copy.
    std::shared_ptr<const Template> load(std::string_view path);
    // Starts reading and parsing the template at `path` on a worker thread, for a load that is
    // known to come (a level, the panel its start opens): that load then takes the parsed copy
    // instead of parsing in its frame, or waits for the rest of the parse. A template parses to
    // immutable data and touches no scene object, so this is safe beside the main thread. Errors
    // (a missing or malformed file) wait for that load, which throws them as it always does.
    // Nothing happens when the template is cached or on its way already.
    void prefetch(std::string_view path);
    // Whether the file exists (a malformed file still counts).
    bool exists(std::string_view path) const;
    void clearCache();

    // Creates an instance of an object template under `parent` (a root of the active scene when
    // null), named after the template's root plus "(Clone)".
    GameObject* instantiate(std::string_view path, GameObject* parent = nullptr);
    GameObject* instantiate(const Template& t, GameObject* parent = nullptr);
    // Creates every root of a template (a scene or a single object) as scene roots under their
    // authored names; roots marked dontDestroyOnLoad are kept across scene changes.
    std::vector<GameObject*> instantiateRoots(const Template& t);

    // Registers `sceneName` with the World as a scene built from the template at `path`.
    // The template is loaded now, so a broken scene file fails here rather than at the change.
    void registerScene(std::string sceneName, std::string_view path);

private:
    std::filesystem::path fileOf(std::string_view path) const;

    World& world_;
    std::filesystem::path root_;
    std::unordered_map<std::string, std::shared_ptr<const Template>> cache_;
    std::unordered_map<std::string, std::future<std::shared_ptr<const Template>>> pending_;
};

}  // namespace wex
