/*
 * Answers per-level questions from a table store that Init() must load first. GetScoreTable caches
 * one score row in `star`, and the star-bar and diamond getters read that cached row. The level
 * lists and the gem draw walk whole sheets, while the ticket, gem-level and guide queries also
 * need the readers given to SetProgress. A missing row or reader that a query depends on surfaces
 * as a GameError naming the problem.
 */
#include "foundation/config/table_mgr.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "platform/core/error.h"

namespace wex {

namespace {

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The bound reader, or GameError naming the operation that needed it.
template <class F>
const F& bound(const F& reader, const char* operation) {
    // Testing the reader here replaces the std::bad_function_call that calling an empty
    // std::function would throw, which would not say what was asked.
    if (!reader) throw GameError(std::string("TableMgr.") + operation + ": the player progress is not bound");
    return reader;
}

}  // namespace

TableMgr::TableMgr(const std::filesystem::path& tablesRoot) : store_(MakeConfigStore(tablesRoot)) {}

void TableMgr::Init() {
    store_.Load();
}

void TableMgr::GetScoreTable(int level) {
    // A level without a row overwrites `star` with null, so the previous level's scores cannot be
    // used for it by mistake.
    star = GetScore(level);
}

std::shared_ptr<const StarScore> TableMgr::GetScore(int level) const {
    return store_.Get<StarScore>(level);
}

const StarScore& TableMgr::loadedStar(const char* what) const {
    // `star` is null before the first GetScoreTable and after one for a level with no row, so both
    // cases end here.
    if (!star) throw GameError(std::string("TableMgr.") + what + ": no level's star scores are loaded");
    return *star;
}

float TableMgr::GetStarPro(int nowScore) const {
    const StarScore& row = loadedStar("GetStarPro");
    float t;
    if (row.FullMarks() == 0)
        t = nowScore > 0 ? 1.0f : 0.0f;  // 0 / 0 would leave the bar at not-a-number
    else
        t = std::clamp(static_cast<float>(nowScore) / static_cast<float>(row.FullMarks()), 0.0f, 1.0f);
    // With FullMarks 200, a score of 50 gives t = 0.25 and a fill of 0.1 + 0.56 * 0.25 = 0.24. A
    // negative score is clamped to the empty fill.
    return kStarBarEmpty + (kStarBarFull - kStarBarEmpty) * t;
}

int TableMgr::GetDiamondNum(bool isPassed) const {
    const StarScore& row = loadedStar("GetDiamondNum");
    return isPassed ? row.diamond() : row.OneDiamond();
}

// Walks the rows themselves rather than fetching keys 1 .. row count, so that a sheet with a
// gap in its keys loses no level and fails nothing.
std::vector<int> TableMgr::levelsWhere(bool (*marked)(const StarScore&)) const {
    std::vector<int> levels;
    for (const auto& row : store_.GetList<StarScore>())
        if (marked(*row)) levels.push_back(row->ID());
    // Rows arrive in sheet order, which need not be ascending by ID.
    std::sort(levels.begin(), levels.end());
    return levels;
}

std::vector<int> TableMgr::InitTicketLevel() const {
    return levelsWhere([](const StarScore& r) { return r.raffle() == 1; });
}

std::vector<int> TableMgr::InitMoneyLevel() const {
    return levelsWhere([](const StarScore& r) { return r.money() == 1; });
}

std::vector<int> TableMgr::InitGemData() const {
    return levelsWhere([](const StarScore& r) { return r.gem() == 1; });
}

int TableMgr::GetTickLevel() const {
    const int unlocked = bound(progress_.UnlockLevel, "GetTickLevel")();
    // The saved order decides, not the size: with 5 unlocked and the list 3, 9, 7 the result is 9.
    for (int level : bound(progress_.TicketLevel, "GetTickLevel")())
        if (level > unlocked) return level;
    return 0;
}

bool TableMgr::IsColorGem(int Level) const {
    return contains(bound(progress_.GemLevel, "IsColorGem")(), Level);
}

bool TableMgr::NeedMapGuide(int level) const {
    return contains(bound(progress_.NeedGudieMap, "NeedMapGuide")(), level);
}

const Guide& TableMgr::currentGuide() const {
    // The three guide getters share this call, so the error label names them all.
    const int level = bound(progress_.CurrentLevel, "GuideImg1/GuideImg2/GuideDes")();
    auto row = store_.Get<Guide>(level);
    if (!row) throw GameError("TableMgr: the Guide sheet has no row for level " + std::to_string(level));
    // The store keeps its rows for its whole life, so the reference outlives this shared_ptr.
    return *row;
}

std::string TableMgr::GuideImg1() const {
    return currentGuide().SpriteName1();
}
std::string TableMgr::GuideImg2() const {
    return currentGuide().SpriteName2();
}
std::string TableMgr::GuideDes() const {
    return currentGuide().Des1();
}

std::vector<int> TableMgr::GuideData() const {
    std::vector<int> ids;
    for (const auto& row : store_.GetList<Guide>()) ids.push_back(row->ID());
    return ids;
}

DiamondsType TableMgr::GetGemColor(const std::function<int(int, int)>& range) const {
    static constexpr std::pair<std::string_view, DiamondsType> kNames[] = {
        {"青色宝石", DiamondsType::cyan},   {"紫色宝石", DiamondsType::purple},
        {"黄色宝石", DiamondsType::yellow}, {"红色宝石", DiamondsType::red},
        {"蓝色宝石", DiamondsType::blue},
    };
    auto rows = store_.GetList<Share>();
    // Key order, as the draw is defined over the keys; sorting also spares a lookup per key.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a->ID() < b->ID(); });
    // Summed in long long because several int weights can exceed the int range; negative weights
    // count as 0.
    long long total = 0;
    for (const auto& row : rows) total += std::max(row->weight(), 0);
    // Returns before drawing, since [0, 0) holds no integer to pick.
    if (total <= 0) return DiamondsType::cyan;
    const int r = range(0, static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max())));
    long long running = 0;
    for (const auto& row : rows) {
        running += std::max(row->weight(), 0);
        // The first row whose running sum exceeds r wins. Weights 10, 0, 30 make r 0 to 9 pick the
        // first row and 10 to 39 the third.
        if (running <= r) continue;
        // An unknown name does not end the walk: the sum stays above r, so the next row with a
        // known name is taken.
        for (const auto& [name, colour] : kNames)
            if (row->gem() == name) return colour;
    }
    return DiamondsType::cyan;
}

}  // namespace wex
