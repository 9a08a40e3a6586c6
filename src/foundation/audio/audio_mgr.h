#pragma once
// AudioMgr: the one entry point for sounds and music. Each request goes to the world's audio
// player only while its switch in the settings record is on. It also owns that record
// (FrontSetPopData), loads it when first used and saves it whole after every change.
//
//   AudioMgr::Instance().PlaySFX("onClick");
//   AudioMgr::Instance().SetTog(AudioMgr::ToggleType::MusicTog, true);
//
// The instance belongs to the running World (made on first access) and keeps its record in the
// installed RecordStore (RecordStore::current()). Switches act on later requests only: turning
// music off does not stop a playing track; the pop-ups that switch it stop the player themselves.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/audio/front_set_pop_data.h"
#include "foundation/core/link_census.h"
#include "platform/core/observable.h"
#include "platform/scene/world.h"

namespace wex {
class AudioPlayer;
}

// What the chat-app account offers the profile. The bridge installs it (AudioMgr::weChatSource)
// before the main scene starts; until then InitWeiChat does nothing.
struct WeChatProfileSource {
    std::function<bool()> isShowAd;                         // the ads switch
    std::function<void()> init;                             // starts the chat-app account
    // The avatar address and the nickname; either may be absent.
    std::function<wex::ObservableValue<std::optional<std::string>>*()> userUrl;
    std::function<wex::ObservableValue<std::optional<std::string>>*()> userName;

    // Every link above, for the boot census (app/boot_census.h): list a new link here too.
    void census(wex::LinkCensus& c) const {
        WEX_LINK(c, isShowAd);
        WEX_LINK(c, init);
        WEX_LINK(c, userUrl);
        WEX_LINK(c, userName);
    }
};

class AudioMgr : public wex::Service {
public:
    static constexpr std::string_view Localkey = "SetDate_Localkey";

    enum class ToggleType { MusicTog = 0, SoundTog = 1, vibrateTog = 2 };

    explicit AudioMgr(wex::World& world);
    ~AudioMgr() override;

    static AudioMgr& Instance();

    // The settings record in use.
    FrontSetPopData mdate;
    bool IsInited() const { return isInited_; }

    void Init();
    void LoadData();
    void SaveData();

    void PlaySFX(std::string_view sfxid);
    void PlayMusic(std::string_view musicID);
    void StopPlaySFX(std::string_view sfxid);

    void SetTog(ToggleType type, bool boo);
    // Asks the host to vibrate once, when vibration is on (through vibrateHook).
    void vibrate();
    void SetUserId(const std::string& id);
    void SetEdition(const std::string& id);
    void SetWeiChatName(const std::string& str);
    void SetWeiChatIcon(const WeiChatIcon* sp2);

    // Gives every button on `thisT` and its active descendants a listener that plays "onClick".
    void ButtonAddSound(wex::Transform* thisT);

    // Starts the chat-app account and follows its avatar address and nickname (see
    // WeChatProfileSource); each avatar address is downloaded and the picture stored.
    void InitWeiChat();

    // Installed by the bridge; empty until then.
    static inline WeChatProfileSource weChatSource;
    // The host's vibration call, installed by the bridge.
    static inline std::function<void()> vibrateHook;
    static void census(wex::LinkCensus& c) {
        weChatSource.census(c);
        WEX_LINK(c, vibrateHook);
    }

private:
    wex::AudioPlayer& player();
    void downloadIcon(const std::string& url);

    wex::World& world_;
    bool isInited_ = false;
    std::vector<wex::Subscription> profileSubscriptions_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
