#pragma once
// AdModel: the ad SDK's state as one record: whether red envelopes are on, the channel flag,
// whether the SDK has loaded, and its information text.
#include <string>

class AdModel {
public:
    bool IsLoad() const { return m_IsLoad; }
    void IsLoad(bool v) { m_IsLoad = v; }
    bool IsRedEnvelope() const { return m_IsRedEnvelope; }
    void IsRedEnvelope(bool v) { m_IsRedEnvelope = v; }
    bool IsChannel() const { return m_IsChannel; }
    void IsChannel(bool v) { m_IsChannel = v; }
    const std::string& SDKInfo() const { return m_SDKInfo; }
    void SDKInfo(std::string v) { m_SDKInfo = std::move(v); }

private:
    bool m_IsRedEnvelope = false;
    bool m_IsChannel = false;
    bool m_IsLoad = false;
    std::string m_SDKInfo;
};

// GameVersionControl: the game's own version index.
class GameVersionControl {
public:
    static inline int VersionIndex = 1;
};
