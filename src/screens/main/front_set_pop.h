#pragma once
// FrontSetPop: the settings pop-up of the main screen: music, sound and vibration switches, the
// version and user id, and the chat-app login state. The switches live in the settings record
// owned by AudioMgr.
//
// The first opening in a run is shown as the template stands (no fade, no "Open", no feed ad):
// IsFisrtShow is set only when the pop-up starts, after that first show. Later openings refresh,
// fade in and show the native feed ad "msg", which the hide takes away again.
//
// The host's answers to the version and user-id requests are stored in the settings record and
// show at the next refresh.
#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

class FrontSetPop : public UIBase {
    WEX_COMPONENT(FrontSetPop)
public:
    static inline bool IsFisrtShow = false;

    wex::Ref<IButton> closeBtn, customerBtn;
    wex::Ref<wex::Toggle> musicTog, soundTog, vibrateTog;
    wex::Ref<wex::Text> editionText, userId, weiChatText;
    wex::Ref<IButton> weiChatLoginBtn, weiChatExitBtn, userXY, userZC;

    void Show() override;
    using UIBase::Show;
    void Hide() override;
    void RefrishUi();
    // Moves t to local x 200 when on, else 105, in 0.5 s (InOutBack).
    void DoToMove(wex::Transform& t, bool isOn);

protected:
    void Start() override;

private:
    void OnMusic(bool on);
};

// ServicePop: the service notice, opened from the pause pop-up; both of its buttons close it.
class ServicePop : public UIBase {
    WEX_COMPONENT(ServicePop)
public:
    wex::Ref<IButton> sureBtn, closeBtn;

protected:
    void Start() override;
};
