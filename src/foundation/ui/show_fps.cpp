/*
 * Counts frames until the time window is exceeded, then divides by the time that really passed: 30
 * frames in 0.6 s give 50.00.
 */
#include "foundation/ui/show_fps.h"

#include <fmt/format.h>

#include "platform/ui/text.h"

std::string ShowFPS::label() const {
    return fmt::format("FPS:{:.2f}", m_fps);
}

void ShowFPS::Start() {
    m_lastInterval = world().clock().seconds();
    m_frames = 0;
    if (auto* text = GetComponent<wex::Text>()) {
        text->setColor({1, 0, 0, 1});
        text->setFontSize(40);
        text->setText(label());
    }
}

void ShowFPS::Update() {
    ++m_frames;
    double now = world().clock().seconds();
    if (now > m_lastInterval + Update_Interval) {
        m_fps = static_cast<float>(m_frames / (now - m_lastInterval));
        m_frames = 0;
        m_lastInterval = now;
    }
    // Runs on frames inside a window too, repeating the last result, which is 0 until the first
    // window closes.
    if (auto* text = GetComponent<wex::Text>()) text->setText(label());
}
