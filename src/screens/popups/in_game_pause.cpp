/*
 * Runs the pause pop-up of a level: its sound switches, the restart and the way back to the main
 * screen. The switches are loaded from AudioMgr before each show and write their changes straight
 * back to it. The restart reloads the level and stays in play, while going to the main screen
 * removes the level and its HUD and then redraws the map if there is one.
 */
#include "screens/popups/in_game_pause.h"

#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/not_built.h"
#include "platform/audio/audio_service.h"
#include "screens/hud/game_panel.h"
#include "screens/main/front_set_pop.h"
#include "screens/main/main_panel.h"
#include "screens/map/infinite_scroll_view.h"
#include "screens/popups/popup_links.h"

using popups::engine;
using Tog = AudioMgr::ToggleType;

namespace {

// Spells the flag as a word for the log lines; it has no effect on the settings.
const char* boolText(bool v) { return v ? "True" : "False"; }

}  // namespace

void InGamePause::Start() {
    UIBase::Start();
    // One handler serves both the close button and the exit-level button, so either of them only
    // hides the pop-up and the level stays as it is.
    auto hideMe = [this] { popups::hidePanel(*this); };
    if (auto* b = closeBtn.get()) b->onClick().addListener(hideMe);
    if (auto* b = exitLevelBtn.get()) b->onClick().addListener(hideMe);
    if (auto* b = playAgainBtn.get()) b->onClick().addListener([this] { OnPlayAgain(); });
    if (auto* b = ServiceBtn.get())
        b->onClick().addListener([] { UIManager::Instance().Show<ServicePop>(UIType::PopUp); });
    if (auto* b = GoMainBtn.get()) {
        b->onClick().addListener([this] { OnGoMain(); });
        b->gameObject().SetActive(false);
    }
    if (auto* t = musicTog.get()) t->onValueChanged().addListener([this](bool on) { OnMusic(on); });
    if (auto* t = soundTog.get()) t->onValueChanged().addListener([this](bool on) { OnSound(on); });
    if (auto* t = shockTog.get()) t->onValueChanged().addListener([this](bool on) { OnShock(on); });
}

void InGamePause::Show() {
    // Done before the panel appears, so the switches already show the stored settings, including
    // changes made on another screen.
    RefrishUi();
    UIBase::Show();
    GameADControl::Instance().ShowMsg(true, GameADControl::MSGKEY);
}

void InGamePause::Hide() {
    UIBase::Hide();
    AdControl::Instance().Parameter("pause_close_half", 0);
    GameADControl::Instance().ShowMsg(false, GameADControl::MSGKEY);
}

void InGamePause::RefrishUi() {
    const FrontSetPopData& s = AudioMgr::Instance().mdate;
    // Set without notifying: a normal change would call the listeners added in Start, and merely
    // opening the pop-up could restart the battle music.
    if (auto* t = musicTog.get()) t->setIsOnWithoutNotify(s.isMusic);
    if (auto* t = soundTog.get()) t->setIsOnWithoutNotify(s.isSound);
    if (auto* t = shockTog.get()) t->setIsOnWithoutNotify(s.isVibrate);
}

void InGamePause::OnPlayAgain() {
    AdControl::Instance().Parameter("pause_restart_half", 0);
    // This is the engine's DestoryLevel, which removes only the level. The member of the same name
    // would also leave for the main screen.
    engine().DestoryLevel();
    engine().LoadLevel();
    popups::hidePanel(*this);
}

void InGamePause::OnGoMain() {
    AdControl::Instance().Parameter("pause_exit_half", 0);
    // No level has the number -1, so no map item takes the tapped-level branch and no star reveal
    // plays for an abandoned level. It has to be set before DestoryLevel below, which redraws the
    // map.
    if (InfiniteScrollView* map = InfiniteScrollView::Live()) map->JoinLevel = -1;
    // DestoryLevel hides the pop-up already; a second hide would ask for a second interstitial.
    DestoryLevel();
}

// The level goes first, then the panels that sit over it, then the main screen comes up. The map
// is redrawn last and is skipped when Live finds none.
void InGamePause::DestoryLevel() {
    engine().DestoryLevel();
    popups::hidePanel(*this);
    UIManager::Instance().Hide<GamePanel>();
    UIManager::Instance().Show<MainPanel>(UIType::Normal);
    if (InfiniteScrollView* map = InfiniteScrollView::Live()) map->RefreshLevelMap();
}

// Music needs more than the stored setting: switching it on also starts the battle track by name,
// and switching it off stops the player, since the running track would otherwise have to end by
// itself.
void InGamePause::OnMusic(bool on) {
    AudioMgr& audio = AudioMgr::Instance();
    if (on) {
        XDebug::Log("打开音乐");
        audio.SetTog(Tog::MusicTog, true);
        audio.PlayMusic("战斗界面BGM");
    } else {
        XDebug::Log("关闭音乐");
        audio.SetTog(Tog::MusicTog, false);
        wex::World::current().service<wex::Audio>().player().stopMusic();
    }
}

// Only the setting is stored; unlike music, no running playback is started or stopped here.
void InGamePause::OnSound(bool on) {
    AudioMgr::Instance().SetTog(Tog::SoundTog, on);
    XDebug::Log(std::string("是否开启音效,") + boolText(on));
}

void InGamePause::OnShock(bool on) {
    AudioMgr::Instance().SetTog(Tog::vibrateTog, on);
    XDebug::Log(std::string("是否开启震动,") + boolText(on));
}
