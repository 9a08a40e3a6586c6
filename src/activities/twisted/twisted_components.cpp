#include "activities/twisted/twisted_components.h"

#include "activities/twisted/balls_moving.h"
#include "activities/twisted/check_ball.h"
#include "activities/twisted/twisted_popups.h"
#include "activities/twisted/twisted_ui.h"
#include "activities/ui_input_fields.h"
#include "platform/assets/component_registry.h"

using wex::ComponentRegistry;
using wex::FieldReader;

namespace {

template <class T>
void addOnce(ComponentRegistry::Reader<T> reader) {
    if (!ComponentRegistry::has(T::kTypeName)) ComponentRegistry::add<T>(std::move(reader));
}

}  // namespace

void InstallTwisted() {
    wex::activities::registerInputField();
    addOnce<TwistedUI>([](TwistedUI& p, const FieldReader& f) {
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
    addOnce<BallsMoving>([](BallsMoving& b, const FieldReader& f) {
        f.read("balls", b.balls);
        f.read("mid", b.mid);
        f.read("steps", b.steps);
    });
    addOnce<CheckBall>([](CheckBall& c, const FieldReader& f) {
        f.read("paths", c.paths);
        f.read("ball", c.ball);
    });
    addOnce<AcquireTwistedUI>([](AcquireTwistedUI& p, const FieldReader& f) {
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
    addOnce<UserAddressUI>([](UserAddressUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnClose", p.btnClose);
        f.read("btnSave", p.btnSave);
        f.read("userName", p.userName);
        f.read("phone", p.phone);
        f.read("address", p.address);
    });
    addOnce<TwistedQaustionUI>([](TwistedQaustionUI& p, const FieldReader& f) {
        f.read("type", p.type);
        f.read("btnClose1", p.btnClose1);
        f.read("btnClose2", p.btnClose2);
    });
}
