/*
 * Finds template files under the assets root, parses them and passes the results to the builder. A
 * template is in the cache, in the pending map as a future started by prefetch, or in neither;
 * load looks in that order and puts what it obtains into the cache. The worker thread reads and
 * parses from its own copies of the key and file path, so it touches neither map. Instances are
 * built from the shared parsed data without changing it.
 */
#include "platform/assets/template_library.h"

#include "platform/assets/assets_root.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "platform/assets/template_builder.h"

namespace wex {

namespace {

// Template paths come from code and data; only plain relative paths inside the root are taken.
void checkPath(std::string_view path) {
    // "Prefabs/UI/GamePanel" passes, while "/Level", "../Level", "A//B" and "C:/Level" are
    // refused.
    bool ok = !path.empty() && path.front() != '/' && path.find('\\') == std::string_view::npos &&
              path.find(':') == std::string_view::npos;
    for (std::string_view rest = path; ok && !rest.empty();) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        ok = !part.empty() && part != "." && part != "..";
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    }
    if (!ok) throw GameError(fmt::format("bad template path \"{}\"", path));
}

std::shared_ptr<const Template> readTemplate(std::string path, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw GameError(fmt::format("{}.json: no such template (looked for {})", path, file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    return Template::parse(std::move(path), text.str());
}

}  // namespace

TemplateLibrary::TemplateLibrary(World& world) : world_(world), root_(assetsRoot()) {}

void TemplateLibrary::setRoot(std::filesystem::path root) {
    root_ = std::move(root);
    // Cache keys do not contain the root, so entries from the old folder would otherwise answer
    // for the new one.
    clearCache();
}

void TemplateLibrary::clearCache() {
    cache_.clear();
    pending_.clear();  // waits for parses on their way (a future of std::async joins its thread)
}

std::filesystem::path TemplateLibrary::fileOf(std::string_view path) const {
    checkPath(path);
    return root_ / (std::string(path) + ".json");
}

bool TemplateLibrary::exists(std::string_view path) const {
    std::error_code ec;
    // The error code turns a filesystem failure into false, but a malformed path still throws from
    // fileOf.
    return std::filesystem::is_regular_file(fileOf(path), ec);
}

std::shared_ptr<const Template> TemplateLibrary::load(std::string_view path) {
    std::string key(path);
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    std::shared_ptr<const Template> t;
    if (auto it = pending_.find(key); it != pending_.end()) {
        std::future<std::shared_ptr<const Template>> parsed = std::move(it->second);
        // Erased before get(), which may throw: a failed prefetch then leaves no entry behind, and
        // the next load reads the file again.
        pending_.erase(it);
        t = parsed.get();  // a failed parse throws here, as the load itself would
    } else {
        t = readTemplate(key, fileOf(path));
    }
    // Failures throw before this point, so only successful parses are cached.
    cache_.emplace(std::move(key), t);
    return t;
}

void TemplateLibrary::prefetch(std::string_view path) {
    std::string key(path);
    if (cache_.count(key) || pending_.count(key)) return;
    try {
        std::filesystem::path file = fileOf(path);
        // The captures are copies because the worker outlives this call. The async policy matters
        // too: a deferred task would do the parsing inside load's get().
        pending_.emplace(key, std::async(std::launch::async, [key, file] { return readTemplate(key, file); }));
    } catch (const std::exception&) {
        // A bad path, or no thread to be had: the load reads the file itself (and reports it).
    }
}

GameObject* TemplateLibrary::instantiate(std::string_view path, GameObject* parent) {
    // This local pointer keeps the template alive through the build, even if the cache is cleared
    // meanwhile.
    auto t = load(path);
    return instantiate(*t, parent);
}

GameObject* TemplateLibrary::instantiate(const Template& t, GameObject* parent) {
    if (t.isScene())
        throw GameError(fmt::format("{}: a scene template cannot be instantiated as one object", t.fileName()));
    return buildTemplate(world_, t, {.parent = parent, .nameAsClone = true}).front();
}

std::vector<GameObject*> TemplateLibrary::instantiateRoots(const Template& t) {
    return buildTemplate(world_, t, {.parent = nullptr, .nameAsClone = false, .applyDontDestroyOnLoad = true});
}

void TemplateLibrary::registerScene(std::string sceneName, std::string_view path) {
    std::shared_ptr<const Template> t = load(path);
    // The callback owns a share of the template, so the scene still builds from this parse after
    // clearCache, without reading the file again.
    world_.registerScene(std::move(sceneName), [t](World& w) { w.service<TemplateLibrary>().instantiateRoots(*t); });
}

}  // namespace wex
