#include "foundation/audio/audio_mgr.h"

#include "platform/audio/audio_service.h"
#include "platform/core/log.h"
#include "platform/net/http_client.h"
#include "platform/storage/record_store.h"
#include "platform/ui/button.h"

AudioMgr::AudioMgr(wex::World& world) : world_(world) {
    // The record is wanted from the first request on, so construction loads it.
    Init();
}

AudioMgr::~AudioMgr() {
    *alive_ = false;
}

AudioMgr& AudioMgr::Instance() {
    return wex::World::current().service<AudioMgr>();
}

void AudioMgr::Init() {
    if (isInited_) return;
    LoadData();
    isInited_ = true;
}

void AudioMgr::LoadData() {
    auto& store = wex::RecordStore::current();
    mdate = store.TryLoad<FrontSetPopData>(Localkey).value_or(FrontSetPopData{});
    // Saved back also when found, so a record of an older layout is rewritten in the current one;
    // by the store's writer thread, as this runs in the scene's first frame and a write-back that
    // does not land loses nothing.
    store.SaveAsync(Localkey, mdate);
}

void AudioMgr::SaveData() {
    wex::RecordStore::current().Save(Localkey, mdate);
}

wex::AudioPlayer& AudioMgr::player() {
    return world_.service<wex::Audio>().player();
}

void AudioMgr::PlaySFX(std::string_view sfxid) {
    if (mdate.isSound) player().playSound(sfxid);
}

void AudioMgr::PlayMusic(std::string_view musicID) {
    if (mdate.isMusic) player().playMusic(musicID);
}

void AudioMgr::StopPlaySFX(std::string_view sfxid) {
    player().stopSound(sfxid);
}

void AudioMgr::SetTog(ToggleType type, bool boo) {
    switch (type) {
    case ToggleType::MusicTog: mdate.isMusic = boo; break;
    case ToggleType::SoundTog: mdate.isSound = boo; break;
    case ToggleType::vibrateTog: mdate.isVibrate = boo; break;
    }
    SaveData();
}

void AudioMgr::vibrate() {
    if (mdate.isVibrate && vibrateHook) vibrateHook();
}

void AudioMgr::SetUserId(const std::string& id) {
    // An empty id counts as given: the host's answer is stored whatever it is.
    mdate.userId = id;
    SaveData();
    wex::log::info("用户ID{}", id);
}

void AudioMgr::SetEdition(const std::string& id) {
    if (id.empty()) return;
    mdate.editionId = id;
    SaveData();
    wex::log::info("版本号{}", id);
}

void AudioMgr::SetWeiChatName(const std::string& str) {
    if (str.empty() || str == mdate.weiChatName) return;
    mdate.weiChatName = str;
    SaveData();
    wex::log::info("微信名称{}", str);
}

void AudioMgr::SetWeiChatIcon(const WeiChatIcon* sp2) {
    if (!sp2) return;
    mdate.icon = *sp2;
    SaveData();
    wex::log::info("设置微信头像");
}

void AudioMgr::ButtonAddSound(wex::Transform* thisT) {
    if (!thisT) return;
    for (wex::Button* b : thisT->gameObject().GetComponentsInChildren<wex::Button>(false))
        b->onClick().addListener([] { AudioMgr::Instance().PlaySFX("onClick"); });
}

void AudioMgr::InitWeiChat() {
    const WeChatProfileSource& src = weChatSource;
    if (!src.isShowAd || !src.isShowAd()) return;
    if (src.init) src.init();
    if (auto* url = src.userUrl ? src.userUrl() : nullptr)
        profileSubscriptions_.push_back(url->subscribe([this](const std::optional<std::string>& v) {
            if (v && !v->empty()) downloadIcon(*v);
        }));
    if (auto* name = src.userName ? src.userName() : nullptr)
        profileSubscriptions_.push_back(name->subscribe([this](const std::optional<std::string>& v) {
            if (v && !v->empty()) SetWeiChatName(*v);
        }));
}

void AudioMgr::downloadIcon(const std::string& url) {
    // The answer comes on the main thread, possibly after this manager's world has ended.
    world_.service<wex::HttpClient>().get(url, [this, alive = alive_](const wex::HttpResult& r) {
        if (!*alive || !r.ok() || r.status != 200 || r.body.empty()) return;
        wex::log::info("加载头像成功");
        WeiChatIcon icon{r.body};
        SetWeiChatIcon(&icon);
    });
}
