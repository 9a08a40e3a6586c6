#pragma once
// The looping decorations and the marquee of the screens.
//
// HorseMove: a marquee. Its items run leftwards at `speed` units per second; an item that reaches
// the left end is put back behind the last one and runs again.
#include <vector>

#include "platform/scene/transform.h"
#include "platform/tween/tween.h"

class HorseMove : public wex::Component {
    WEX_COMPONENT(HorseMove)
public:
    std::vector<wex::Ref<wex::RectTransform>> items;
    float speed = 1;
    std::vector<wex::Tween> tweens;
    wex::Vec3 start{};
    float end = 0;

protected:
    // Needs at least one item; the first gives the left end by its width.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool wantsUpdate() const override { return false; }

private:
    void run(std::size_t i);
};

// HuangdongScript: a looping shake of its scale (6 s, back and forth, forever). toRig, toLef and
// toNor form an endless squash cycle once one of them is called.
class HuangdongScript : public wex::Component {
    WEX_COMPONENT(HuangdongScript)
public:
    wex::Ref<wex::RectTransform> t;
    void toRig();
    void toLef();
    void toNor();

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }

private:
    wex::Transform& target();
};

// HuxiScript: breathing. The scale grows to `s` over `s` seconds and shrinks back to 1 in 1 s,
// forever; the cycle starts when the scale is 1 (or `s`).
class HuxiScript : public wex::Component {
    WEX_COMPONENT(HuxiScript)
public:
    float s = 1.1f;
    bool isBig = false;
    wex::Vec3 a{};
    wex::Vec3 b{1, 1, 1};

protected:
    void Start() override;
    void Update() override;
};

// YaoBaiScript: floats up by `addValue` (3 s, out-back) and back down (3 s), forever. toRig and
// toLef swing it by ±10 degrees once one of them is called.
class YaoBaiScript : public wex::Component {
    WEX_COMPONENT(YaoBaiScript)
public:
    wex::Ref<wex::RectTransform> t;
    float time = 1;
    wex::Vec3 InitY{};
    float addValue = 0;

    void ToUp();
    void ToDown();
    void toRig();
    void toLef();

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }
};
