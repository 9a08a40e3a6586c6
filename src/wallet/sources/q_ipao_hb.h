#pragma once
// QIpaoHb: a floating envelope bubble placed on a screen. A tap opens the step-1 pop-up with the
// video "bubble_hb_video"; opening it hides the bubble and shows one envelope's coins in the
// step-2 pop-up, whose close credits them once; 2 s later the bubble floats back ("QiPao").
// Closing the step-1 pop-up unopened pays nothing and leaves the bubble where it is.
//
// QIpaoHbControl: the scene's holder of its bubbles (hbList), which shows them all when it starts.
#include <vector>

#include "foundation/core/scene_singleton.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"

class QIpaoHb : public wex::Component {
    WEX_COMPONENT(QIpaoHb)
public:
    static constexpr const char* kVideo = "bubble_hb_video";
    static constexpr double kBackSeconds = 2;
    static constexpr const char* kFloatState = "QiPao";

    wex::Ref<wex::Button> mBtn;

    void Claim();
    // The bubble floats back.
    void ShowAni();

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }
};

class QIpaoHbControl : public SceneSingleton<QIpaoHbControl> {
    WEX_COMPONENT(QIpaoHbControl)
public:
    std::vector<wex::Ref<QIpaoHb>> hbList;

    // Shows the opacity group of bubble `index`; GameError for an index outside hbList.
    void InitHb(int index);

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }
};
