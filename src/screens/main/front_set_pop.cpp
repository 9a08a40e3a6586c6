/*
 * Keeps the settings pop-up in step with the record held by AudioMgr. The switches write to that
 * record through SetTog, and RefrishUi copies it back into the labels and switches. Start() wires
 * the controls, requests version and user id, then refreshes; Show() and Hide() pair the feed ad
 * with the panel. The service notice below simply closes from either button.
 */
#include "screens/main/front_set_pop.h"

#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "bridge/wechat_contral.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/ui/ui_extension.h"
#include "platform/audio/audio_service.h"
#include "platform/tween/tweens.h"
#include "screens/popups/popup_links.h"

using Tog = AudioMgr::ToggleType;

namespace {

// The switch's "on" picture (child "Back/Checkmark") is its checkmark graphic.
void bindCheckmark(wex::Toggle* t) {
    // A missing switch, child or image leaves the switch's graphic as it was.
    wex::Transform* mark = t ? t->transform().find("Back/Checkmark") : nullptr;
    if (auto* g = mark ? mark->GetComponent<wex::Image>() : nullptr) t->setGraphic(g);
}

}  // namespace

void FrontSetPop::Start() {
    UIBase::Start();
    for (wex::Toggle* t : {musicTog.get(), soundTog.get(), vibrateTog.get()}) bindCheckmark(t);
    if (auto* t = musicTog.get()) t->onValueChanged().addListener([this](bool on) { OnMusic(on); });
    if (auto* t = soundTog.get())
        t->onValueChanged().addListener([](bool on) { AudioMgr::Instance().SetTog(Tog::SoundTog, on); });
    if (auto* t = vibrateTog.get())
        t->onValueChanged().addListener([](bool on) { AudioMgr::Instance().SetTog(Tog::vibrateTog, on); });
    if (auto* b = closeBtn.get()) b->onClick().addListener([this] { popups::hidePanel(*this); });
    // An answer that comes before the refresh below appears at once; a later one waits in the
    // record.
    AdControl::Instance().GetEdition([](const std::string& v) { AudioMgr::Instance().SetEdition(v); });
    AdControl::Instance().GetAndroidID([](const std::string& v) { AudioMgr::Instance().SetUserId(v); });
    RefrishUi();
    IsFisrtShow = true;
}

void FrontSetPop::Show() {
    // The flag is static, so it belongs to the class and stays set for a panel created later.
    if (!IsFisrtShow) return;
    RefrishUi();
    UIBase::Show();
    GameADControl::Instance().ShowMsg(true, GameADControl::MSGKEY);
}

void FrontSetPop::Hide() {
    UIBase::Hide();
    // Sent on every hide, even after the first opening, which requested no ad.
    GameADControl::Instance().ShowMsg(false, GameADControl::MSGKEY);
}

void FrontSetPop::RefrishUi() {
    const FrontSetPopData& s = AudioMgr::Instance().mdate;
    if (auto* t = editionText.get()) t->setText("当前版本:" + s.editionId);
    if (auto* t = userId.get()) t->setText("当前用户ID:" + s.userId);
    // Login state comes from WeChatContral, not from the settings record, and decides both the
    // label and whether the login button shows.
    const bool loggedIn = WeChatContral::Instance().mWexinIsLogin.value();
    if (auto* t = weiChatText.get()) t->setText(loggedIn ? "已登录" : "登陆微信");
    if (auto* b = weiChatLoginBtn.get()) {
        if (loggedIn)
            UIExtension::HideCanvasGroup(&b->transform());
        else
            UIExtension::ShowCanvasGroup(&b->transform());
    }
    // Filled without running the switches' actions: opening the pop-up must not restart the music.
    if (auto* t = musicTog.get()) t->setIsOnWithoutNotify(s.isMusic);
    if (auto* t = soundTog.get()) t->setIsOnWithoutNotify(s.isSound);
    if (auto* t = vibrateTog.get()) t->setIsOnWithoutNotify(s.isVibrate);
}

void FrontSetPop::DoToMove(wex::Transform& t, bool isOn) {
    wex::tween::localMoveX(t, isOn ? 200.0f : 105.0f, 0.5f).setEase(wex::Ease::InOutBack);
}

// Unlike the other two switches, this one also acts on playback at once, besides storing the
// setting.
void FrontSetPop::OnMusic(bool on) {
    AudioMgr& audio = AudioMgr::Instance();
    audio.SetTog(Tog::MusicTog, on);
    if (on)
        audio.PlayMusic("BGM");
    else
        wex::World::current().service<wex::Audio>().player().stopMusic();
}

void ServicePop::Start() {
    UIBase::Start();
    // Both buttons run the very same listeners: the close button is given the sure button's click.
    if (auto* b = sureBtn.get()) {
        b->onClick().addListener([this] { popups::hidePanel(*this); });
        // The close button holds a Ref and checks it before forwarding, so the tap does nothing
        // once the sure button is gone. Forwarding through invoke() also runs listeners added to
        // the sure button later.
        if (auto* c = closeBtn.get()) c->onClick().addListener([b = wex::Ref<IButton>(b)] {
                if (b) b->onClick().invoke();
            });
    }
}
