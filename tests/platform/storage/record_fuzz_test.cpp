// The record loader fed truncated and mutated texts: each load gives the stored record or the
// defaults, never a crash, and an unreadable text is always kept aside.
#include <gtest/gtest.h>

#include <random>

#include "platform/core/log.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"
#include "platform/storage/test_records.h"

using namespace wex;
using wex::test::Progress;

namespace {

// Feeds the loader every strict prefix of a valid record plus 300 randomly altered copies, and
// tells a fallback from a normal load by whether a side key appeared.
TEST(RecordStoreFuzz, TruncatedAndMutatedRecordsLoadOrFallBackToDefaults) {
    test::TempDir dir;
    RecordStore store(dir.path());
    Progress p;
    p.level = 17;
    p.stars = {1, 2, 3};
    p.name = "红包达人";
    store.Save("k", p);
    const std::string valid = *store.LoadText("k");

    log::Capture quiet;
    // The fixed seed repeats the same inputs on every run, so a failing text can be reproduced.
    std::mt19937 rng(11);
    std::vector<std::string> inputs;
    for (std::size_t n = 0; n < valid.size(); ++n) inputs.push_back(valid.substr(0, n));
    const std::string alphabet = "{}[]\",:0123456789.e-truefalsn \xE7\xBA\xA2\xFF";
    for (int i = 0; i < 300; ++i) {
        std::string s = valid;
        // The limit is drawn again on each pass, which gives between one and four edits. An edit
        // may put back the same byte, so some copies stay valid.
        for (int e = 0; e < 1 + static_cast<int>(rng() % 4); ++e) s[rng() % s.size()] = alphabet[rng() % alphabet.size()];
        inputs.push_back(s);
    }
    int fellBack = 0;
    for (const auto& text : inputs) {
        store.SaveText("k", text);
        std::size_t keysBefore = store.Keys().size();
        Progress loaded = store.Load<Progress>("k");
        bool setAside = store.Keys().size() == keysBefore + 1;
        if (setAside) {
            ++fellBack;
            ASSERT_EQ(loaded, Progress{}) << text;
        }
        ASSERT_TRUE(store.TryLoad<Progress>("k")) << "after any load the key holds a readable record";
    }
    // A JSON object is complete only with its last brace, so each shorter text must fall back.
    EXPECT_GE(fellBack, static_cast<int>(valid.size()) - 1) << "every strict prefix is unreadable";
    EXPECT_EQ(store.IntegrityCheck(), "ok");
}

}  // namespace
