// The boot census: after the real boot (the one `wexaloo` runs) every link of every links table is
// installed, except the links listed in boot_census_waiting.inc, each waiting for a part that is
// not built yet. A link missing and not listed fails, and so does a listed link that is installed
// (its entry must go). Each table's census lists all of its links: a table of links only is as
// large as its listed links, so a link added without listing it fails here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/boot_census.h"
#include "app/test_panels_boot.h"
#include "real_boot_fixture.h"

namespace {

struct Waiting {
    const char* link;
    const char* part;
};

const std::vector<Waiting> kWaiting = {
#include "boot_census_waiting.inc"
};

// Builds without the test panels (the release preset) leave their links empty on purpose: nothing
// in such a build may reach a test panel. Builds with them install these like any other link.
const std::vector<std::string> kTestPanelLinks = {
    "ConfigMgrLinks.ecpmPanelShown",
    "ConfigMgrLinks.refrishEcpmPanel",
    "TestPanelLinks.openTestPanel",
};

using BootCensusTest = RealBootTest;

TEST_F(BootCensusTest, EveryLinkIsInstalledByTheBootExceptThoseWaitingForAnUnbuiltPart) {
    boot({.level = 1});
    runFor(1.0);  // the scene's first frames and the start-up timers have run

    std::map<std::string, bool> census;
    for (const wex::LinkState& l : wex::app::bootCensus()) {
        EXPECT_TRUE(census.emplace(l.name, l.installed).second) << l.name << " is listed twice by its table";
    }
    ASSERT_GT(census.size(), 100u) << "the census reaches every table";

    std::set<std::string> waiting;
    for (const Waiting& w : kWaiting) {
        EXPECT_TRUE(waiting.insert(w.link).second) << w.link << " is listed twice in the waiting list";
        EXPECT_NE(std::string(w.part), "") << w.link << " names the part it waits for";
        const auto it = census.find(w.link);
        if (it == census.end()) {
            ADD_FAILURE() << w.link << " is in the waiting list but no table has it";
            continue;
        }
        EXPECT_FALSE(it->second) << w.link << " is installed now: take it off the waiting list (it waited for "
                                 << w.part << ")";
    }
    for (const std::string& link : kTestPanelLinks) {
        const auto it = census.find(link);
        if (it == census.end()) {
            ADD_FAILURE() << link << " is a test panel link but no table has it";
            continue;
        }
        const bool built = wex::app::testPanelsBuilt();
        EXPECT_EQ(it->second, built) << link
                                     << (built ? " is not installed in a build with the test panels"
                                               : " is installed in a build without the test panels");
        census.erase(it);
    }
    for (const auto& [link, installed] : census)
        if (!installed && !waiting.count(link))
            ADD_FAILURE() << link << " is not installed by the boot and not in the waiting list";
}

TEST(BootCensusWaitingList, IsSortedByThePartEachLinkWaitsFor) {
    for (std::size_t i = 1; i < kWaiting.size(); ++i) {
        const std::string a = kWaiting[i - 1].part, b = kWaiting[i].part;
        const std::string la = kWaiting[i - 1].link, lb = kWaiting[i].link;
        EXPECT_TRUE(a < b || (a == b && la < lb)) << "out of order: " << la << " (" << a << ") before " << lb << " ("
                                                  << b << ")";
    }
}

// How many links a table lists in its census.
template <class T>
std::size_t listed(const T& table) {
    wex::LinkCensus c;
    table.census(c);
    return c.links().size();
}

TEST(BootCensusTables, EachTableListsEveryLinkItHolds) {
    // Each of these holds std::function slots only, all of one size.
    constexpr std::size_t kSlot = sizeof(std::function<void()>);
    struct Case {
        const char* table;
        std::size_t size, listed;
    };
    const Case cases[] = {
        {"BridgeLinks", sizeof(BridgeLinks), listed(BridgeLinks::Get())},
        {"ConfigMgrLinks", sizeof(ConfigMgrLinks), listed(ConfigMgrLinks::Get())},
        {"WeChatProfileSource", sizeof(WeChatProfileSource), listed(AudioMgr::weChatSource)},
        {"LevelProgressSource", sizeof(wex::LevelProgressSource), listed(wex::LevelProgressSource{})},
        {"BoardLinks", sizeof(wex::BoardLinks), listed(wex::BoardLinks::Get())},
        {"LevelEndLinks", sizeof(wex::LevelEndLinks), listed(wex::LevelEndLinks::Get())},
        {"PieceLinks", sizeof(wex::PieceLinks), listed(wex::PieceLinks::Get())},
        {"ProgressLinks", sizeof(wex::ProgressLinks), listed(wex::ProgressLinks::Get())},
        {"HudLevel", sizeof(HudLevel), listed(GamePanel::level)},
        {"HudLevelEnd", sizeof(HudLevelEnd), listed(GamePanel::levelEnd)},
        {"EnvelopeLinks", sizeof(EnvelopeLinks), listed(EnvelopeLinks::Get())},
        {"WalletHudLinks", sizeof(WalletHudLinks), listed(WalletHudLinks::Get())},
        {"OrderSystemControl::LevelSource", sizeof(OrderSystemControl::LevelSource),
         listed(OrderSystemControl::Levels)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.size, c.listed * kSlot) << c.table << " holds a link its census omits";
}

}  // namespace
