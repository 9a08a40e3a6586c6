/*
 * Checks that CsvReader splits text into records and cells, including quoted commas, quoted line
 * breaks and doubled quotes. The table of cases goes through readAll, which drains a reader into
 * owned strings for comparison. Two further tests call next directly to check the record and line
 * counters and the exception for malformed quoting.
 */
#include "platform/tables/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace wex;

namespace {

// next hands out string views, so each record is copied into strings; the result then depends on
// neither the reader nor the reused cells vector.
std::vector<std::vector<std::string>> readAll(std::string_view text) {
    CsvReader csv(text);
    std::vector<std::string_view> cells;
    std::vector<std::vector<std::string>> out;
    while (csv.next(cells)) out.emplace_back(cells.begin(), cells.end());
    return out;
}

using Records = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* name;
    std::string text;
    Records expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvReaderCases : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvReaderCases, ReadsRecords) { EXPECT_EQ(readAll(GetParam().text), GetParam().expected); }

// The lambda at the end supplies the test name suffixes, so case names must be unique and hold
// just ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvReaderCases,
    ::testing::Values(
        CsvCase{"plain", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"crlf_and_no_final_break", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        CsvCase{"empty_cells", ",,\n", {{"", "", ""}}},
        CsvCase{"quoted_comma_and_break", "\"x,y\",\"line1\nline2\"\n", {{"x,y", "line1\nline2"}}},
        CsvCase{"doubled_quotes", "\"say \"\"hi\"\"\",z\n", {{"say \"hi\"", "z"}}},
        CsvCase{"empty_quoted", "\"\",1\n", {{"", "1"}}},
        CsvCase{"bom_skipped", "\xEF\xBB\xBFID,名字\n1,炸弹飞现金\n", {{"ID", "名字"}, {"1", "炸弹飞现金"}}},
        CsvCase{"blank_line_kept_as_blank_record", "a\n\nb\n", {{"a"}, {""}, {"b"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvReader, CountsRecordsNotLinesForQuotedBreaks) {
    CsvReader csv("h\n\"a\nb\"\nc\n");
    std::vector<std::string_view> cells;
    ASSERT_TRUE(csv.next(cells));
    ASSERT_TRUE(csv.next(cells));
    EXPECT_EQ(csv.recordNumber(), 2);
    ASSERT_TRUE(csv.next(cells));
    EXPECT_EQ(csv.recordNumber(), 3);
    EXPECT_EQ(csv.lineNumber(), 4);
    EXPECT_FALSE(csv.next(cells));
}

TEST(CsvReader, RejectsMalformedQuoting) {
    // The first text never closes its quote; the second has characters between the closing quote
    // and the comma.
    for (std::string_view text : {"a,\"open\n", "\"closed\"junk,1\n"}) {
        CsvReader csv(text);
        std::vector<std::string_view> cells;
        EXPECT_THROW(csv.next(cells), CsvError) << text;
    }
}

}  // namespace
