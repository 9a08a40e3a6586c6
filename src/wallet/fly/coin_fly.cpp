#include "wallet/fly/coin_fly.h"

#include <algorithm>

#include "platform/assets/template_library.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/time/routine_service.h"
#include "platform/tween/tweens.h"

using wex::Ref;
using wex::Transform;
using wex::Vec3;

void CoinFly::Play(int m, Vec3 startPoint, Vec3 endPoint, Callback Oncomplete) {
    Launch(m, startPoint, endPoint, std::move(Oncomplete));
}

void CoinFly::Launch(int m, Vec3 startPoint, Vec3 endPoint, Callback onArrive) {
    transform().setAsLastSibling();
    if (m <= 0) return;
    wex::startRoutine(*this, IE_play(Ref<CoinFly>(this), m, startPoint, endPoint, std::move(onArrive)));
}

wex::Routine CoinFly::IE_play(Ref<CoinFly> self, int m, Vec3 startPoint, Vec3 endPoint, Callback Oncomplete) {
    for (int i = 0; i < m; ++i) {
        if (!self) co_return;
        Transform* sprite = self->TakeSprite();
        if (!sprite) co_return;
        self->FlyOne(*sprite, startPoint, endPoint, Oncomplete);
        co_await wex::waitSeconds(kLaunchGap);
    }
}

Transform* CoinFly::TakeSprite() {
    while (!mlist.empty()) {
        Ref<Transform> first = mlist.front();
        mlist.erase(mlist.begin());
        if (first) return first.get();
    }
    if (!mParent || mRes.empty()) {
        wex::log::error("{}: no sprite template or parent to fly with", typeName());
        return nullptr;
    }
    wex::GameObject* made = world().service<wex::TemplateLibrary>().instantiate(mRes, &mParent->gameObject());
    return made ? &made->transform() : nullptr;
}

void CoinFly::FlyOne(Transform& sprite, Vec3 startPoint, Vec3 endPoint, const Callback& Oncomplete) {
    sprite.gameObject().SetActive(true);
    sprite.setPosition(startPoint);
    auto& random = world().service<wex::Random>();
    const float rx = random.Range(-mRandomArea, mRandomArea);
    const float ry = random.Range(-mRandomArea, mRandomArea);
    const Vec3 burst{startPoint.x + rx, startPoint.y + ry, startPoint.z};
    Ref<CoinFly> self(this);
    Ref<Transform> flying(&sprite);
    wex::tween::move(sprite, burst, kBurstSeconds).onComplete([self, flying, endPoint, Oncomplete] {
        if (!flying) return;
        wex::tween::move(*flying.get(), endPoint, kFlySeconds)
            .setEase(wex::Ease::InBack)
            .onComplete([self, flying, Oncomplete] {
                if (!flying) return;
                if (self)
                    self->Land(*flying.get());
                else
                    flying->gameObject().SetActive(false);
                if (Oncomplete) Oncomplete();
            });
    });
}

void CoinFly::Land(Transform& sprite) {
    if (Listed(sprite)) return;
    mlist.emplace_back(&sprite);
    sprite.gameObject().SetActive(false);
}

bool CoinFly::Listed(const Transform& sprite) const {
    return std::any_of(mlist.begin(), mlist.end(), [&](const Ref<Transform>& r) { return r.get() == &sprite; });
}
