#pragma once
// LevelSetting: the definition a level template carries on its root ("Level/Level<N>"), read by
// the level engine when the level loads. Pure data: the engine owns every behaviour built on it.
//
// A level template's root also has the named children the engine reads (paths from the root):
//   "Terrain/DX"          the terrain colliders that hold the board (layer kTerrainLayer); random
//                         drop points that land on an object named "DX" are drawn again
//   "DefualGrid/Tilemap"  the tile grid; its children are the board's background tiles
//   "AllBall"             parent of every piece and prop; pieces placed by the template are its children
//   "CameraPoint"         the camera anchor; its children are the heights a staged level moves to
//   "DownPoint/DownLine"  the drop area: the bounds of its SpriteRenderer (size x scale)
// The format is described in docs/levels.md; tools/gen_levels.py writes the shipped templates.
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/pieces/ball_kinds.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/transform.h"

namespace wex {

namespace level_paths {
inline constexpr std::string_view kTerrain = "Terrain/DX";
inline constexpr std::string_view kTilemap = "DefualGrid/Tilemap";
inline constexpr std::string_view kAllBall = "AllBall";
inline constexpr std::string_view kCameraPoint = "CameraPoint";
inline constexpr std::string_view kDownLine = "DownPoint/DownLine";
// The object name the random drop point avoids.
inline constexpr std::string_view kTerrainName = "DX";
}  // namespace level_paths

// Physics layers of the board. Taps pick pieces on kBallLayer; terrain sits apart so that a
// pick or a group query never mistakes a wall for a piece.
inline constexpr int kBallLayer = 8;
inline constexpr int kTerrainLayer = 9;
inline constexpr std::string_view kBallLayerName = "Ball";
inline constexpr std::string_view kTerrainLayerName = "Terrain";
// Every board piece carries this tag.
inline constexpr std::string_view kPieceTag = "Ball";

// How the level is meant to be won; authored, nothing reads it.
// `NULL` is spelt `Null` here for the reason given at BallType; its template name stays "NULL".
enum class WinType { Null = 0, 数量通关 = 1, 通关线 = 2 };

// One drop range: it matches a count n when minRang < n <= maxRang.
struct DownRang {
    int minRang = 0;
    int maxRang = 0;
    int batch = 1;            // pieces per queued drop record
    float downInterval = 0;   // seconds between two records of one drop

    bool matches(int n) const { return minRang < n && n <= maxRang; }
};

// The drop positions of one level stage.
struct DowPos {
    std::vector<Ref<Transform>> nowPos;
};

// One level target: clear `num` pieces of this kind and colour.
struct ClearanceCondition {
    BallType ballType = BallType::Null;
    SortType colorType = SortType::Default;
    int num = 0;

    std::string key() const { return pieceKey(ballType, colorType); }
};

// One spawn entry.
struct BallWeights {
    BallType ballType = BallType::Null;
    SortType colorType = SortType::Default;
    bool isFixNum = false;      // a fixed-count entry instead of a weighted one
    int fixNum = 0;             // pieces of a fixed-count entry; a special entry's whole supply
    int weights = 0;            // share of the weighted draw
    bool isSpecialDown = false; // dropped from its own areas and topped up to viewNum
    std::vector<Ref<Transform>> specialDown;  // objects whose sprite bounds are the drop areas
    int viewNum = 0;            // how many of the special piece may be on the board
    int Gern = 1;               // gear or layer count handed to the piece

    std::string key() const { return pieceKey(ballType, colorType); }
};

// One queued drop, built at run time from spawn entries or from the pieces a clear removed.
struct WillDown {
    int num = 0;
    BallType type = BallType::Null;
    SortType color = SortType::Default;
    bool isFix = false;
    std::string BallTypeString;  // "ColorBallRed": kind and colour names without a separator
    int Gern = 0;

    WillDown() = default;
    WillDown(BallType ballType, SortType colorS, bool isFxsS, int y);
};

// Far more balls than a board holds over a whole level.
inline constexpr int kMaxFallAllBall = 10000;

class LevelSetting : public Component {
    WEX_COMPONENT(LevelSetting)
public:
    bool needMoveCamera = false;
    bool startDownBall = true;
    bool propModel = false;
    float riseNum = 0;
    bool haveWater = false;
    Ref<Transform> water;
    std::vector<DownRang> downRangs;
    int fallAllBall = 0;  // 0 to kMaxFallAllBall, checked when the level is read
    Ref<Transform> passLine;
    Ref<Transform> specialPoint;
    int dowPosCount = 0;
    std::vector<DowPos> downPos;
    int RemainingSteps = 0;
    WinType winType = WinType::Null;
    int winNum = 0;
    std::vector<ClearanceCondition> cc;
    std::vector<BallWeights> ballWeights;
    // Taken from the children "AllBall" and "CameraPoint" when the level object is created.
    Ref<Transform> AllBallParent;
    Ref<Transform> CameraParent;

protected:
    void Awake() override;
    bool wantsUpdate() const override { return false; }
};

// Registers LevelSetting, its value types and the enumerations they use, so that level templates
// can be instantiated and read (idempotent).
void registerLevelSetting();

}  // namespace wex
