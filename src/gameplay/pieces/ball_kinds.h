#pragma once
// Identity of a board piece: its kind (BallType), its colour or layer (SortType) and the piece key
// that joins them ("ColorBall_Red"). The key names level targets, special-drop counts and the
// sprites under "BallSprite/", so the enumeration names below are data, not just code: renaming
// one breaks every template and sprite that spells it.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace wex {

// The kind of a piece. `NULL` cannot be spelt in C++ (a macro), so its enumerator is `Null`; its
// name in keys and templates stays "NULL".
enum class BallType {
    Null = 0,
    ColorBall = 1,
    SizeBall = 2,
    Arrive = 3,
    Soda = 4,
    Chocolate = 5,
    CandyCoat = 6,
    CornKernel = 7,
    PopCorn = 8,
    SugarCube = 9,
    Dye = 10,
    BlackCloud = 11,
    Hive = 12,
    GreenElimiate = 13,
    FreezeBall = 14,
};

// The colour of a piece, or the layer of a layered one.
enum class SortType {
    Default = 0,
    Red = 1,
    Yellow = 2,
    Blue = 3,
    Green = 4,
    Coat = 5,
    Orange = 6,
    Cyan = 7,
    Pink = 8,
    Purple = 9,
    Coat2 = 10,
};

inline constexpr int kBallTypeCount = 15;
inline constexpr int kSortTypeCount = 11;

// The colours a colour ball can have, in the order levels introduce them.
inline constexpr std::array<SortType, 8> kPlayableColours{SortType::Red,    SortType::Yellow, SortType::Blue,
                                                          SortType::Green,  SortType::Orange, SortType::Cyan,
                                                          SortType::Pink,   SortType::Purple};

// Names exactly as keys and templates spell them; an out-of-range value gives "".
std::string_view ballTypeName(BallType t);
std::string_view sortTypeName(SortType s);
std::optional<BallType> ballTypeFromName(std::string_view name);
std::optional<SortType> sortTypeFromName(std::string_view name);

bool isPlayableColour(SortType s);

// "ColorBall_Red": the kind's name, "_" and the colour's name.
std::string pieceKey(BallType t, SortType s);
// "ColorBallRed": the two names joined without a separator, as drop records carry them.
std::string ballTypeString(BallType t, SortType s);

// Lets templates name both enumerations by their names (idempotent).
void registerBallKinds();

}  // namespace wex
