#pragma once
// A reader of RFC 4180 CSV text: comma-separated cells, records ended by CRLF or LF, cells in
// double quotes may hold commas, line breaks and doubled quotes (""). A leading UTF-8 byte
// order mark is skipped. The reader works in place over the text; cells stay valid until the
// next call of next().
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace wex {

class CsvReader {
public:
    explicit CsvReader(std::string_view text);

    // Reads the next record into `cells`; false at the end of the text.
    // Throws CsvError for an unterminated quote or text after a closing quote.
    bool next(std::vector<std::string_view>& cells);

    // The 1-based number of the record last read (the spreadsheet's row number).
    int recordNumber() const { return record_; }
    // The 1-based line on which the record last read starts.
    int lineNumber() const { return recordLine_; }

private:
    std::string_view readQuoted();

    std::string_view text_;
    std::size_t pos_ = 0;
    int record_ = 0;
    int line_ = 1;
    int recordLine_ = 1;
    std::deque<std::string> unescaped_;  // cells that held doubled quotes
};

struct CsvError {
    int line = 0;
    std::string message;
};

// True when the record has no cells or one empty cell (a blank line).
inline bool isBlankRecord(const std::vector<std::string_view>& cells) {
    return cells.empty() || (cells.size() == 1 && cells[0].empty());
}

}  // namespace wex
