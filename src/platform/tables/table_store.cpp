/*
 * Loads registered sheets from CSV files under a root folder into a set that replaces the store's
 * previous one. Each file is read whole, its header is matched to the described columns, and its
 * rows go to a sink in described order. A failing sheet becomes an error text in its outcome and
 * does not stop the others. A read can also start early in the background and serve several
 * stores; for that, register the sheets, call shareLoad(), then Load(), which waits for a matching
 * read or does its own.
 */
#include "platform/tables/table_store.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/core/log.h"
#include "platform/tables/csv_reader.h"

namespace wex {
namespace detail {
namespace {

std::string readWholeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SheetError{0, {}, "file missing or unreadable"};
    std::string text;
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    // An empty file skips the read and returns empty text, which the caller reports as a missing
    // header row. If the size cannot be found, tellg gives -1 and the stream check below throws.
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.seekg(0);
        in.read(text.data(), size);
    }
    if (!in) throw SheetError{0, {}, "file could not be read"};
    return text;
}

// For each described column, its position in the file's records.
std::vector<std::size_t> matchHeader(const std::vector<std::string_view>& header,
                                     const std::vector<std::string_view>& columns, const std::filesystem::path& file,
                                     std::vector<std::string>& warnings) {
    constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
    std::vector<std::size_t> at(columns.size(), kAbsent);
    for (std::size_t h = 0; h < header.size(); ++h) {
        std::string_view name = cells::trim(header[h]);
        bool known = false;
        for (std::size_t c = 0; c < columns.size(); ++c) {
            if (columns[c] != name) continue;
            if (at[c] != kAbsent) throw SheetError{1, std::string(name), "column appears twice in the header"};
            // With the header "name,ID" and the columns ID, name, the result is {1, 0}: sheets may
            // order their columns freely.
            at[c] = h;
            known = true;
        }
        if (!known) warnings.push_back(fmt::format("table {}: column '{}' is not read by the game, ignored", file.string(), name));
    }
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (at[c] == kAbsent) throw SheetError{1, std::string(columns[c]), "column missing from the header"};
    return at;
}

}  // namespace

// The cells passed to sink are views into text or the reader's storage, and ordered is reused for
// each row, so the sink must copy what it keeps.
void readSheetFile(const std::filesystem::path& file, const std::vector<std::string_view>& columns,
                   const RowSink& sink, std::vector<std::string>& warnings) {
    std::string text = readWholeFile(file);
    CsvReader csv(text);
    std::vector<std::string_view> record;
    std::vector<std::string_view> ordered(columns.size());
    try {
        if (!csv.next(record) || isBlankRecord(record)) throw SheetError{1, {}, "no header row"};
        std::vector<std::size_t> at = matchHeader(record, columns, file, warnings);
        const std::size_t width = record.size();
        while (csv.next(record)) {
            // Skipped records still count in recordNumber(), so reported rows match the
            // spreadsheet. In a one-column sheet, a row with an empty cell is skipped as well.
            if (isBlankRecord(record)) continue;
            // Positions in at come from the header, so equal width is what keeps record[at[c]]
            // within range.
            if (record.size() != width)
                throw SheetError{csv.recordNumber(), {},
                                 fmt::format("row has {} cells, the header has {}", record.size(), width)};
            for (std::size_t c = 0; c < columns.size(); ++c) ordered[c] = record[at[c]];
            sink(ordered, csv.recordNumber());
        }
    } catch (const CsvError& e) {
        // CsvError does not derive from std::exception, so it is converted here to a type that
        // readAll() catches. The reader counts a record before parsing it, so the number is that
        // of the broken one.
        throw SheetError{csv.recordNumber(), {}, fmt::format("malformed CSV at line {}: {}", e.line, e.message)};
    }
}

}  // namespace detail

TableStore::TableStore(std::filesystem::path root) : root_(std::move(root)), set_(std::make_shared<TableSet>()) {}

std::filesystem::path TableStore::fileIn(const std::filesystem::path& root, std::string_view workbook,
                                         std::string_view sheet) {
    // Going through u8string makes the path read the names as UTF-8; plain char text would be
    // taken in the native encoding on Windows.
    auto u8 = [](std::string_view s) { return std::u8string(s.begin(), s.end()); };
    return root / std::filesystem::path(u8(workbook)) / std::filesystem::path(u8(std::string(sheet) + ".csv"));
}

std::filesystem::path TableStore::fileOf(std::string_view workbook, std::string_view sheet) const {
    return fileIn(root_, workbook, sheet);
}

std::vector<TableStore::Outcome> TableStore::readAll(const std::filesystem::path& root,
                                                     const std::vector<Registration>& regs) {
    std::vector<Outcome> outcomes;
    outcomes.reserve(regs.size());
    // All slots exist before any thread starts, so the vector never reallocates under a worker and
    // outcomes keep registration order whichever sheet finishes first.
    for (const auto& reg : regs) outcomes.push_back({reg.type, nullptr, {}, {}});
    auto loadOne = [&](std::size_t i) {
        const Registration& reg = regs[i];
        std::filesystem::path file = fileIn(root, reg.workbook, reg.sheet);
        Outcome& out = outcomes[i];
        // loadOne also runs on helper threads, where an escaping exception would end the program.
        // Messages are only stored here; Load() logs them.
        try {
            out.sheet = reg.load(file, out.warnings);
        } catch (const detail::SheetError& e) {
            std::string where;
            if (e.row > 0) where += fmt::format(", row {}", e.row);
            if (!e.column.empty()) where += fmt::format(", column '{}'", e.column);
            out.error = fmt::format("table {}{}: {}; the sheet {}/{} stays absent", file.string(), where, e.message,
                                    reg.workbook, reg.sheet);
        } catch (const std::exception& e) {
            out.error = fmt::format("table {}: {}; the sheet {}/{} stays absent", file.string(), e.what(), reg.workbook,
                                    reg.sheet);
        }
    };

    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // fetch_add hands each index to exactly one thread, so no two threads write the same
        // outcome.
        for (std::size_t i; (i = next.fetch_add(1)) < outcomes.size();) loadOne(i);
    };
    // The calling thread works too, so one core is left for it: 2 cores give 1 helper, 8 give 3.
    // An unknown count is reported as 0 and gives none.
    unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()) - 1, 3);
    if (outcomes.size() < 4) helpers = 0;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) {
        try {
            threads.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // fewer helpers: the calling thread reads the rest
        }
    }
    work();
    // Joining makes the helpers' writes visible here and must come before the locals they use by
    // reference go away.
    for (auto& t : threads) t.join();
    return outcomes;
}

