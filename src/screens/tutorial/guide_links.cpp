/*
 * One shared table, emptied in place, so references from Get stay valid.
 */
#include "screens/tutorial/guide_links.h"

namespace {
GuideLinks& table() {
    static GuideLinks links;
    return links;
}
}  // namespace

GuideLinks& GuideLinks::Get() { return table(); }
void GuideLinks::Reset() { table() = GuideLinks{}; }
