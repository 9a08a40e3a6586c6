/*
 * Pairs the names of pools and templates with the calls that take them, so that a spawn states
 * which pool to draw from and which template to draw. Both are plain string views, so a swapped
 * order or a template asked of the wrong pool compiles and shows only at run time. An instance
 * leaves by Spawn and comes back by Despawn under the same pool name, or leaves by a timed call
 * and comes back when its seconds are up. The private part covers that return: despawnLater for
 * the delay, parking for the object the instance goes under.
 */
#pragma once
// Pool: the game's one facade over the named object pools. Callers never spell a pool or
// template name themselves: they use the names below.
//
//   Transform& ball = Pool::Instance().Spawn(Pool::Ball_PoolName, Pool::Ball_Color);
//   Pool::Instance().SpawnEffect(Pool::Effect_PoolName, Pool::HbEffect2, pos, 1, 3);   // back after 3 s
//   Pool::Instance().Despawn(Pool::Ball_PoolName, &ball);
//
// Spawn hands out an active instance as the pool gives it; the timed spawns place and scale it
// and hand it back by themselves after the given seconds (callers never despawn those). Despawn
// puts an instance back under the Pool object at once. An unknown pool or template name is a
// GameError that ends the calling action; a missing or destroyed instance is ignored, also when
// its timer fires late. The pools themselves are made by GamePools (game_pools.h).
#include <string>
#include <string_view>

#include "foundation/core/scene_singleton.h"
#include "platform/core/math.h"
#include "platform/scene/game_object.h"

class Pool : public SceneSingleton<Pool> {
    WEX_COMPONENT(Pool)
public:
    // ---- pool names
    static constexpr std::string_view PoolName_UI = "UI";
    // Pool names are the first argument of the calls below, template names the second. Despawn
    // receives only a pool name and a transform, so the caller has to remember which pool it drew
    // from and repeat that name.
    static constexpr std::string_view Ball_PoolName = "BallPool";
    static constexpr std::string_view Prop_PoolName = "PropBall";
    // Templates meant for SpawnMarkEffect or SpawnEffectByPos belong in this pool, because both
    // hand their instance back here.
    static constexpr std::string_view Effect_PoolName = "AllEffect";

