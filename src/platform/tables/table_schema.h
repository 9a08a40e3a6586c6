#pragma once
// How a row class tells the table store about its columns. A row class derives from TableRow and
// has a static describe(TableSchema<Row>&) that names its key column first, then its other
// columns, each bound to the field the store fills:
//
//   class StarScore : public TableRow {
//   public:
//       static constexpr std::string_view kWorkbook = "GameValue", kSheet = "StarScore";
//       static void describe(TableSchema<StarScore>& s) {
//           s.key("ID", &StarScore::ID_);
//           s.column("onestar", &StarScore::onestar_);
//       }
//       int ID() const { return ID_; }
//       int onestar() const { return onestar_; }
//   private:
//       friend class TableSchema<StarScore>;
//       int ID_ = 0;
//       int onestar_ = 0;
//   };
//
// Field types: int, float, double, bool, std::string, std::vector<int>, std::vector<float>,
// std::vector<std::string>; the key is int or std::string. Cell rules are in cell_parse.h.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/error.h"
#include "platform/tables/cell_parse.h"

namespace wex {

// Base of every row class. Rows are filled once by the store and never changed afterwards.
struct TableRow {
    virtual ~TableRow() = default;
    // Runs once per row after its whole sheet has loaded.
    virtual void OnAfterSerialized() {}
};

namespace detail {
template <class M>
inline constexpr bool kIsTableField =
    std::is_same_v<M, int> || std::is_same_v<M, float> || std::is_same_v<M, double> || std::is_same_v<M, bool> ||
    std::is_same_v<M, std::string> || std::is_same_v<M, std::vector<int>> ||
    std::is_same_v<M, std::vector<float>> || std::is_same_v<M, std::vector<std::string>>;
}  // namespace detail

template <class Row>
class TableSchema {
public:
    using Setter = std::function<std::optional<std::string>(Row&, std::string_view)>;
    struct Column {
        std::string name;
        Setter set;
    };

    // The key column; it must be named first.
    template <class M>
    void key(std::string_view column, M Row::*member) {
        static_assert(std::is_same_v<M, int> || std::is_same_v<M, std::string>, "a key column is int or std::string");
        if (!columns_.empty()) throw GameError("key column '" + std::string(column) + "' must be the first column");
        textKey_ = std::is_same_v<M, std::string>;
        if constexpr (std::is_same_v<M, int>)
            intKeyOf_ = [member](const Row& r) { return r.*member; };
        else
            textKeyOf_ = [member](const Row& r) -> const std::string& { return r.*member; };
        add(column, member);
    }

    template <class M>
    void column(std::string_view column, M Row::*member) {
        static_assert(detail::kIsTableField<M>, "unsupported column type");
        if (columns_.empty()) throw GameError("column '" + std::string(column) + "' named before the key column");
        add(column, member);
    }

    const std::vector<Column>& columns() const { return columns_; }
    bool textKey() const { return textKey_; }
    int intKeyOf(const Row& r) const { return intKeyOf_(r); }
    const std::string& textKeyOf(const Row& r) const { return textKeyOf_(r); }

private:
    template <class M>
    void add(std::string_view column, M Row::*member) {
        for (const auto& c : columns_)
            if (c.name == column) throw GameError("column '" + std::string(column) + "' described twice");
        columns_.push_back({std::string(column), [member](Row& r, std::string_view cell) {
                                return cells::parse(cell, r.*member);
                            }});
    }

    std::vector<Column> columns_;
    bool textKey_ = false;
    std::function<int(const Row&)> intKeyOf_;
    std::function<const std::string&(const Row&)> textKeyOf_;
};

}  // namespace wex
