#pragma once
// The boot census: every link of every links table the main scene's boot fills (the std::function
// slots through which a lower layer reaches a higher one), with whether it is installed now.
// Each table lists its own links in a census function beside its fields; this gathers them all.
// A new links table is added here, and its links are listed beside its own definition.
#include <vector>

#include "foundation/core/link_census.h"

namespace wex::app {

std::vector<LinkState> bootCensus();

}  // namespace wex::app
