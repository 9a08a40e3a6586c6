/*
 * Walks the kind and colour enums from 0 up to their counts and sends each value through its name
 * and back, so a value added without a name fails here. The joined spellings are then pinned by
 * literal strings, because targets and sprites look pieces up by that text. A last count over the
 * colours guards which of them are playable.
 */
#include <gtest/gtest.h>

#include "gameplay/pieces/ball_kinds.h"

using namespace wex;

namespace {

TEST(BallKinds, EveryKindAndColourRoundTripsThroughItsName) {
    for (int i = 0; i < kBallTypeCount; ++i) {
        const auto t = static_cast<BallType>(i);
        ASSERT_FALSE(ballTypeName(t).empty()) << i;
        EXPECT_EQ(ballTypeFromName(ballTypeName(t)), t) << ballTypeName(t);
    }
    for (int i = 0; i < kSortTypeCount; ++i) {
        const auto s = static_cast<SortType>(i);
        ASSERT_FALSE(sortTypeName(s).empty()) << i;
        EXPECT_EQ(sortTypeFromName(sortTypeName(s)), s) << sortTypeName(s);
    }
    // One past the last kind yields an empty name.
    EXPECT_EQ(ballTypeName(static_cast<BallType>(kBallTypeCount)), "");
    EXPECT_EQ(ballTypeFromName("Null"), std::nullopt);  // templates spell it "NULL"
    // Lookup is case-sensitive: "red" does not find Red.
    EXPECT_EQ(sortTypeFromName("red"), std::nullopt);
}

TEST(BallKinds, KeysJoinTheNamesAsTargetsAndSpritesSpellThem) {
    struct Case {
        BallType t;
        SortType s;
        const char* key;
    };
    for (const Case& c : {Case{BallType::ColorBall, SortType::Red, "ColorBall_Red"},
                          Case{BallType::SugarCube, SortType::Default, "SugarCube_Default"},
                          Case{BallType::CornKernel, SortType::Default, "CornKernel_Default"},
                          Case{BallType::GreenElimiate, SortType::Coat2, "GreenElimiate_Coat2"},
                          Case{BallType::Null, SortType::Default, "NULL_Default"}})
        EXPECT_EQ(pieceKey(c.t, c.s), c.key);
    // Unlike pieceKey, this form puts no underscore between kind and colour.
    EXPECT_EQ(ballTypeString(BallType::ColorBall, SortType::Purple), "ColorBallPurple");
}

TEST(BallKinds, OnlyTheEightBallColoursArePlayable) {
    int playable = 0;
    for (int i = 0; i < kSortTypeCount; ++i) playable += isPlayableColour(static_cast<SortType>(i)) ? 1 : 0;
    EXPECT_EQ(playable, 8);
    EXPECT_FALSE(isPlayableColour(SortType::Default));
    EXPECT_FALSE(isPlayableColour(SortType::Coat));
    EXPECT_FALSE(isPlayableColour(SortType::Coat2));
}

}  // namespace
