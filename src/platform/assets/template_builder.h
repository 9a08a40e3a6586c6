#pragma once
// Builds the objects of a template; the TemplateLibrary's instantiation works through it.
#include <vector>

#include "platform/assets/template.h"
#include "platform/scene/world.h"

namespace wex {

struct BuildOptions {
    GameObject* parent = nullptr;  // null: roots of the active scene
    bool nameAsClone = false;      // root named "<name>(Clone)"
    bool applyDontDestroyOnLoad = false;
};

// Creates the template's roots with their subtrees, fields and references, inside one
// AwakeBatch. On any error nothing of the partial tree wakes and it is queued for destruction.
std::vector<GameObject*> buildTemplate(World& world, const Template& t, const BuildOptions& options);

}  // namespace wex