namespace {

// A read of some sheets over one root, shared by every store of that root whose sheets it holds.
struct SharedRead {
    std::filesystem::path root;
    std::vector<std::type_index> types;
    std::shared_future<std::shared_ptr<const std::vector<detail::SheetOutcome>>> done;
};

struct SharedReads {
    std::mutex mutex;
    std::vector<std::shared_ptr<SharedRead>> reads;
};

SharedReads& sharedReads() {
    static SharedReads reads;
    return reads;
}

// The root as a key: "a/b/../c/" and "a/c" are one folder.
std::filesystem::path rootKey(const std::filesystem::path& root) {
    std::filesystem::path key = root.lexically_normal();
    // Normalizing "a/b/../c/" leaves "a/c/", whose filename is empty, so its parent "a/c" is
    // taken. A bare "/" has no relative part and stays. The disk is not consulted, so links and
    // relative spellings of an absolute path remain different keys.
    if (!key.has_filename() && key.has_relative_path()) key = key.parent_path();
    return key;
}

// The read may hold more than is asked for: one of sheets A, B and C serves a store of A and C,
// but not one of A and D.
bool covers(const SharedRead& read, const std::filesystem::path& root, const std::vector<std::type_index>& types) {
    if (read.root != root) return false;
    for (const auto& t : types)
        if (std::find(read.types.begin(), read.types.end(), t) == read.types.end()) return false;
    return true;
}

}  // namespace

void TableStore::shareLoad() const {
    std::vector<std::type_index> types;
    for (const auto& reg : registered_) types.push_back(reg.type);
    const std::filesystem::path root = rootKey(root_);
    SharedReads& shared = sharedReads();
    // Held across both the search and the start, so two stores asking at once cannot both begin
    // the same read.
    std::lock_guard lock(shared.mutex);
    for (const auto& read : shared.reads)
        if (covers(*read, root, types)) return;
    auto read = std::make_shared<SharedRead>();
    read->root = root;
    read->types = std::move(types);
    try {
        // The task works on copies of the root and registrations, so it does not depend on this
        // store staying alive or unchanged.
        read->done = std::async(std::launch::async, [root = root_, regs = registered_] {
                         return std::make_shared<const std::vector<Outcome>>(readAll(root, regs));
                     }).share();
    } catch (const std::system_error&) {
        return;  // no thread to be had: each Load() reads the files itself
    }
    shared.reads.push_back(std::move(read));
}

void TableStore::finishSharedLoads() {
    std::vector<std::shared_ptr<SharedRead>> reads;
    {
        std::lock_guard lock(sharedReads().mutex);
        // Only the list is copied under the lock; waiting happens outside it, so other stores can
        // still look up reads meanwhile.
        reads = sharedReads().reads;
    }
    for (const auto& read : reads) read->done.wait();
}

// A finished read stays listed and keeps serving its old contents, so this must run before Load()
// can pick up files changed since.
void TableStore::forgetSharedLoads() {
    std::vector<std::shared_ptr<SharedRead>> reads;
    {
        std::lock_guard lock(sharedReads().mutex);
        reads.swap(sharedReads().reads);
    }
    for (const auto& read : reads) read->done.wait();
}

std::optional<std::vector<TableStore::Outcome>> TableStore::sharedOutcomes() const {
    std::vector<std::type_index> types;
    for (const auto& reg : registered_) types.push_back(reg.type);
    const std::filesystem::path root = rootKey(root_);
    std::shared_ptr<SharedRead> found;
    {
        SharedReads& shared = sharedReads();
        std::lock_guard lock(shared.mutex);
        for (const auto& read : shared.reads)
            if (covers(*read, root, types)) {
                found = read;
                break;
            }
    }
    if (!found) return std::nullopt;
    // The reference points into the future's shared state, which found keeps alive even if the
    // list is emptied meanwhile.
    const std::vector<Outcome>& all = *found->done.get();  // waits for the rest of the read
    std::vector<Outcome> mine;
    mine.reserve(types.size());
    for (const auto& t : types)
        for (const auto& out : all)
            if (out.type == t) {
                // Copied, because Load() moves the sheets out of what it receives and other stores
                // may still need this read.
                mine.push_back(out);
                break;
            }
    return mine;
}

int TableStore::Load() {
    std::optional<std::vector<Outcome>> outcomes = sharedOutcomes();
    if (!outcomes) outcomes = readAll(root_, registered_);
    // The new set is filled aside and swapped in at the end. It starts empty, so a sheet that
    // fails now is absent even if an earlier load had it.
    auto set = std::make_shared<TableSet>();
    for (auto& out : *outcomes) {
        for (const auto& w : out.warnings) log::warning("{}", w);
        if (out.sheet)
            set->sheets.emplace(out.type, std::move(out.sheet));
        else
            log::error("{}", out.error);
    }
    int count = static_cast<int>(set->sheets.size());
    set_ = std::move(set);
    return count;
}

}  // namespace wex
