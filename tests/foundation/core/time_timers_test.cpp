// The named timers of TimeExtension over the preference store, read against a clock the test
// moves by hand, and the enum and nullable helpers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "foundation/core/enum_extension.h"
#include "foundation/core/nullable.h"
#include "foundation/core/prefs_extension.h"
#include "foundation/core/time_extension.h"
#include "foundation/core/time_extension_links.h"
#include "foundation/core/m_event_type.h"
#include "foundation/ui/ui_type.h"
#include "platform/core/log.h"
#include "platform/storage/record_store.h"

namespace {

using wex::DateTime;
using wex::TimeSpan;

// Gives each test its own store folder and a clock that moves only when the test changes now. The
// store and the clock are installed globally, so the destructor has to take both out again before
// the members they point to are gone.
class TimerTest : public ::testing::Test {
protected:
    // Members are made in declaration order, so dir_ has to stay declared before store_, which is
    // built from it.
    TimerTest() : dir_(makeDir()), store_(dir_) {
        wex::RecordStore::setCurrent(&store_);
        // The lambda reads now at each call, so a change to the field is seen at once. It holds
        // this and must not outlive the fixture.
        TimeExtensionLinks::Get().nowTime = [this] { return now; };
    }
    ~TimerTest() override {
        TimeExtensionLinks::Reset();
        wex::RecordStore::setCurrent(nullptr);
        std::error_code ec;
        // The error_code overload reports failure without throwing, so a failed clean-up cannot
        // throw out of the destructor.
        std::filesystem::remove_all(dir_, ec);
    }
    // The process id keeps parallel test runs apart, and the counter keeps the tests of one
    // process apart.
    static std::filesystem::path makeDir() {
        static int n = 0;
        auto p = std::filesystem::temp_directory_path() /
                 ("wex_timers_" + std::to_string(::getpid()) + "_" + std::to_string(++n));
        std::filesystem::create_directories(p);
        return p;
    }
    void advance(double seconds) { now = now.Add(TimeSpan::FromSeconds(seconds)); }

