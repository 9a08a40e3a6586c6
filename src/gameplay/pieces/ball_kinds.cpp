#include "gameplay/pieces/ball_kinds.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/assets/component_registry.h"

namespace wex {

namespace {

constexpr std::array<std::string_view, kBallTypeCount> kBallTypeNames{
    "NULL",       "ColorBall", "SizeBall", "Arrive",     "Soda", "Chocolate",     "CandyCoat",  "CornKernel",
    "PopCorn",    "SugarCube", "Dye",      "BlackCloud", "Hive", "GreenElimiate", "FreezeBall",
};

constexpr std::array<std::string_view, kSortTypeCount> kSortTypeNames{
    "Default", "Red", "Yellow", "Blue", "Green", "Coat", "Orange", "Cyan", "Pink", "Purple", "Coat2",
};

template <class E, size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, E value) {
    auto i = static_cast<int>(value);
    return i >= 0 && i < static_cast<int>(N) ? names[static_cast<size_t>(i)] : std::string_view{};
}

template <class E, size_t N>
std::optional<E> valueOf(const std::array<std::string_view, N>& names, std::string_view name) {
    auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<E>(it - names.begin());
}

template <class E, size_t N>
std::vector<std::pair<std::string, E>> namePairs(const std::array<std::string_view, N>& names) {
    std::vector<std::pair<std::string, E>> out;
    for (size_t i = 0; i < N; ++i) out.emplace_back(std::string(names[i]), static_cast<E>(i));
    return out;
}

}  // namespace

std::string_view ballTypeName(BallType t) { return nameOf(kBallTypeNames, t); }
std::string_view sortTypeName(SortType s) { return nameOf(kSortTypeNames, s); }
std::optional<BallType> ballTypeFromName(std::string_view name) { return valueOf<BallType>(kBallTypeNames, name); }
std::optional<SortType> sortTypeFromName(std::string_view name) { return valueOf<SortType>(kSortTypeNames, name); }

bool isPlayableColour(SortType s) {
    return std::find(kPlayableColours.begin(), kPlayableColours.end(), s) != kPlayableColours.end();
}

std::string pieceKey(BallType t, SortType s) {
    std::string key(ballTypeName(t));
    key += '_';
    key += sortTypeName(s);
    return key;
}

std::string ballTypeString(BallType t, SortType s) {
    std::string text(ballTypeName(t));
    text += sortTypeName(s);
    return text;
}

void registerBallKinds() {
    ComponentRegistry::addEnum<BallType>(namePairs<BallType>(kBallTypeNames));
    ComponentRegistry::addEnum<SortType>(namePairs<SortType>(kSortTypeNames));
}

}  // namespace wex
