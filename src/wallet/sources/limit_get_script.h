#pragma once
// LimitGetScript: the online-timer envelope icon. While the shared 60 s online cooldown
// (OnLineCutTimeControl) allows a claim, the icon is animated and its countdown hidden; a tap
// opens the step-1 pop-up with the video "online_hb_video", then the step-2 pop-up with one
// envelope's coins, whose close credits them once and restarts the cooldown. During the
// countdown the icon stands still, shows the time left, and a tap only says to wait.
#include "platform/core/observable.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class LimitGetScript : public wex::Component {
    WEX_COMPONENT(LimitGetScript)
public:
    static constexpr const char* kVideo = "online_hb_video";
    static constexpr const char* kWaitToast = "请在倒计时结束后领取";

    wex::Ref<wex::Text> lTF;
    wex::Ref<wex::Button> limitBt;

    void Claim();

protected:
    void Start() override;
    bool wantsUpdate() const override { return false; }

private:
    void OnCanGet(bool can);
    wex::Subscription cutSub_, canSub_;
};