    DateTime now{2024, 5, 10, 12, 0, 0};
    std::filesystem::path dir_;
    wex::RecordStore store_;
};

TEST_F(TimerTest, SetTimeStampsTheGameClockUnderItsKeyAndElapsedSecondsAreWhole) {
    TimeExtension::SetTime("box");
    EXPECT_EQ(PrefsExtension::GetPrefsString("EXTENSION_TIME_box"), "2024-05-10 12:00:00");
    advance(90.9);
    EXPECT_EQ(TimeExtension::GetTimeInfo("box"), 90);
    // A missing stamp gives the same 0 as no time passed; the log entry checked in the next test
    // is what tells them apart.
    EXPECT_EQ(TimeExtension::GetTimeInfo("other"), 0);  // nothing stored under that key
}

TEST_F(TimerTest, GetTimeInfoWithoutAStampLogsItsError) {
    wex::log::Capture capture;
    EXPECT_EQ(TimeExtension::GetTimeInfo("never"), 0);
    EXPECT_TRUE(capture.contains("在此之前没有设置该时间节点"));
}

TEST_F(TimerTest, CountdownsStampOnFirstUseThenCountToZero) {
    struct Step {
        double advance;
        int getTime;  // GetTime("a", 60)
        int getTime1;  // GetTime1("b", 60)
    };
    // First call stamps: GetTime answers the whole wait, GetTime1 answers 1.
    const Step steps[] = {{0, -60, 1}, {20, -40, -40}, {39.5, -1, -1}, {0.5, 0, 0}, {1000, 0, 0}};
    // The clock adds up over the steps: 0, 20, 59.5, 60 and 1060 seconds after the stamp. At 59.5
    // only 59 whole seconds count, so 59 - 60 gives -1, and past the wait the answer stays 0. The
    // reads must not stamp again, or the count would start over.
    for (const Step& s : steps) {
        advance(s.advance);
        SCOPED_TRACE(s.advance);
        EXPECT_EQ(TimeExtension::GetTime("a", 60), s.getTime);
        EXPECT_EQ(TimeExtension::GetTime1("b", 60), s.getTime1);
    }
    TimeExtension::DelateTimeKey("a");
    EXPECT_FALSE(PrefsExtension::HasKey("EXTENSION_TIME_a"));
    EXPECT_EQ(TimeExtension::GetTime("a", 60), -60);  // stamped afresh
}

TEST_F(TimerTest, IsTodayComparesCalendarDaysAndStampsOnlyWhenAsked) {
    EXPECT_FALSE(TimeExtension::IsToday("sign", false));
    EXPECT_FALSE(PrefsExtension::HasKey("EXTENSION_TIME_sign"));
    // The answer comes from the state before the call: there was no stamp yet, so it is false, and
    // only then is the stamp written.
    EXPECT_FALSE(TimeExtension::IsToday("sign", true));
    EXPECT_TRUE(TimeExtension::IsToday("sign", false));
    advance(11 * 3600 + 59 * 60);  // 23:59 of the same day
    EXPECT_TRUE(TimeExtension::IsToday("sign", false));
    // The same day of the month one month later is another day.
    now = DateTime(2024, 6, 10, 8, 0, 0);
    EXPECT_FALSE(TimeExtension::IsToday("sign", false));
    // Still false, because the query above did not stamp. This call does, so the next one is true.
    EXPECT_FALSE(TimeExtension::IsToday("sign", true));
    EXPECT_TRUE(TimeExtension::IsToday("sign", false));
    // A clock set back (a day, or to 1970) is no new day: the stamp of the later day still holds.
    for (DateTime back : {DateTime(2024, 6, 9, 8, 0, 0), DateTime(1970, 1, 1)}) {
        now = back;
        // Even when asked to stamp, a call with an earlier clock must leave the later stamp in
        // place; the check after the loop reads it back.
        EXPECT_TRUE(TimeExtension::IsToday("sign", true)) << back.ToString();
    }
    EXPECT_EQ(PrefsExtension::GetPrefsString("EXTENSION_TIME_sign"), "2024-06-10 08:00:00");
}

TEST_F(TimerTest, ADamagedStampCountsAsNone) {
    PrefsExtension::SetPrefsString("EXTENSION_TIME_x", "not a time");
    // The unreadable text is handled like a first use: the whole wait is answered and the current
    // time replaces the text.
    EXPECT_EQ(TimeExtension::GetTime("x", 30), -30);
    EXPECT_EQ(PrefsExtension::GetPrefsString("EXTENSION_TIME_x"), "2024-05-10 12:00:00");
}

TEST_F(TimerTest, TimersWithoutTheGameClockRaise) {
    TimeExtensionLinks::Reset();
    EXPECT_THROW(TimeExtension::SetTime("a"), wex::GameError);
}

TEST_F(TimerTest, PrefsReadTheirKindOrTheDefault) {
    PrefsExtension::SetPrefsInt("i", 7);
    PrefsExtension::SetPrefsFloat("f", 2.5f);
    PrefsExtension::SetPrefsString("s", "text");
    EXPECT_EQ(PrefsExtension::GetPrefsInt("i"), 7);
    EXPECT_FLOAT_EQ(PrefsExtension::GetPrefsFloat("f"), 2.5f);
    EXPECT_EQ(PrefsExtension::GetPrefsString("s"), "text");
    // A value of another kind is not converted; the caller's default comes back.
    EXPECT_EQ(PrefsExtension::GetPrefsInt("s", -1), -1);
    EXPECT_EQ(PrefsExtension::GetPrefsString("i", "d"), "d");
    EXPECT_EQ(PrefsExtension::GetPrefsInt("missing", 3), 3);
    PrefsExtension::DelateKey("i");
    EXPECT_EQ(PrefsExtension::GetPrefsInt("i", 4), 4);
}

// Gaps and a negative value show that named values are counted, not the span from lowest to
// highest.
enum class Sparse : int { A = -3, B = 0, C = 7, D = 200 };
enum class Small : unsigned char { X = 0, Y = 1, Z = 255 };
enum Plain { P0, P1, P2 };
enum class Empty {};

TEST(EnumExtension, CountsNamedValues) {
    // These counts are settled at compile time, so adding or removing a value in one of these
    // enums breaks the build here until the number is updated.
    static_assert(EnumExtension::GetEnumLength<MEventType>() == 6);
    static_assert(EnumExtension::GetEnumLength<UIType>() == 4);
    static_assert(EnumExtension::GetEnumLength<Sparse>() == 4);
    static_assert(EnumExtension::GetEnumLength<Small>() == 3);
    static_assert(EnumExtension::GetEnumLength<Plain>() == 3);
    static_assert(EnumExtension::GetEnumLength<Empty>() == 0);
    // The argument only supplies the type; the result is the count for the enum, not the position
    // of PopUp.
    EXPECT_EQ(EnumExtension::GetEnumLength(UIType::PopUp), 4);
}

TEST(Nullable, OnlyOptionalValuesAreNullable) {
    using GameFramework::Utility::Nullable;
    int i = 0;
    std::string s;
    std::optional<int> o;
    EXPECT_FALSE(Nullable::IsNullable(i));
    EXPECT_FALSE(Nullable::IsNullable(s));
    // A pointer can hold null but still does not count as nullable here.
    EXPECT_FALSE(Nullable::IsNullable(&i));
    // The optional is empty, and the answer is still true.
    EXPECT_TRUE(Nullable::IsNullable(o));
}

}  // namespace
