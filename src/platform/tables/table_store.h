#pragma once
// TableStore: the read-only configuration sheets of the game.
//
// Each sheet is one UTF-8 CSV file, <root>/<Workbook>/<Sheet>.csv (an optional byte order mark
// is skipped), whose first record names the columns. Columns are matched by header name, so
// their order in the file is free; a header the row class does not describe is ignored with a
// warning, a described column missing from the header is an error. Cell rules: cell_parse.h.
//
// Load() reads every registered sheet. A sheet that cannot be loaded (missing or unreadable
// file, bad CSV, bad cell, empty or duplicate key) is logged with the file, the row (the
// spreadsheet's row number, the header being row 1) and the column, and stays absent; the
// other sheets still load. Rows are immutable once loaded and shared by every reader; the set
// of loaded sheets is itself immutable and may be handed to other stores with adopt().
//
// Many owners make a store of the same sheets and load it on first use, often in the middle of
// a frame. shareLoad() reads a store's sheets once, on a worker thread, for all of them: every
// later Load() over the same root whose sheets are all among them takes the parsed sheets
// (waiting for the rest of the read) and writes the same log lines its own read would have.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/tables/table_schema.h"

namespace wex {

namespace detail {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct SheetBase {
    virtual ~SheetBase() = default;
};

template <class Row>
struct Sheet : SheetBase {
    std::vector<std::shared_ptr<const Row>> rows;
    std::unordered_map<int, std::size_t> byInt;
    std::unordered_map<std::string, std::size_t, TextHash, std::equal_to<>> byText;
};

// A fault that keeps a sheet from loading.
struct SheetError {
    int row = 0;          // 0 when the fault is not in one row (missing file)
    std::string column;   // empty when the fault is not in one column
    std::string message;
};

using RowSink = std::function<void(const std::vector<std::string_view>& cells, int row)>;

// Reads the CSV file, matches its header against `columns` and passes each data row to `sink`
// with its cells in the order of `columns`. Throws SheetError; notes harmless oddities (extra
// columns) in `warnings`.
void readSheetFile(const std::filesystem::path& file, const std::vector<std::string_view>& columns,
                   const RowSink& sink, std::vector<std::string>& warnings);

template <class Row>
std::shared_ptr<const SheetBase> loadSheet(const std::filesystem::path& file, const TableSchema<Row>& schema,
                                           std::vector<std::string>& warnings) {
    auto sheet = std::make_shared<Sheet<Row>>();
    std::vector<std::shared_ptr<Row>> rows;
    rows.reserve(256);
    const auto& cols = schema.columns();
    std::vector<std::string_view> names;
    names.reserve(cols.size());
    for (const auto& c : cols) names.push_back(c.name);
    readSheetFile(file, names, [&](const std::vector<std::string_view>& cells, int rowNumber) {
        auto row = std::make_shared<Row>();
        for (std::size_t i = 0; i < cols.size(); ++i)
            if (auto err = cols[i].set(*row, cells[i])) throw SheetError{rowNumber, cols[i].name, std::move(*err)};
        std::size_t index = rows.size();
        bool fresh;
        if (schema.textKey()) {
            const std::string& k = schema.textKeyOf(*row);
            if (k.empty()) throw SheetError{rowNumber, cols[0].name, "empty key"};
            fresh = sheet->byText.emplace(k, index).second;
        } else {
            if (cells::trim(cells[0]).empty()) throw SheetError{rowNumber, cols[0].name, "empty key"};
            fresh = sheet->byInt.emplace(schema.intKeyOf(*row), index).second;
        }
        if (!fresh) throw SheetError{rowNumber, cols[0].name, "duplicate key '" + std::string(cells[0]) + "'"};
        rows.push_back(std::move(row));
    }, warnings);
    for (const auto& r : rows) r->OnAfterSerialized();
    sheet->rows.assign(rows.begin(), rows.end());
    return sheet;
}

// One sheet's read: the sheet, or the error line that keeps it absent; its warnings.
struct SheetOutcome {
    std::type_index type;
    std::shared_ptr<const SheetBase> sheet;
    std::vector<std::string> warnings;
    std::string error;
};

}  // namespace detail

// The loaded sheets, by row class. Immutable; shared between stores that adopt it.
struct TableSet {
    std::unordered_map<std::type_index, std::shared_ptr<const detail::SheetBase>> sheets;
};

class TableStore {
public:
    // `root` holds one folder per workbook (the game's is assets/tables).
    explicit TableStore(std::filesystem::path root);

    // Adds a row class to the sheets Load() reads. Registering the same class again is harmless.
    template <class Row>
    void registerSheet();

