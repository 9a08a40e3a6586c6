/*
 * Counts down cleared balls of one colour and, at zero, moves the level to its next stage. Start
 * subscribes RefreshMySelf to the colour event; a matching colour lowers num, redraws the label
 * and may call open. A hidden furnace stays subscribed until OnDestroy.
 */
#include "gameplay/pieces/furnace.h"

#include <any>

#include "gameplay/level/game_manager.h"
#include "platform/scene/game_object.h"

namespace wex {

void Furnace::Start() {
    level_ = GameManager::Instance().levelLife();
    EventManager::Instance().AddEvent(MEventType::SortType, EventManager::EventDelegate(this, &Furnace::RefreshMySelf));
    subscribed_ = true;
    showLabel();
}

void Furnace::OnDestroy() {
    if (!subscribed_) return;
    EventManager::Instance().RemoveEvetn(MEventType::SortType,
                                         EventManager::EventDelegate(this, &Furnace::RefreshMySelf));
    subscribed_ = false;
}

std::string Furnace::labelText() const {
    return num > 0 ? std::string(sortTypeName(clearType)) + std::to_string(num) : "0";
}

void Furnace::showLabel() {
    if (Text* t = texture3D.get()) t->setText(labelText());
}

void Furnace::RefreshMySelf(const ObjectArray& args) {
    // A furnace of a level that was left (and is not destroyed yet) counts nothing of the next.
    if (!level_.alive()) return;
    GameManager& gm = GameManager::Instance();
    if (NowStep != gm.LevelStep || args.empty()) return;
    // The pointer form of any_cast gives null for another type instead of throwing.
    const auto* colour = std::any_cast<SortType>(&args[0]);
    if (!colour || *colour != clearType) return;
    num -= 1;
    showLabel();
    // Tested for equality: 2 goes to 1, then 0 and opens; a num starting at 0 goes to -1 and does
    // not open.
    if (num == 0) open();
}

void Furnace::BreakChain() {
    for (const Ref<GameObject>& link : chain)
        if (GameObject* go = link.get()) go->SetActive(false);
}

void Furnace::open() {
    BreakChain();
    gameObject().SetActive(false);
    GameManager& gm = GameManager::Instance();
    // Raised before the event, so listeners already read the new step.
    gm.LevelStep += 1;
    EventManager::Instance().ExecuteEvent(MEventType::LevelNextStep, {std::any(gm.LevelStep)});
}

}  // namespace wex
