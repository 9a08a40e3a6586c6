/*
 * Walks a CSV text once, handing out one record per call as views into that text, which must
 * outlive the reader. Quoted cells with doubled quotes are the exception: they are rebuilt in
 * storage that the next call clears. Line counting runs along with the position, so errors can
 * name a line even after multi-line cells.
 */
#include "platform/tables/csv_reader.h"

namespace wex {

CsvReader::CsvReader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
}

bool CsvReader::next(std::vector<std::string_view>& cells) {
    cells.clear();
    unescaped_.clear();
    if (pos_ >= text_.size()) return false;
    ++record_;
    recordLine_ = line_;
    while (true) {
        std::string_view cell;
        if (pos_ < text_.size() && text_[pos_] == '"') {
            cell = readQuoted();
        } else {
            std::size_t start = pos_;
            while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
            cell = text_.substr(start, pos_ - start);
        }
        cells.push_back(cell);
        // Tested after the cell is stored, so a text ending in "a," still yields its empty second
        // cell.
        if (pos_ >= text_.size()) return true;
        char c = text_[pos_];
        if (c == ',') {
            ++pos_;
            continue;
        }
        if (c == '\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++line_;
        return true;
    }
}

std::string_view CsvReader::readQuoted() {
    std::size_t start = ++pos_;  // past the opening quote
    bool escaped = false;
    while (true) {
        std::size_t q = text_.find('"', pos_);
        // The missing quote swallows the rest of the text, so the record's first line is the
        // useful one to report.
        if (q == std::string_view::npos) throw CsvError{recordLine_, "unterminated quoted cell"};
        for (std::size_t i = pos_; i < q; ++i)
            if (text_[i] == '\n') ++line_;
        if (q + 1 < text_.size() && text_[q + 1] == '"') {
            escaped = true;
            pos_ = q + 2;
            continue;
        }
        pos_ = q + 1;
        if (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r')
            throw CsvError{line_, "text after the closing quote of a cell"};
        std::string_view raw = text_.substr(start, q - start);
        if (!escaped) return raw;
        // A deque does not move its elements when it grows at the end, so views of earlier rebuilt
        // cells stay valid.
        std::string& out = unescaped_.emplace_back();
        out.reserve(raw.size());
        for (std::size_t i = 0; i < raw.size(); ++i) {
            out.push_back(raw[i]);
            if (raw[i] == '"') ++i;  // the second quote of a doubled pair
        }
        return out;
    }
}

}  // namespace wex
