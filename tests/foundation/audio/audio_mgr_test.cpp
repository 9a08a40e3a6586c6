// The settings record and the sound switches, saved to and reloaded from a real SQLite store.
#include "foundation/audio/audio_mgr.h"
#include "foundation/audio/base64.h"
#include "foundation/ui/foundation_fixture.h"
#include "platform/ui/button.h"

namespace {

using foundation_test::FoundationFixture;

// Goes through AudioMgr::Instance on each use instead of keeping a reference, because tests
// replace the world and the manager is made anew with it, loading its record from the store again.
class AudioMgrTest : public FoundationFixture {
protected:
    AudioMgr& audio() { return AudioMgr::Instance(); }
    std::string storedText() { return store->LoadText(AudioMgr::Localkey).value_or(""); }
    // Starts over as after a restart: a new world and a store reopened on the same folder.
    void restart() {
        // The world goes first, while its store is still open. The current pointer is cleared
        // before the store is destroyed, so it never dangles, and the old store is closed before
        // the same folder is opened again.
        world.reset();
        wex::RecordStore::setCurrent(nullptr);
        store.reset();
        store = std::make_unique<wex::RecordStore>(dataDir.path());
        wex::RecordStore::setCurrent(store.get());
        world = std::make_unique<wex::World>();
        // The new world has a new audio service, so the recording player must be installed again
        // for sounds to reach the list.
        world->service<wex::Audio>().setPlayer(std::make_unique<foundation_test::RecordingPlayer>(sounds));
    }
};

TEST_F(AudioMgrTest, FirstStartSavesTheDefaultsAndPlaysEffectsButNoMusic) {
    EXPECT_TRUE(audio().IsInited());
    FrontSetPopData expected;
    EXPECT_EQ(audio().mdate, expected);
    EXPECT_FALSE(expected.isMusic);
    ASSERT_TRUE(store->Has(AudioMgr::Localkey)) << "a missing record is saved at once";
    EXPECT_EQ(store->Load<FrontSetPopData>(AudioMgr::Localkey), expected);

    // Music is dropped while its switch is off, so the effect is the only entry.
    audio().PlayMusic("BGM");
    audio().PlaySFX("onClick");
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx:onClick"}));
    audio().SetTog(AudioMgr::ToggleType::MusicTog, true);
    audio().PlayMusic("BGM");
    EXPECT_EQ(sounds.back(), "music:BGM");
}

TEST_F(AudioMgrTest, EachToggleWritesItsSwitchAndSaves) {
    struct Case {
        AudioMgr::ToggleType type;
        // A pointer to member lets one loop check the same field in the live record and in the
        // stored one.
        bool FrontSetPopData::*field;
    };
    for (Case c : {Case{AudioMgr::ToggleType::MusicTog, &FrontSetPopData::isMusic},
                   Case{AudioMgr::ToggleType::SoundTog, &FrontSetPopData::isSound},
                   Case{AudioMgr::ToggleType::vibrateTog, &FrontSetPopData::isVibrate}}) {
        // Trying both values makes the field change at least once, whatever its default is.
        for (bool on : {true, false}) {
            audio().SetTog(c.type, on);
            EXPECT_EQ(audio().mdate.*c.field, on);
            EXPECT_EQ(store->Load<FrontSetPopData>(AudioMgr::Localkey).*c.field, on);
        }
    }
}

TEST_F(AudioMgrTest, SoundOffSilencesEffectsAndButtonClicksButStopStillStops) {
    auto* root = world->createObject("Panel", nullptr, true);
    auto& button = world->createObject("Btn", root, true)->AddComponent<wex::Button>();
    // The panel is passed, not the button, so the button has to be found among its children.
    audio().ButtonAddSound(&root->transform());
    button.press();
    EXPECT_EQ(count("sfx:onClick"), 1);

    audio().SetTog(AudioMgr::ToggleType::SoundTog, false);
    // The click sound was attached while sound was on, so the switch must be read at each press
    // and not when the sound is attached.
    button.press();
    audio().PlaySFX("弹出弹窗");
    audio().StopPlaySFX("转盘转动");
    EXPECT_EQ(sounds, (std::vector<std::string>{"sfx:onClick", "stop:转盘转动"}));
}

TEST_F(AudioMgrTest, ProfileSettersStoreOnlyMeaningfulChanges) {
    // A sentinel written behind the manager's back shows whether a setter saved.
    auto saved = [&] {
        // Each call reports whether the text has changed since the last one and puts "{}" back, so
        // it also prepares the next check.
        bool changed = storedText() != "{}";
        store->SaveText(AudioMgr::Localkey, "{}");
        return changed;
    };
    audio();  // loads (and saves) the record first
    saved();
    // "XXX" is the name a fresh record starts with.
    audio().SetWeiChatName("XXX");
    EXPECT_FALSE(saved()) << "the current name";
    audio().SetWeiChatName("");
    EXPECT_FALSE(saved());
    audio().SetWeiChatName("小明");
    EXPECT_TRUE(saved());
    EXPECT_EQ(audio().mdate.weiChatName, "小明");

    audio().SetEdition("");
    // An empty edition is ignored and the default "0.1" stays, while an empty user id further down
    // is stored.
    EXPECT_FALSE(saved());
    EXPECT_EQ(audio().mdate.editionId, "0.1");
    audio().SetEdition("1.0.3");
    EXPECT_TRUE(saved());

    audio().SetUserId("");
    EXPECT_TRUE(saved()) << "an empty id is stored";
    EXPECT_EQ(audio().mdate.userId, "");

    audio().SetWeiChatIcon(nullptr);
    EXPECT_FALSE(saved());
}

TEST_F(AudioMgrTest, AStoredRecordComesBackAfterARestartWithItsAvatar) {
    audio().SetTog(AudioMgr::ToggleType::MusicTog, true);
    audio().SetTog(AudioMgr::ToggleType::vibrateTog, false);
    audio().SetWeiChatName("小红");
    audio().SetUserId("android-42");
    // The explicit length of 10 keeps the zero byte, where a plain C string would end. The bytes
    // 0x89 and 0xff are not valid UTF-8, so the picture cannot survive as plain text.
    std::string picture("\x89PNG\r\n\x1a\n\0\xff", 10);
    WeiChatIcon icon{picture};
    audio().SetWeiChatIcon(&icon);
    FrontSetPopData before = audio().mdate;

    restart();
    EXPECT_EQ(audio().mdate, before);
    ASSERT_TRUE(audio().mdate.icon);
    EXPECT_EQ(audio().mdate.icon->bytes, picture);
}

TEST_F(AudioMgrTest, AnOlderRecordLoadsWithDefaultsForMissingFieldsAndIsSavedBack) {
    // The old manager has to go before the text is replaced; the next audio() call then builds a
    // new one that reads it.
    world.reset();
    store->SaveText(AudioMgr::Localkey, R"({"isMusic": true, "weiChatName": "老王"})");
    world = std::make_unique<wex::World>();
    EXPECT_TRUE(audio().mdate.isMusic);
    EXPECT_EQ(audio().mdate.weiChatName, "老王");
    EXPECT_TRUE(audio().mdate.isSound);
    EXPECT_EQ(audio().mdate.userId, "123456");
    EXPECT_NE(storedText().find("editionId"), std::string::npos);
}

TEST_F(AudioMgrTest, AnUnreadableAvatarSetsTheRecordAsideAndStartsFromDefaults) {
    world.reset();
    store->SaveText(AudioMgr::Localkey, R"({"isMusic": true, "icon": "not base64!"})");
    world = std::make_unique<wex::World>();
    // The whole record is refused and not just the avatar: isMusic is true in the text but comes
    // back as the default false.
    EXPECT_FALSE(audio().mdate.isMusic);
    int asideKeys = 0;
    for (auto& k : store->Keys()) asideKeys += k.find(".corrupt.") != std::string::npos;
    EXPECT_EQ(asideKeys, 1);
}

TEST_F(AudioMgrTest, ChatProfileFollowsTheAccountOnlyWhileAdsAreOn) {
    wex::ObservableValue<std::optional<std::string>> url(std::nullopt), name(std::nullopt);
    bool started = false, adsOn = false;
    AudioMgr::weChatSource = {[&] { return adsOn; }, [&] { started = true; }, [&] { return &url; },
                              [&] { return &name; }};
    // With ads off this neither starts the account nor follows its nickname, so the name set next
    // must not arrive.
    audio().InitWeiChat();
    name.set("阿强");
    EXPECT_FALSE(started);
    EXPECT_EQ(audio().mdate.weiChatName, "XXX");

    adsOn = true;
    audio().InitWeiChat();
    EXPECT_TRUE(started);
    name.set("阿强");
    EXPECT_EQ(audio().mdate.weiChatName, "阿强");
    name.set("");
    EXPECT_EQ(audio().mdate.weiChatName, "阿强");
    name.set(std::nullopt);
    EXPECT_EQ(audio().mdate.weiChatName, "阿强") << "an absent nickname keeps the stored one";
    // The hooks capture this test's locals by reference, so they must be dropped before the locals
    // go.
    AudioMgr::weChatSource = {};
}

TEST(Base64, RoundTripsEveryPaddingAndRejectsBrokenText) {
    // Lengths 1, 2 and 3 need two, one and no padding signs. The last text has an explicit length
    // because it starts with a zero byte.
    for (std::string bytes : {std::string(), std::string("a"), std::string("ab"), std::string("abc"),
                              std::string("\0\xff\x10\x80", 4)})
        EXPECT_EQ(base64::decode(base64::encode(bytes)), bytes);
    EXPECT_EQ(base64::encode("Man"), "TWFu");
    EXPECT_EQ(base64::encode("Ma"), "TWE=");
    // In order: a length that is no multiple of four, data after a padding sign, a character
    // outside the alphabet, and padding before the last group.
    for (std::string_view bad : {"TWF", "TW=u", "T*Fu", "TWE=TWFu"}) EXPECT_FALSE(base64::decode(bad)) << bad;
}

}  // namespace
