#include "platform/tables/table_store.h"

#include <algorithm>
#include <atomic>
#include <fstream>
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
            if (isBlankRecord(record)) continue;
            if (record.size() != width)
                throw SheetError{csv.recordNumber(), {},
                                 fmt::format("row has {} cells, the header has {}", record.size(), width)};
            for (std::size_t c = 0; c < columns.size(); ++c) ordered[c] = record[at[c]];
            sink(ordered, csv.recordNumber());
        }
    } catch (const CsvError& e) {
        throw SheetError{csv.recordNumber(), {}, fmt::format("malformed CSV at line {}: {}", e.line, e.message)};
    }
}

}  // namespace detail

TableStore::TableStore(std::filesystem::path root) : root_(std::move(root)), set_(std::make_shared<TableSet>()) {}

std::filesystem::path TableStore::fileOf(std::string_view workbook, std::string_view sheet) const {
    auto u8 = [](std::string_view s) { return std::u8string(s.begin(), s.end()); };
    return root_ / std::filesystem::path(u8(workbook)) / std::filesystem::path(u8(std::string(sheet) + ".csv"));
}

namespace {

struct Outcome {
    std::shared_ptr<const detail::SheetBase> sheet;
    std::vector<std::string> warnings;
    std::string error;
};

}  // namespace

int TableStore::Load() {
    std::vector<Outcome> outcomes(registered_.size());
    auto loadOne = [&](std::size_t i) {
        const Registration& reg = registered_[i];
        std::filesystem::path file = fileOf(reg.workbook, reg.sheet);
        Outcome& out = outcomes[i];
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
        for (std::size_t i; (i = next.fetch_add(1)) < outcomes.size();) loadOne(i);
    };
    unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()) - 1, 3);
    if (outcomes.size() < 4) helpers = 0;
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();

    auto set = std::make_shared<TableSet>();
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        for (const auto& w : outcomes[i].warnings) log::warning("{}", w);
        if (outcomes[i].sheet)
            set->sheets.emplace(registered_[i].type, std::move(outcomes[i].sheet));
        else
            log::error("{}", outcomes[i].error);
    }
    int count = static_cast<int>(set->sheets.size());
    set_ = std::move(set);
    return count;
}

}  // namespace wex
