/*
 * Holds the per-kind rules as plain switches and comparisons, without state, so that the level
 * checks can ask them in any order. Kinds come in from component names, colours are matched
 * against the kind, and the keys are pieceKey strings, the same form in which targets and spawn
 * entries are compared.
 */
#include "gameplay/level/level_piece_rules.h"


#include "gameplay/level/game_manager.h"

namespace wex {

std::vector<BallType> playableKinds() {
    return {BallType::ColorBall, BallType::SizeBall,  BallType::Arrive,     BallType::Soda,
            BallType::Chocolate, BallType::CandyCoat, BallType::CornKernel, BallType::PopCorn,
            BallType::SugarCube, BallType::Dye,       BallType::BlackCloud, BallType::Hive,
            BallType::FreezeBall};
}

// The aliases are settled before the name lookup; otherwise a component called "Dye" would resolve
// to the kind that "DyeBottle" carries.
std::vector<BallType> kindsOfComponent(std::string_view componentType) {
    if (componentType == "Corn") return {BallType::CornKernel, BallType::PopCorn};
    if (componentType == "DyeBottle") return {BallType::Dye};
    if (componentType == "SodaBall") return {BallType::Soda};
    // The kinds whose component is spelt otherwise are not components of their own names.
    if (componentType == "CornKernel" || componentType == "PopCorn" || componentType == "Dye" ||
        componentType == "Soda")
        return {};
    if (auto k = ballTypeFromName(componentType); k && *k != BallType::Null) return {*k};
    return {};
}

namespace {

// A kind not listed here, Chocolate aside, takes only SortType::Default in colourFitsKind.
bool coloured(BallType kind) {
    switch (kind) {
        case BallType::ColorBall:
        case BallType::FreezeBall:
        case BallType::CandyCoat:
        case BallType::SizeBall:
        case BallType::Dye:
            return true;
        default:
            return false;
    }
}

}  // namespace

bool colourFitsKind(BallType kind, SortType colour) {
    if (coloured(kind)) return isPlayableColour(colour);
    if (kind == BallType::Chocolate)
        return colour == SortType::Coat2 || colour == SortType::Coat || colour == SortType::Default;
    return colour == SortType::Default;
}

// The piece's own key comes first. A Coat2 chocolate yields Coat2, Coat and Default; a Default one
// lists its key twice, which does not matter to a membership test.
std::vector<std::string> keysBroughtBy(BallType kind, SortType colour) {
    std::vector<std::string> keys{pieceKey(kind, colour)};
    switch (kind) {
        case BallType::FreezeBall:
        case BallType::CandyCoat:
            keys.push_back(pieceKey(BallType::ColorBall, colour));
            break;
        case BallType::Chocolate:
            if (colour == SortType::Coat2) keys.push_back(pieceKey(kind, SortType::Coat));
            keys.push_back(pieceKey(kind, SortType::Default));
            break;
        case BallType::CornKernel:
            keys.push_back(pieceKey(BallType::PopCorn, SortType::Default));
            break;
        case BallType::SugarCube:
            // The cube counts nothing itself; the balls it ices count its key when cleared.
            break;
        default:
            break;
    }
    return keys;
}

// Kept apart from keysBroughtBy, which still lists the own key of a soda can or an ice ball
// although clearing them counts nothing.
bool targetIsCounted(BallType kind, SortType colour) {
    switch (kind) {
        case BallType::Soda:
        case BallType::FreezeBall:
        case BallType::CornKernel:
        case BallType::Null:
        case BallType::GreenElimiate:
            return false;
        case BallType::Chocolate:
            return colour == SortType::Default;
        default:
            return true;
    }
}

bool droppable(BallType kind) {
    // The goal-line piece's pool template carries no piece yet, so it can only be placed.
    if (kind == BallType::Arrive) return false;
    // A kind with an empty prefab name has nothing to spawn from.
    return !GameManager::GetParfabName(kind).empty();
}

std::optional<std::pair<int, int>> layerRange(BallType kind) {
    if (kind == BallType::SugarCube || kind == BallType::FreezeBall) return std::pair{1, 3};
    return std::nullopt;
}

}  // namespace wex
