/*
 * Builds live objects from a parsed template in two passes. The first creates each root with its
 * subtree, parents before children, and reads the component fields; the second resolves the
 * references those fields left with the shared linker, which has to wait because a field may name
 * an object created later. One AwakeBatch spans both passes, so components wake on a finished
 * tree. The list of created roots runs parallel to the template's roots, and both reference lookup
 * and the dontDestroyOnLoad step rely on equal indices.
 */
#include "platform/assets/template_builder.h"

#include <fmt/format.h>

#include "platform/assets/component_registry.h"

namespace wex {

namespace {

// Drops "." segments and empty segments: "./A//B" is "A/B".
std::string normalizePath(std::string_view path) {
    std::string out;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        // Without the npos test, slash + 1 would wrap to 0 and the last segment would be read
        // forever.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return out;
}

// One Builder serves the whole template, so references from every root collect in one linker and a
// field under one scene root can point into another root's subtree.
class Builder {
public:
    Builder(World& world, const Template& t) : world_(world), t_(t) {}

    // Roots are recorded as soon as they exist so a failure further down can still remove them.
    GameObject* buildRoot(const TemplateNode& node, GameObject* parent, const std::string& name,
                          std::vector<GameObject*>& roots) {
        return build(node, parent, name, &roots);
    }

    RefLinker& linker() { return linker_; }

private:
    GameObject* build(const TemplateNode& node, GameObject* parent, const std::string& name,
                      std::vector<GameObject*>* roots = nullptr) {
        GameObject* go = world_.createObject(name, parent, node.isRect);
        if (roots) roots->push_back(go);
        if (!node.active) go->SetActive(false);
        go->setTag(node.tag);
        go->setLayer(node.layer);
        place(*go, node);
        for (auto& c : node.components) addComponent(*go, node, c);
        go->reserveChildren(node.children.size());
        // Children pass no roots list, so only top-level objects are recorded there.
        for (auto& child : node.children) build(child, go, child.name);
        return go;
    }

    void place(GameObject& go, const TemplateNode& node) {
        Transform& tr = go.transform();
        // A rect node is positioned by its anchors and anchored position; rotation and scale come
        // from placement for both kinds.
        if (auto* rt = go.rectTransform(); rt && node.isRect) {
            rt->setAnchors(node.rect.anchorMin, node.rect.anchorMax);
            rt->setPivot(node.rect.pivot);
            rt->setSizeDelta(node.rect.size);
            rt->setAnchoredPosition(node.rect.anchoredPosition);
        } else {
            tr.setLocalPosition(node.placement.position);
        }
        tr.setLocalRotation(node.placement.rotation);
        tr.setLocalScale(node.placement.scale);
    }

    void addComponent(GameObject& go, const TemplateNode& node, const TemplateComponent& c) {
        const ComponentRegistry::Entry* e = ComponentRegistry::find(c.type);
        if (!e)
            throw GameError(fmt::format("{}: object \"{}\": unknown component type \"{}\"", t_.fileName(), node.path, c.type));
        Component& comp = e->create(go);
        // Disabled before it can wake, so its OnEnable never runs at creation.
        if (!c.enabled) comp.setEnabled(false);
        ComponentRegistry::readInto(t_, node, c, *e, comp, &linker_);
    }

    World& world_;
    const Template& t_;
    RefLinker linker_;
};

}  // namespace

std::vector<GameObject*> buildTemplate(World& world, const Template& t, const BuildOptions& options) {
    std::vector<GameObject*> roots;
    // Declared outside the try so that the batch is still open while the catch block deactivates
    // the roots. Inside it, unwinding would close the batch first, with the half-built tree still
    // active.
    World::AwakeBatch batch(world);
    try {
        Builder builder(world, t);
        for (auto& node : t.roots()) {
            std::string name = options.nameAsClone ? node.name + "(Clone)" : node.name;
            builder.buildRoot(node, options.parent, name, roots);
        }
        builder.linker().resolve([&](std::string_view rawPath) -> GameObject* {
            std::string path = normalizePath(rawPath);
            // In an object template the path starts below the root; in a scene its first segment
            // picks the root. "Canvas/Panel/Title" finds the root "Canvas", then "Panel/Title"
            // beneath it. If two roots share a name, the first one is used.
            if (!t.isScene()) return path.empty() ? roots.front() : roots.front()->find(path);
            auto slash = path.find('/');
            std::string first = path.substr(0, slash);
            for (size_t i = 0; i < roots.size(); ++i) {
                if (t.roots()[i].name != first) continue;
                return slash == std::string::npos ? roots[i] : roots[i]->find(std::string_view(path).substr(slash + 1));
            }
            return nullptr;
        });
    } catch (...) {
        // Inactive objects never wake, so the half-built tree leaves no trace but its destruction.
        for (GameObject* r : roots) {
            r->SetActive(false);
            world.destroy(r);
        }
        throw;
    }
    // Under a parent the new objects are not scene roots, so the flag is ignored there.
    if (options.applyDontDestroyOnLoad && !options.parent)
        for (size_t i = 0; i < roots.size(); ++i)
            if (t.roots()[i].dontDestroyOnLoad) world.dontDestroyOnLoad(roots[i]);
    return roots;
}

}  // namespace wex
