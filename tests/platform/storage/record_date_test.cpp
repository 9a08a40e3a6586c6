/*
 * Pins the date value to a single text form by formatting and parsing it both ways, feeding the
 * parser near misses, and comparing two values across a month end.
 */
#include "platform/storage/record_date.h"

#include <gtest/gtest.h>

#include "platform/core/error.h"

using namespace wex;

namespace {

TEST(RecordDate, FormatsAndParsesTheOneTextForm) {
    RecordDate d{2024, 3, 1, 8, 5, 9};
    EXPECT_EQ(formatRecordDate(d), "2024-03-01 08:05:09");
    EXPECT_EQ(parseRecordDate("2024-03-01 08:05:09"), d);
    EXPECT_EQ(formatRecordDate(RecordDate{}), "0001-01-01 00:00:00");
    EXPECT_EQ(parseRecordDate("2024-02-29 23:59:59"), (RecordDate{2024, 2, 29, 23, 59, 59}));
}

TEST(RecordDate, RejectsOtherFormsAndImpossibleDates) {
    // Some entries have the wrong shape, others the right shape with a field out of range:
    // 2023-02-29 fails because 2023 is not a leap year.
    for (const char* bad : {"", "2024-03-01", "2024-03-01T08:05:09", "2024-3-01 08:05:09", "2024-03-01 08:05:09Z",
                            "2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-04-31 00:00:00",
                            "2024-01-01 24:00:00", "0000-01-01 00:00:00", "2024-01-01 00:60:00", "abcd-ef-gh ij:kl:mn"})
        EXPECT_FALSE(parseRecordDate(bad)) << bad;
    EXPECT_THROW(formatRecordDate(RecordDate{2024, 2, 30}), GameError);
}

TEST(RecordDate, OrdersChronologically) {
    // The earlier date has the larger day and hour, so the month must be compared first.
    EXPECT_LT((RecordDate{2024, 1, 31, 23}), (RecordDate{2024, 2, 1, 0}));
}

}  // namespace
