#pragma once
// AndroidHelper: the boot-scene object whose methods the host addresses with its ad and SDK
// replies, and the keeper of the reward coefficient table.
//
// The host sends each reply to the scene object named kObjectName with the method name and one
// text; the methods without an argument ignore the text. Replies are logged by kind only: their
// texts may carry device ids and account data.
#include <string>

#include "bridge/dyn_table.h"
#include "foundation/core/scene_singleton.h"

class AndroidHelper : public SceneSingleton<AndroidHelper> {
    WEX_COMPONENT(AndroidHelper)
public:
    static constexpr const char* kObjectName = "AndroidHelper";

    // Makes the receiver's object in the current scene, kept across scene changes, and asks the
    // host for the coefficient table.
    static AndroidHelper& Create(wex::World& world);

    // Reply entry points.
    void AdCompleteCallback();
    void AdIntCompleteCallback();
    void AdCloseCallback();
    void AdErrorCallback();
    void AdSkipCallback();
    void AdIntCloseCallback() {}
    void AdReadyCallback();
    void AdNoAdCallback();
    void AdBuySucCallback();
    void NoConfigCallback();
    void ConfigInfoCallback(const std::string& text);
    void IntAdExtraParamsCallback(const std::string& text);
    void CallBackAdMessage(const std::string& text);
    void ABFlagCallback(const std::string& text);
    void DynamicInfoCallback(const std::string& text);
    void GetEdition(const std::string& text);
    void GetAndroidId(const std::string& text);
    void AdCompleteGameAwake();
    void GetDynString(const std::string& s);

    // The coefficient of `t` at the current `ConfigMgr.ecpm`; 1 without a band.
    float ToRate(RewDynType t);

    DynTable dynDic;
    float maxRed = 0;
    float minRed = 0;
    static inline bool m_isNoAd = false;

    // Every reply method name the receiver answers to.
    static const std::vector<std::string>& ReplyMethods();

protected:
    void Awake() override;
    bool wantsUpdate() const override { return false; }
};
