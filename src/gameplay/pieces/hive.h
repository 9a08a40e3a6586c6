#pragma once
// Hive: the honeycomb, three layers over a hidden piece. Each hit peels a layer (the layer
// children 2 and 1 hide in turn); the last one counts the (Hive, Default) target and releases the
// hidden piece (willType, willSotr) in its place. A hive the view has scrolled past (more than
// 2 units above the camera while the camera follows the board) releases its piece at once.
//
// Template: children 1 and 2 are the layer pictures (2 on top); the hive carries a solid circle
// collider and a trigger. Once a piece that is not a hive has left the trigger, the hive stops
// being solid (it stays in reach of clears and blasts through its trigger) and the hives linked to
// it (needClanHive) are finished with it.
#include <vector>

#include "gameplay/pieces/ball.h"
#include "platform/physics/physics_types.h"

namespace wex {

class Hive : public Ball, public ContactListener {
    WEX_COMPONENT(Hive)
public:
    static constexpr float kScrolledAbove = 2;   // units above the camera
    static constexpr float kLinkReach = 0.4f;    // beyond half the sprite's height

    BallType willType = BallType::ColorBall;  // the hidden piece (a kind with a pool template)
    SortType willSotr = SortType::Default;
    int Gear = 3;                              // layers left
    std::vector<Ref<Hive>> needClanHive;       // hives finished together with this one
    std::vector<Ref<Hive>> tempHive;           // RangHive's working list
    bool NextStep = false;

    // The base set-up.
    void Init(SortType sort, bool ISFix, int Gear) override;
    // Peels one layer; the last releases the hidden piece. Always 0.
    int Eliminat(int k, bool flag) override;
    // Links the touching hives reached from here: `orginHive` into needClanHive, the others
    // searched on. Nothing in the game calls it.
    void RangHive(Hive& orginHive);
    // Finishes the hive at once. Nothing in the game calls it.
    void ClenSelf();

    void OnTriggerExit2D(Collider2D& other) override;

protected:
    void Start() override;
    void Update() override;
    bool wantsUpdate() const override { return true; }

private:
    void showLayer(int child, bool on);
    void finish();
    bool scrolledPast() const;
    void linkFrom(Hive& orginHive, std::vector<const Hive*>& searched);
};

}  // namespace wex
