#pragma once
// The still prop board (prop_test_fixture.h) with a camera rig, so blasts can be seen shaking the
// camera, and props taken from their own "PropBall" templates as a fusion or a level places them.
// The view spans -6 < y < 6 on the design screen: a prop placed at y 7 is never one of its own
// random spots, so the spots are the pieces a test puts on screen.
#include <gtest/gtest.h>

#include <string>

#include "gameplay/camera/camera_manager.h"
#include "gameplay/props/prop_test_fixture.h"
#include "gameplay/props/spot_prop_components.h"
#include "platform/camera/camera.h"

namespace wex::testing {

class SpotPropTest : public PropBoardTest {
protected:
    static constexpr float kOffScreenY = 7;

    void SetUp() override {
        PropBoardTest::SetUp();
        registerCameraComponents();
        GameObject* rig = world.createObject("CameraRig");
        rig->transform().setPosition(Vec3{0, 0, CameraManager::kViewZ});
        camObject = world.createObject("Main Camera", rig);
        camObject->setTag(std::string(Camera::kMainTag));
        camObject->AddComponent<Camera>();
        world.createObject("PropMask", camObject)->SetActive(false);
        world.createObject("Sky", camObject);
        world.createObject("DownLine", camObject)->SetActive(false);
        camObject->AddComponent<CameraManager>();
        world.tick();
    }

    // A prop from its template under the level's pieces, initialised as a spawner does. A still
    // prop hangs where it is put.
    template <class P>
    P& spawnProp(std::string_view templateName, Vec2 at, int gear = 1, Porp_Size size = Porp_Size::小,
                 bool still = true) {
        Transform& t = Pool::Instance().Spawn(Pool::Prop_PoolName, templateName);
        t.setParent(gm->allBallParent.get());
        t.setPosition(at);
        t.setLocalScale(Prop::GetSize(size));
        P* p = t.GetComponent<P>();
        EXPECT_NE(p, nullptr) << templateName;
        p->Init(PropInit{size, gear});
        if (still) p->template GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
        return *p;
    }

    // Fires a prop the way a tap does (the step spent after the prop's own action).
    void tapProp(Prop& p) {
        PropManger::Instance().BeginOnCilck();
        p.OnClick();
        gm->RemainingSteps.set(gm->RemainingSteps.value() - 1);
    }

    static bool cleared(const Ref<Ball>& b) { return !b || b->isEliminat; }
    bool cameraShaken() const { return camObject->transform().localPosition() != Vec3{0, 0, 0}; }

    // Active instances of a pool template (their names start with it), anywhere in the scene.
    int activeCopies(std::string_view templateName) const {
        int n = 0;
        for (Transform* t : world.findObjectsOfType<Transform>())
            if (t->gameObject().name().rfind(std::string(templateName), 0) == 0) ++n;
        return n;
    }

    GameObject* camObject = nullptr;
};

}  // namespace wex::testing
