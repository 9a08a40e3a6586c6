#pragma once
// Small helpers shared by the level pop-ups: the running level, the player's progress, the
// analytics gate with the level label, and the sound player.
#include <string>
#include <string_view>

#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "platform/scene/transform.h"

class UIBase;

namespace popups {

inline wex::GameManager& engine() { return wex::GameManager::Instance(); }
inline wex::GameData& progress() { return wex::DataManager::Instance().data; }

// Once-per-install and counted analytics events, labelled with a level number.
void countPeople(const std::string& id, int label);
void countNumber(const std::string& id, int label);

void playSound(std::string_view name);

// Shows or hides the object of `t`; nothing for a missing one.
void setShown(wex::Transform* t, bool on);

// Hides `panel` as UIManager::Hide does (queued for reuse) when it is the registered panel of its
// class, else hides it directly.
void hidePanel(UIBase& panel);

}  // namespace popups
