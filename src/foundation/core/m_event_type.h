#pragma once
// The events of the in-process bus.
enum class MEventType : int {
    PassConditon = 0,   // a clearance target counted down; args[0]: remaining targets by piece key
    LevelNextStep = 1,  // the level's stage advanced; args[0]: the stage (int)
    SortType = 2,       // a colour ball was cleared; args[0]: its colour
    WaterMove = 3,      // soda pieces were hit; args[0]: how far the water rises (float)
    BallAddFore = 4,
    RefreshTresure = 5,
};
