#pragma once
// LinkCensus: a list of the links a links table holds and whether each is installed. Every
// table of std::function slots that the boot fills (BoardLinks, BridgeLinks, EnvelopeLinks, the
// HUD's bindings, ...) lists its links in a census function written right under its fields, so
// that a new link is listed where it is declared:
//
//     void census(wex::LinkCensus& c) const {
//         WEX_LINK(c, showGamePanel);
//         WEX_LINK(c, openRedPopup3.open);   // a link inside a nested group
//     }
//
// The app's boot census (app/boot_census.h) gathers every table and its test checks, after the
// real boot, that each link is installed unless it waits for a part that is not built yet.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wex {

struct LinkState {
    std::string name;  // "Table.link"
    bool installed = false;
};

class LinkCensus {
public:
    // Links added from now on belong to `table`.
    LinkCensus& table(std::string_view name) {
        table_ = name;
        return *this;
    }
    template <class F>
    void add(std::string_view link, const std::function<F>& slot) {
        links_.push_back({table_ + "." + std::string(link), static_cast<bool>(slot)});
    }
    const std::vector<LinkState>& links() const { return links_; }

private:
    std::string table_;
    std::vector<LinkState> links_;
};

}  // namespace wex

// Lists one link under its own name (member access allowed: openRedPopup3.open).
#define WEX_LINK(census, link) (census).add(#link, link)
