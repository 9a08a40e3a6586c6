#pragma once
// Furnace: the gate of a level stage. Placed in the level template, it counts the colour balls of
// its colour (clearType) whose clear begins while its stage (NowStep) is the level's current one
// (GameManager::LevelStep); when the count reaches 0 it opens: its chain and the furnace itself
// are hidden, the level moves to the next stage and MEventType::LevelNextStep is raised with the
// new stage number (the camera moves on). It opens once; further balls of its colour in its stage
// still count (below 0, the label showing "0").
//
// It hears the cleared colours on the event bus (MEventType::SortType) from its start until it is
// destroyed with its level.
//
// Template fields: NowStep, chain (paths of the chain objects), clearType, num, texture3D (path of
// the label's Text).
#include <string>
#include <vector>

#include "foundation/core/event_manager.h"
#include "gameplay/pieces/ball_kinds.h"
#include "platform/core/lifeline.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"

namespace wex {

class Furnace : public Component {
    WEX_COMPONENT(Furnace)
public:
    int NowStep = 0;
    std::vector<Ref<GameObject>> chain;
    SortType clearType = SortType::Default;
    int num = 0;
    Ref<Text> texture3D;

    // Handler of MEventType::SortType: args[0] is the SortType of a colour ball whose clear began.
    void RefreshMySelf(const ObjectArray& args);
    // Hides every object of the chain.
    void BreakChain();

    // What the label shows: the colour's name and the count, "0" once the count is down.
    std::string labelText() const;

protected:
    void Start() override;
    void OnDestroy() override;
    bool wantsUpdate() const override { return false; }

private:
    void showLabel();
    void open();
    bool subscribed_ = false;
    Lifeline level_;  // the level it was started in
};

}  // namespace wex
