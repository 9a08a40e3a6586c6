#include "gameplay/camera/camera_manager.h"

#include "gameplay/level/not_built.h"
#include "platform/camera/camera.h"
#include "platform/input/screen.h"
#include "platform/scene/game_object.h"

namespace wex {

void CameraManager::RecoverPos() {
    // The bare instance that stands in while the scene has no rig has no transform to move.
    if (alive()) transform().setPosition(Vec3{0, 0, -10});
    if (GameObject* line = downLine.get()) line->SetActive(false);
}

bool CameraManager::IsInScerrn(float orgin) const {
    const Camera* cam = Camera::main();
    const float y = cam ? cam->viewPosition().y : 0.0f;
    const float h = static_cast<float>(static_cast<int>(Screen::get().height()) / 200);
    return y - h < orgin && orgin < y + h;
}

void CameraManager::StartLevelMove() { notBuiltYet("CameraManager.StartLevelMove"); }
void CameraManager::BeginMove() { notBuiltYet("CameraManager.BeginMove"); }
void CameraManager::SetShake(float, float) { notBuiltYet("CameraManager.SetShake"); }

}  // namespace wex