    // ---- template names (several names are shared: HitBall and FingerPoint, HorizontalBomb and
    // HengBomb, UprightBomb and ShuBoom). Callers append a gear to HitWallEffect and a colour to
    // DyeBoom, DyeFlyEffect and DyeBall.
    static constexpr std::string_view UI_Ball = "BallFly";
    static constexpr std::string_view UI_ScoreText = "ScoreText";
    static constexpr std::string_view LoveImg = "LoveImg";
    static constexpr std::string_view FlyImg = "FlyImg";
    // Constant and text part ways in several places: IceFly is "SugarFly", Cat is "CatBall",
    // Ball_SuberCube is "SugarCube" and QQProp is "CircleProp". Match a template by the text, not
    // by the constant.
    static constexpr std::string_view IceFly = "SugarFly";
    static constexpr std::string_view Cat = "CatBall";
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
    // A whole name with the colour already in it, unlike DyeBall further down, to which the caller
    // adds one.
    static constexpr std::string_view Ball_Dye = "Dye_Blue";
    static constexpr std::string_view MoneyBall = "MoneyBall";
    static constexpr std::string_view TicketBall = "Ticket";
    static constexpr std::string_view MagicBottle = "MagicBottle";
    static constexpr std::string_view BlueProp = "BlueProp";
    static constexpr std::string_view LightBall = "LightBall";
    static constexpr std::string_view SmallLightBall = "SmallLightBall";
    static constexpr std::string_view PurpProp = "PurpProp";
    static constexpr std::string_view HorizontalProp = "HorizontalProp";
    static constexpr std::string_view HengProp = "HengProp";
    static constexpr std::string_view ShiziProp = "ShiziProp";
    static constexpr std::string_view QQProp = "CircleProp";
    static constexpr std::string_view CrossProp = "CrossProp";
    static constexpr std::string_view BombProp = "BombProp";
    static constexpr std::string_view PropGreen = "PropGreen";
    static constexpr std::string_view EliminateOrgne = "EliminateOrgne";
    static constexpr std::string_view DelayedProp = "DelayedProp";
    static constexpr std::string_view DelayedBomb = "DelayedBomb";
    static constexpr std::string_view BuShu5 = "effect_shengyubushu_5";
    static constexpr std::string_view BuShu10 = "effect_shengyubushu_10";
    static constexpr std::string_view ChoosePorpBtn = "effect_daojutishi01";
    static constexpr std::string_view HitBall = "effect_dianjite01";
    static constexpr std::string_view LoveArrive = "effect_tilixiaohao01";
    static constexpr std::string_view ElecriBomb = "effect_dianqiu03";
    static constexpr std::string_view ElecriBall = "effect_dianqiu01";
    static constexpr std::string_view ElectricWire = "effect_dianqiu02";
    static constexpr std::string_view Yellow_LD = "effect_leidianquan01";
    static constexpr std::string_view effect_heiyunFly = "effect_heiyun03";
    static constexpr std::string_view SizeBallBomb = "effect_yingtangxc01";
    static constexpr std::string_view ChocolatePoLie = "effect_qiaokelihe02";
    static constexpr std::string_view ChocolateCodyPoL = "effect_qiaokelihe01";
    static constexpr std::string_view GrassBomb = "effect_caocong01";
    // Not the same template as Ball_CandyCoat: that constant holds the text "CandyCoat", while
    // this one holds "effect_tangguoxc01". Using one for the other compiles.
    static constexpr std::string_view CandyCoat = "effect_tangguoxc01";
    static constexpr std::string_view SodaBomb = "effect_qishuibaopo01";
    static constexpr std::string_view LiheBomb = "effect_lihebaozha01";
    static constexpr std::string_view BingKuai = "effect_bingkuaibaozha01";
    static constexpr std::string_view CornKernelBomb = "effect_yumizha01";
    static constexpr std::string_view CornBomb = "effect_baomihua01";
    static constexpr std::string_view HiveBomb = "effect_fengmiiaochu01";
    static constexpr std::string_view SugarBomb = "effect_bingtangxiaochu01";
    static constexpr std::string_view IceState = "effect_bingtangxingdian01";
    static constexpr std::string_view LDLine = "effect_leidianbianji02";
    // A stem, not a whole name. Build the full one as a std::string:
    // std::string(Pool::HitWallEffect) + "2" gives "effect_zhuangjidian2". Written inside the
    // argument list, that temporary lives until the spawn call has returned, which is as long as
    // the view parameter needs it.
    static constexpr std::string_view HitWallEffect = "effect_zhuangjidian";
    static constexpr std::string_view HorizontalBomb = "effect_hengxiangbaozha01";
    static constexpr std::string_view CrossBomb = "effect_xxingbaozha01";
    static constexpr std::string_view CircularBomb = "effect_yuanxingbaozha01";
    static constexpr std::string_view UprightBomb = "effect_shuxiangbaozha01";
    static constexpr std::string_view HengBomb = "effect_hengxiangbaozha01";
    // Differs from ShiZhiBoom only in the last digit, 02 here and 01 there. GreenBombX (02) and
    // BoxBomb (01) are such a pair too.
    static constexpr std::string_view Xbomb = "effect_shizibaozha02";
    static constexpr std::string_view BoxBomb = "effect_fangxingbaozha01";
    static constexpr std::string_view GreenBombX = "effect_fangxingbaozha02";
    static constexpr std::string_view LiuGuang = "effect_liuguangtuowei";
    static constexpr std::string_view GreenBombEffect = "effect_yuandibaozha01";
    static constexpr std::string_view BottleBomb = "effect_yaoshuizha01";
    static constexpr std::string_view StarMark = "effect_yaoshuibiaojidian01";
    static constexpr std::string_view StarFly = "effect_yaoshuituowei01";
    static constexpr std::string_view PropSpawn = "effect_baoxing01";
    // Holds an "effect_" name, unlike the other constants that end in Prop.
    static constexpr std::string_view YellowProp = "effect_qukuairanseping01";
    static constexpr std::string_view LiuXinBomb = "effect_liuxingxiaochu01";
    static constexpr std::string_view BroomEffect = "effect_fenleidasao01";
    static constexpr std::string_view TiLiArrive = "effect_tiliaixing01";
    static constexpr std::string_view StarDown = "effect_jinduxingxing01";
    // One syllable away from BottleBomb but another template: "effect_yaoshuibaozha01" here,
    // "effect_yaoshuizha01" there.
    static constexpr std::string_view YaoSuiBoom = "effect_yaoshuibaozha01";
    static constexpr std::string_view ShiZhiBoom = "effect_shizibaozha01";
    static constexpr std::string_view ShuBoom = "effect_shuxiangbaozha01";
    static constexpr std::string_view StepLiuXin = "effect_bushu03";
    static constexpr std::string_view StarFM = "effect_xingmo01";
    // The one text between BuShu5 and HbEffect2 without the "effect_" prefix, so code that told
    // effects by that prefix would miss it.
    static constexpr std::string_view XXFM = "ximmo";
    // The six PeopLs names are complete, numbered 01 to 06 in the order they stand here; nothing
    // is appended to them.
    static constexpr std::string_view PeopLsBule = "effect_ransequyu01";
    static constexpr std::string_view PeopLsGreen = "effect_ransequyu02";
    static constexpr std::string_view PeopLsOrgin = "effect_ransequyu03";
    static constexpr std::string_view PeopLsPuple = "effect_ransequyu04";
    static constexpr std::string_view PeopLsRed = "effect_ransequyu05";
    static constexpr std::string_view PeopLsYellow = "effect_ransequyu06";
    static constexpr std::string_view HightL = "effect_tishixiaochu01";
    static constexpr std::string_view FingerPoint = "effect_dianjite01";
    // The closing digit belongs to the stem and tells the three Dye stems apart; the colour the
    // caller appends comes after it.
    static constexpr std::string_view DyeBoom = "effect_ranseping_1";
    static constexpr std::string_view DyeFlyEffect = "effect_ranseping_2";
    static constexpr std::string_view DyeBall = "effect_ranseping_3";
    static constexpr std::string_view LevelStarza = "effect_guanqiaxing01";
    static constexpr std::string_view NewLevel = "effect_xinguanqia01";
    static constexpr std::string_view HbEffect = "effect_tixiansanqian01";
    static constexpr std::string_view HbEffect2 = "effect_money2";

