/*
 * Teaches the component registry how to fill the capsule machine's components from template data.
 * Each entry pairs a component type with a function that copies named template fields into the
 * members of the same name. The readers just assign values; behaviour such as noting start
 * positions is left to each component's own Start.
 */
#include "activities/twisted/twisted_components.h"

#include "activities/twisted/balls_moving.h"
#include "activities/twisted/check_ball.h"
#include "activities/twisted/twisted_popups.h"
#include "activities/twisted/twisted_ui.h"
#include "activities/ui_input_fields.h"
#include "platform/assets/component_registry.h"

using wex::ComponentRegistry;
using wex::FieldReader;

void InstallTwisted() {
    wex::activities::registerInputField();
    // addIfMissing is what makes a repeated call harmless: a type that already has a reader is
    // left as it is.
    ComponentRegistry::addIfMissing<TwistedUI>([](TwistedUI& p, const FieldReader& f) {
        // The quoted names are the lookup keys, so their spelling, odd ones such as btnQaustion
        // included, has to match the template. A member can be renamed freely as long as its
        // string stays.
        f.read("type", p.type);
        f.read("btnClose", p.btnClose);
        f.read("btnQaustion", p.btnQaustion);
        f.read("btnRecord", p.btnRecord);
        f.read("btnTweist", p.btnTweist);
        f.read("btnTweistNo", p.btnTweistNo);
        f.read("btnAdress", p.btnAdress);
        f.read("testBtn", p.testBtn);
        f.read("proIphone", p.proIphone);
        f.read("proIpad", p.proIpad);
        f.read("proRed", p.proRed);
        f.read("txtProIphone", p.txtProIphone);
        f.read("txtProIpad", p.txtProIpad);
        f.read("txtRed", p.txtRed);
        f.read("txtProRed", p.txtProRed);
        f.read("txtTimes", p.txtTimes);
        f.read("txtWdTimes", p.txtWdTimes);
        f.read("balls", p.balls);
        f.read("checkBall", p.checkBall);
        f.read("effet", p.effet);
        f.read("imgDebris", p.imgDebris);
    });
    // `starPoss` and `path` are not read, because BallsMoving::Start rebuilds both. `steps` sets
    // the ring's size, four waypoints for each step.
    ComponentRegistry::addIfMissing<BallsMoving>([](BallsMoving& b, const FieldReader& f) {
        f.read("balls", b.balls);
        f.read("mid", b.mid);
        f.read("steps", b.steps);
    });
    // `starPos` is left out because CheckBall::Start takes it from the transform; the route itself
    // comes from the template.
    ComponentRegistry::addIfMissing<CheckBall>([](CheckBall& c, const FieldReader& f) {
        f.read("paths", c.paths);
        f.read("ball", c.ball);
    });
    ComponentRegistry::addIfMissing<AcquireTwistedUI>([](AcquireTwistedUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnGet", p.btnGet);
        f.read("imgIcon", p.imgIcon);
        f.read("txtInfo", p.txtInfo);
        f.read("spriteRed", p.spriteRed);
        f.read("spriteIPhone", p.spriteIPhone);
        f.read("spriteIPad", p.spriteIPad);
        f.read("effet", p.effet);
        f.read("effectStar", p.effectStar);
    });
    ComponentRegistry::addIfMissing<UserAddressUI>([](UserAddressUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnClose", p.btnClose);
        f.read("btnSave", p.btnSave);
        f.read("userName", p.userName);
        f.read("phone", p.phone);
        f.read("address", p.address);
    });
    ComponentRegistry::addIfMissing<TwistedQaustionUI>([](TwistedQaustionUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnClose1", p.btnClose1);
        f.read("btnClose2", p.btnClose2);
    });
}
