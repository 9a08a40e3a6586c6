#pragma once
// Where the reward flyers sit: each kind is made from its template "Prefabs/UI/Fly/<Kind>" as a
// child of the UI root, beside the layer roots, so that a flight (which draws its flyer last
// among its siblings) passes above every panel. A flyer is made on the first flight that needs
// it in a scene and lives with the UI root.
//
//   if (RedFly* fly = EnsureFlyer<RedFly>()) fly->Play(3, from, to, onArrive);
#include <string>
#include <string_view>

#include "platform/scene/game_object.h"
#include "wallet/fly/coin_fly.h"
#include "wallet/fly/money_fly.h"

namespace flyer_place {

inline constexpr std::string_view kFolder = "Prefabs/UI/Fly/";

// Instantiates the flyer template `kind` under the UI root; null (logged) while no UI root is up.
wex::GameObject* Make(std::string_view kind);

}  // namespace flyer_place

// The scene's flyer of kind F, made when there is none yet; null while there is no UI root.
template <class F>
F* EnsureFlyer() {
    if (F* fly = F::instance.get()) return fly;
    flyer_place::Make(F::kTypeName);
    return F::instance.get();
}