    // ---- template names kept in fields, set once and never assigned afterwards
    static inline std::string UprihtProp = "UprightProp";
    // inline gives all source files that include this header one shared string. Unlike the
    // constexpr names above, these are objects that may be built at start-up, so a static
    // initialiser in another source file can't count on them being ready. They convert to the
    // string_view parameters by themselves.
    static inline std::string TornadoProp = "TornadoBtn";
    // This and the next field name two templates, "TornadoBtn" and "tornado"; mind the lower case
    // of the second.
    static inline std::string Tornado = "tornado";
    static inline std::string XProp = "XProp";
    static inline std::string BoxProp = "BoxProp";
    static inline std::string GreenBomb = "GreenBomb";
    static inline std::string OneStepBomb = "effect_chongjibaozha01";
    static inline std::string TwoStepBomb = "effect_fangxingmiaobianbaozha01";
    static inline std::string ThreeBomb = "effect_yuanbaozhayun01";
    static inline std::string BallEnimlit = "effect_baozha01";
    // The numbers follow no colour order (Blue 07, Cyan 09, Green 08), so pick the field instead
    // of computing a suffix.
    static inline std::string ColorBallEnimlitBlue = "effect_guozhi07";
    static inline std::string ColorBallEnimlitCyan = "effect_guozhi09";
    static inline std::string ColorBallEnimlitGreen = "effect_guozhi08";
    static inline std::string ColorBallEnimlitOrange = "effect_guozhi03";
    static inline std::string ColorBallEnimlitPink = "effect_guozhi06";
    static inline std::string ColorBallEnimlitPurple = "effect_guozhi01";
    static inline std::string ColorBallEnimlitRed = "effect_guozhi04";
    static inline std::string ColorBallEnimlitYellow = "effect_guozhi02";
    // Same text as ColorBallEnimlitPink: both spawn one template until one of the two is changed.
    static inline std::string ColorBallEnimlitCoat = "effect_guozhi06";
    static inline std::string SnowBallBomb = "effect_xueqiu01";
    static inline std::string SnowBallEnimlit = "effect_xuehuasan01";
    static inline std::string AddStepEffect = "effect_bushu01";
    static inline std::string StepEffect2 = "effect_bushu02";
    static inline std::string EnergyStorage = "effect_yaoshuimanzai01";

    // ---- operations
    wex::Transform& Spawn(std::string_view poolName, std::string_view pefrb);
    // A call with (pos, 1, 3) puts the instance at pos with scale 1 for 3 s. Don't keep the
    // returned reference longer than `times`: by then the instance is back in the pool and a later
    // spawn may give it to another caller.
    wex::Transform& SpawnEffect(std::string_view poolName, std::string_view pefrb, wex::Vec3 orgin, float scale,
                                double times);
    // The parent is a reference, so there must be one; an effect without a parent goes through
    // SpawnEffect.
    wex::Transform& SpawnEffectByParent(std::string_view poolName, std::string_view pefrb, wex::Transform& parent,
                                        wex::Vec3 orgin, float scale, double times);
    // Returned to "AllEffect" whatever `poolName` is.
    wex::Transform& SpawnMarkEffect(std::string_view poolName, std::string_view pefrb, wex::Transform& Mparent,
                                    float scale, double time);
    // Returned to "AllEffect" after 3 s.
    wex::Transform& SpawnEffectByPos(std::string_view poolName, std::string_view pefrb, wex::Vec3 Mparent, float bs,
                                     float AD);
    // Takes a pointer where the spawns return a reference, so a caller may pass a null without
    // testing it first. Nothing is returned, so an ignored call looks the same as one that put the
    // instance back. Forget the pointer afterwards, since the pool may hand the instance out
    // again.
    void Despawn(std::string_view poolName, wex::Transform* self);

protected:
    // Asks for no per-frame call, so the timed returns can't be counted down in an Update of this
    // component unless this changes too.
    bool wantsUpdate() const override { return false; }

private:
    // The object instances go back under: this one, or the pool's own root for the bare
    // instance that stands in while the scene has no Pool object.
    wex::GameObject* parking();
    // The name is needed again only after `seconds`, when the string behind the view may be gone,
    // so whatever waits must own a copy of it. The transform may likewise be destroyed during the
    // wait.
    void despawnLater(std::string_view poolName, wex::Transform& t, double seconds);
};