    // Reads every registered sheet, replacing what the store held. Returns the number loaded.
    // Sheets are parsed on a few threads at once (row hooks run there); the log lines are
    // written afterwards on the calling thread, in registration order. When a shared read of
    // this root covers every registered sheet, its result is taken instead of reading again.
    int Load();

    // Starts reading every registered sheet on a worker thread, for every store over this root
    // (this one included) whose Load() comes later: for files that do not change while the
    // process runs, read by many owners. Nothing is logged here; a sheet that fails is reported
    // by each Load() that takes it, with the message of its own read. Nothing happens when a
    // shared read of this root covers these sheets already, or when no thread can be started.
    void shareLoad() const;
    // Waits until every shared read on its way is done, so no worker thread is left running:
    // for a process about to fork, whose copy would wait for ever on a thread it has not.
    static void finishSharedLoads();
    // Drops every shared read (after waiting for it): later loads read the files themselves.
    static void forgetSharedLoads();

    // A new list of the sheet's rows in sheet order; empty when the sheet is absent.
    template <class Row>
    std::vector<std::shared_ptr<const Row>> GetList() const;

    // The row whose key column equals `key` (an integer, or text for a text-keyed sheet);
    // nullptr when there is no such row or the sheet is absent.
    template <class Row, class K>
    std::shared_ptr<const Row> Get(const K& key) const;

    template <class Row>
    bool loaded() const {
        return sheet<Row>() != nullptr;
    }

    // The loaded set, to hand to another store without parsing the files again.
    std::shared_ptr<const TableSet> sheets() const { return set_; }
    void adopt(std::shared_ptr<const TableSet> set) { set_ = set ? std::move(set) : std::make_shared<TableSet>(); }

    const std::filesystem::path& root() const { return root_; }
    // Where a row class's sheet is read from.
    std::filesystem::path fileOf(std::string_view workbook, std::string_view sheet) const;

private:
    using Loader = std::function<std::shared_ptr<const detail::SheetBase>(const std::filesystem::path&,
                                                                            std::vector<std::string>& warnings)>;
    struct Registration {
        std::type_index type;
        std::string workbook;
        std::string sheet;
        Loader load;
    };
    using Outcome = detail::SheetOutcome;

    static std::filesystem::path fileIn(const std::filesystem::path& root, std::string_view workbook,
                                        std::string_view sheet);
    static std::vector<Outcome> readAll(const std::filesystem::path& root, const std::vector<Registration>& regs);
    // The outcomes of a shared read covering every registered sheet, in registration order
    // (waiting for the read to finish); nullopt when there is none.
    std::optional<std::vector<Outcome>> sharedOutcomes() const;

    template <class Row>
    const detail::Sheet<Row>* sheet() const {
        auto it = set_->sheets.find(std::type_index(typeid(Row)));
        return it == set_->sheets.end() ? nullptr : static_cast<const detail::Sheet<Row>*>(it->second.get());
    }

    std::filesystem::path root_;
    std::vector<Registration> registered_;
    std::shared_ptr<const TableSet> set_;
};

template <class Row>
void TableStore::registerSheet() {
    static_assert(std::is_base_of_v<TableRow, Row>, "a row class derives from TableRow");
    static_assert(std::is_default_constructible_v<Row>, "a row class is default constructible");
    std::type_index type(typeid(Row));
    for (const auto& r : registered_)
        if (r.type == type) return;
    auto schema = std::make_shared<TableSchema<Row>>();
    Row::describe(*schema);
    if (schema->columns().empty())
        throw GameError("row class of " + std::string(Row::kWorkbook) + "/" + std::string(Row::kSheet) +
                        " describes no columns");
    registered_.push_back({type, std::string(Row::kWorkbook), std::string(Row::kSheet),
                           [schema](const std::filesystem::path& file, std::vector<std::string>& warnings) {
                               return detail::loadSheet(file, *schema, warnings);
                           }});
}

template <class Row>
std::vector<std::shared_ptr<const Row>> TableStore::GetList() const {
    if (auto* s = sheet<Row>()) return s->rows;
    return {};
}

template <class Row, class K>
std::shared_ptr<const Row> TableStore::Get(const K& key) const {
    const auto* s = sheet<Row>();
    if (!s) return nullptr;
    if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
        if (!std::in_range<int>(key)) return nullptr;
        auto it = s->byInt.find(static_cast<int>(key));
        return it == s->byInt.end() ? nullptr : s->rows[it->second];
    } else {
        static_assert(std::is_convertible_v<const K&, std::string_view>, "a key is an integer or a text");
        auto it = s->byText.find(std::string_view(key));
        return it == s->byText.end() ? nullptr : s->rows[it->second];
    }
}

}  // namespace wex
