#pragma once
// A sheet as a list of rows: the unit in which a workbook's sheet is handed around whole.
//
// TableSheet is the untyped base; TableSheetOf<Row> holds the rows of one row class in sheet
// order. Rows are shared with whoever added them (normally the table store), never copied.
// GetData hands out a pointer that stays valid as long as the sheet holds the row.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/error.h"
#include "platform/tables/table_schema.h"
#include "platform/tables/table_store.h"

namespace wex {

class TableSheet {
public:
    virtual ~TableSheet() = default;

    // Appends the row; a row of another row class appends an empty entry, so that positions
    // still match the source list.
    virtual void AddData(std::shared_ptr<const TableRow> row) = 0;
    virtual int GetDataCount() const = 0;
    // The row at a 0-based index (nullptr for an empty entry). Throws std::out_of_range for an
    // index outside 0 .. count - 1.
    virtual const TableRow* GetData(int index) const = 0;
    // Runs each row's hook in list order.
    virtual void OnAfterSerialized() = 0;
};

template <class Row>
class TableSheetOf : public TableSheet {
public:
    void AddData(std::shared_ptr<const TableRow> row) override {
        elements.push_back(std::dynamic_pointer_cast<const Row>(std::move(row)));
    }

    int GetDataCount() const override { return static_cast<int>(elements.size()); }

    const Row* GetData(int index) const override {
        if (index < 0 || index >= GetDataCount())
            throw std::out_of_range(std::string(Row::kSheet) + ": row index " + std::to_string(index) +
                                    " outside 0 .. " + std::to_string(GetDataCount() - 1));
        return elements[static_cast<std::size_t>(index)].get();
    }

    void OnAfterSerialized() override {
        // The hook is part of building a sheet: rows are made writable (the store creates each
        // one itself) and are read-only only to their readers. No game row changes itself in it.
        for (const auto& row : elements)
            if (row) const_cast<Row&>(*row).OnAfterSerialized();
    }

    // Takes every row of the store's sheet, in sheet order; an absent sheet adds nothing.
    void AddAll(const TableStore& store) {
        for (auto& row : store.GetList<Row>()) AddData(std::move(row));
    }

private:
    std::vector<std::shared_ptr<const Row>> elements;
};

}  // namespace wex
