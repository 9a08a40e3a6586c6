#pragma once
// BoardPool: the board's way to the named object pools, under the names and operations of the
// game's pool facade `Pool` (foundation/pool), which is being finished on another branch. Once it
// is in, every call here becomes the same call on Pool::Instance() and this file goes.
//
// The pools are made on first use, each reading its templates from "Pools/<pool name>/", the
// same layout the facade's GamePools sets up. Pieces fail loudly (a GameError ends the action
// that wanted one); effects are looks only, so showEffect logs a missing effect template once and
// lets the board's action go on.
#include <string_view>

#include "platform/core/math.h"
#include "platform/scene/transform.h"

namespace wex {

struct BoardPool {
    // ---- pools
    static constexpr std::string_view PoolName_UI = "UI";
    static constexpr std::string_view Ball_PoolName = "BallPool";
    static constexpr std::string_view Prop_PoolName = "PropBall";
    static constexpr std::string_view Effect_PoolName = "AllEffect";

    // ---- pieces ("BallPool")
    static constexpr std::string_view Ball_Color = "Ball";
    static constexpr std::string_view Ball_Arrive = "Arrive";
    static constexpr std::string_view Ball_Soda = "Soda";
    static constexpr std::string_view Ball_Chocolate = "Chocolate";
    static constexpr std::string_view Ball_SizeBall = "SizeBall";
    static constexpr std::string_view Ball_CandyCoat = "CandyCoat";
    static constexpr std::string_view Ball_CornKernel = "CornKernel";
    static constexpr std::string_view Ball_PopCorn = "PopCorn";
    static constexpr std::string_view Ball_FreezeBall = "FreezeBall";
    static constexpr std::string_view Ball_SuberCube = "SugarCube";
    static constexpr std::string_view Ball_Dye = "Dye_Blue";
    static constexpr std::string_view MoneyBall = "MoneyBall";
    static constexpr std::string_view TicketBall = "Ticket";
    static constexpr std::string_view Cat = "CatBall";
    // ---- props ("PropBall")
    static constexpr std::string_view HorizontalProp = "HorizontalProp";

    // ---- effects ("AllEffect")
    static constexpr std::string_view BallEnimlit = "effect_baozha01";
    static constexpr std::string_view ColorBallEnimlitBlue = "effect_guozhi07";
    static constexpr std::string_view ColorBallEnimlitCyan = "effect_guozhi09";
    static constexpr std::string_view ColorBallEnimlitGreen = "effect_guozhi08";
    static constexpr std::string_view ColorBallEnimlitOrange = "effect_guozhi03";
    static constexpr std::string_view ColorBallEnimlitPink = "effect_guozhi06";
    static constexpr std::string_view ColorBallEnimlitPurple = "effect_guozhi01";
    static constexpr std::string_view ColorBallEnimlitRed = "effect_guozhi04";
    static constexpr std::string_view ColorBallEnimlitYellow = "effect_guozhi02";
    static constexpr std::string_view ColorBallEnimlitCoat = "effect_guozhi06";
    static constexpr std::string_view SnowBallEnimlit = "effect_xuehuasan01";
    static constexpr std::string_view StarFM = "effect_xingmo01";
    static constexpr std::string_view HightL = "effect_tishixiaochu01";
    static constexpr std::string_view FingerPoint = "effect_dianjite01";
    static constexpr std::string_view BuShu5 = "effect_shengyubushu_5";
    static constexpr std::string_view BuShu10 = "effect_shengyubushu_10";
    static constexpr std::string_view DyeBall = "effect_ranseping_3";
    static constexpr std::string_view PeopLsBule = "effect_ransequyu01";
    static constexpr std::string_view PeopLsGreen = "effect_ransequyu02";
    static constexpr std::string_view PeopLsOrgin = "effect_ransequyu03";
    static constexpr std::string_view PeopLsPuple = "effect_ransequyu04";
    static constexpr std::string_view PeopLsRed = "effect_ransequyu05";
    static constexpr std::string_view PeopLsYellow = "effect_ransequyu06";
    static constexpr std::string_view PropSpawn = "effect_baoxing01";

    // An active instance, placed under the active scene's root; the caller parents and places it.
    static Transform& Spawn(std::string_view poolName, std::string_view pefrb);
    // Hands the instance back at once; a missing one is ignored.
    static void Despawn(std::string_view poolName, Transform* self);
    // An effect at a world position with a uniform scale, handed back `times` seconds later.
    static Transform* SpawnEffect(std::string_view poolName, std::string_view pefrb, Vec3 orgin, float scale,
                                  double times);
    // The same as a child of `parent` at local position `orgin`.
    static Transform* SpawnEffectByParent(std::string_view poolName, std::string_view pefrb, Transform& parent,
                                          Vec3 orgin, float scale, double times);
};

}  // namespace wex
