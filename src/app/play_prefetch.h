#pragma once
// The templates of what a level opens by itself during play: the large-cash pop-ups a collected
// cash bubble opens and the coins they fly to the HUD, the flying envelope the HUD makes on its
// first frame (from level 2 on), the cash banner, the out-of-steps and level-end pop-ups, the
// piggy bank. Each is made from its template in the frame a button, a timer or a host reply
// opens it; parsed there on first use, the template alone can take that frame over its budget.
// The main scene's start-up hands them to TemplateLibrary::prefetch, which parses them on
// worker threads, so those frames only build them. Nothing else changes: a template missing on
// disk is still reported by the load that needs it.
#include <string>
#include <vector>

#include "platform/scene/world.h"

namespace wex::app {

// The template paths, in the order they are prefetched (the likeliest first).
std::vector<std::string> PlayTemplates();

// Starts the parse of every template of PlayTemplates() not cached or on its way yet.
void PrefetchPlayTemplates(World& world);

}  // namespace wex::app
