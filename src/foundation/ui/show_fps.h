#pragma once
// ShowFPS: the frame-rate label "FPS:" + the frames per second with two decimals, measured over
// windows of at least 0.5 s of real time. The label is written, red at size 40, into the Text on
// the same object when it has one (the engine has no immediate-mode GUI).
#include <string>

#include "platform/scene/transform.h"

class ShowFPS : public wex::Component {
    WEX_COMPONENT(ShowFPS)
public:
    float Update_Interval = 0.5f;
    double m_lastInterval = 0;
    int m_frames = 0;
    float m_fps = 0;

    std::string label() const;

protected:
    void Start() override;
    void Update() override;
};
