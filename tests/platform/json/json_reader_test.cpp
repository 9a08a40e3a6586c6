/*
 * Checks the JSON layer in its two styles: reading a text straight into structs, and picking
 * loosely typed fields out of a parsed document. Both report bad input as an error result instead
 * of throwing, and their messages must not quote the input. The sample tables at the top feed the
 * ordinary tests and also serve as seeds for the fuzz test, which cuts and mutates them and runs
 * the results through the same functions.
 */
#include "platform/json/json_reader.h"

#include <gtest/gtest.h>

#include <random>

using namespace wex;

namespace {

// Holds fewer fields than the sample rows carry; members such as projectId are ignored when a row
// is read.
struct Band {
    std::string id;
    int coefficientType = 0;
    std::string ecpmInterval;
    float coefficientValue = 0;
};
// The WITH_DEFAULT form takes absent members from a default-built Band, where the plain form would
// throw. The field names double as the JSON keys, so renaming a field changes the format that is
// read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Band, id, coefficientType, ecpmInterval, coefficientValue)

struct BandList {
    std::vector<Band> datas;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(BandList, datas)

const std::string kTable =
    R"([{"id":"a1","projectId":"p","coefficientType":1,"ecpmInterval":"0,50","coefficientValue":1.2,)"
    R"("maxValue":2,"minValue":1,"createdAt":"","updatedAt":""},)"
    R"({"id":"a2","coefficientType":2,"ecpmInterval":"50,100","coefficientValue":1.5}])";

// The first row sends its fee and status as numbers; the second sends them as text and leaves out
// several members.
const std::string kHistory =
    R"({"data":[{"waKey":"dayOne03","fee":0.3,"count":1,"status":1,"createdAt":"2024-01-01 10:00:00",)"
    R"("updatedAt":"2024-01-01 10:00:05"},{"waKey":"day7","fee":"0.5","status":"2"}]})";

TEST(JsonReader, ReadsTheCoefficientTableThroughItsWrapper) {
    // The table is a bare array, while BandList expects an object, so the text is wrapped under
    // the key "datas" first.
    auto list = json::read<BandList>("{ \"datas\": " + kTable + "}");
    ASSERT_TRUE(list) << list.error().message;
    ASSERT_EQ(list->datas.size(), 2u);
    EXPECT_EQ(list->datas[0].ecpmInterval, "0,50");
    EXPECT_FLOAT_EQ(list->datas[1].coefficientValue, 1.5f);
    EXPECT_EQ(list->datas[1].id, "a2");
}

TEST(JsonReader, FieldHelpersReadLooselyTypedRows) {
    auto doc = json::parse(kHistory);
    ASSERT_TRUE(doc);
    // The result points into *doc, as do the row references below, so doc has to outlive them.
    const auto* rows = json::arrayMember(*doc, "data");
    ASSERT_NE(rows, nullptr);
    const auto& first = (*rows)[0];
    const auto& second = (*rows)[1];
    EXPECT_EQ(json::textOf(first, "waKey"), "dayOne03");
    EXPECT_EQ(json::textOf(first, "fee"), "0.3");
    EXPECT_EQ(json::numberOf(first, "fee"), 0.3);
    EXPECT_EQ(json::numberOf(second, "fee"), 0.5) << "a number sent as text";
    EXPECT_EQ(json::integerOf(second, "status"), 2);
    EXPECT_EQ(json::integerOf(first, "status"), 1);
    EXPECT_EQ(json::textOf(second, "updatedAt"), "") << "a missing member reads as nothing";
    EXPECT_FALSE(json::numberOf(second, "missing"));
    EXPECT_EQ(json::arrayMember(*doc, "waKey"), nullptr);
    EXPECT_EQ(json::member(*rows, "data"), nullptr) << "an array has no members";
}

TEST(JsonReader, NumbersFromTextMustBeWhole) {
    for (const char* bad : {"", "abc", "1.5x", "1,5", "nan", "inf"}) {
        // Assigning a C string makes a JSON string holding that text; nothing is parsed at this
        // point.
        nlohmann::json v = bad;
        EXPECT_FALSE(json::numberOf(&v)) << bad;
    }
    nlohmann::json spaced = " -2.5 ";
    EXPECT_EQ(json::numberOf(&spaced), -2.5);
    nlohmann::json frac = 2.5, whole = 2.0, huge = 1e300, text = "12";
    // An integer is given when the value is whole and fits. 2.5 has a fraction and 1e300 is far
    // beyond 64 bits, so both give nothing, while 2.0 gives 2 although it is stored as floating
    // point.
    EXPECT_FALSE(json::integerOf(&frac));
    EXPECT_EQ(json::integerOf(&whole), 2);
    EXPECT_FALSE(json::integerOf(&huge));
    EXPECT_EQ(json::integerOf(&text), 12);
}

TEST(JsonReader, MalformedTextIsAnErrorThatQuotesNothing) {
    // The inputs fail at different points: no content, a bare word, an unclosed object, a trailing
    // comma, text after a complete value, and a byte that is not valid UTF-8.
    for (std::string bad : {std::string(""), std::string("PRIVATE"), std::string("{\"a\":\"PRIVATE\""),
                            std::string("[1,2,] PRIVATE"), std::string("{} PRIVATE"), std::string("\"\xFF\"")}) {
        auto r = json::parse(bad);
        ASSERT_FALSE(r) << bad;
        // The JSON library's own messages can include the text last read, so passing them on
        // unchanged could reveal the input.
        EXPECT_EQ(r.error().message.find("PRIVATE"), std::string::npos) << r.error().message;
        EXPECT_THROW((void)r.value(), GameError);
    }
    // This text is well-formed and fails later, while being converted to the struct. That is a
    // separate source of messages, and it must keep the value out too.
    auto wrongType = json::read<BandList>(R"({"datas":[{"coefficientType":"PRIVATE"}]})");
    ASSERT_FALSE(wrongType);
    EXPECT_EQ(wrongType.error().message.find("PRIVATE"), std::string::npos) << wrongType.error().message;
    EXPECT_FALSE(json::read<BandList>(R"({"datas":{"x":1}})"));
    EXPECT_EQ(json::read<BandList>("nope").valueOr(BandList{{Band{"fallback"}}}).datas[0].id, "fallback");
}

// Random, truncated and mutated inputs: every outcome is a value or an error, never a crash.
TEST(JsonReaderFuzz, SurvivesRandomTruncatedAndMutatedInput) {
    // The fixed seed makes the same inputs come up on every run, so a failure can be reproduced.
    std::mt19937 rng(7);
    std::vector<std::string> seeds = {kTable, "{ \"datas\": " + kTable + "}", kHistory};
    // The results are thrown away because surviving is the check: an exception that escaped from
    // one of these calls would fail the test.
    auto exercise = [](const std::string& text) {
        auto doc = json::parse(text);
        if (doc) {
            (void)json::textOf(*doc, "data");
            if (const auto* rows = json::arrayMember(*doc, "data"))
                for (const auto& row : *rows) {
                    (void)json::numberOf(row, "fee");
                    (void)json::integerOf(row, "status");
                    (void)json::textOf(row, "waKey");
                }
        }
        (void)json::read<BandList>(text);
        (void)json::read<BandList>("{ \"datas\": " + text + "}");
        (void)json::read<std::vector<Band>>(text);
    };
    // The bound is inclusive, so the prefixes run from the empty text to the complete one.
    for (const auto& seed : seeds)
        for (std::size_t n = 0; n <= seed.size(); ++n) exercise(seed.substr(0, n));
    // Mostly characters that mean something in JSON, which lets mutations get deeper into the
    // parser than random bytes would. The last bytes lie outside ASCII and can break the UTF-8.
    const std::string alphabet = "{}[]\",:0123456789.eE+-truefalsnl \\u\xC3\xA9\xFF";
    for (int i = 0; i < 500; ++i) {
        std::string s = seeds[rng() % seeds.size()];
        int edits = 1 + static_cast<int>(rng() % 8);
        // Erasing can empty the string, and the remainder by s.size() would then divide by zero,
        // so the loop stops there.
        for (int e = 0; e < edits && !s.empty(); ++e) {
            std::size_t at = rng() % s.size();
            switch (rng() % 3) {
                case 0: s[at] = alphabet[rng() % alphabet.size()]; break;
                // The count may reach past the end; std::string::erase cuts it short.
                case 1: s.erase(at, 1 + rng() % 4); break;
                default: s.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
            }
        }
        exercise(s);
        std::string noise(rng() % 64, '\0');
        for (auto& c : noise) c = static_cast<char>(rng());
        exercise(noise);
    }
    // Code that recursed once per level could run out of stack here, on both the closed and the
    // unclosed form.
    exercise(std::string(20000, '[') + std::string(20000, ']'));
    exercise(std::string(20000, '['));
}

}  // namespace
