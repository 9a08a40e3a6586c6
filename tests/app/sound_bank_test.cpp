// The sound bank: every name the code plays has its file in assets/audio and every file has a
// name that plays it (tools/gen_sounds.py reads the names out of src/), each file loads and plays
// on the real mixer under the name the code uses, and in the booted game the pause pop-up's
// switches silence the player and bring it back at once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_scene_boot.h"
#include "bridge/game_clock.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/audio/audio_service.h"
#include "platform/core/log.h"
#include "platform/sdl/dummy_drivers.h"
#include "platform/sdl/mixer_audio_player.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"
#include "screens/popups/in_game_pause.h"

using namespace wex;
using namespace wex::app;
namespace fs = std::filesystem;

namespace {

// Drives the sound tool as a child process and judges it by exit status and merged output, first
// on the shipped assets, then on small made-up source trees in temporary folders. The names the
// tool prints also feed the mixer test, so the list that is scanned is the list that gets played.
// Tests that need the tool skip when python3 cannot run. The last group boots the game on a dummy
// audio device and watches the mixer player while the pause switches are flipped.
const fs::path kAssets = WEX_ASSETS_DIR;
// Derived from kAssets, so it must stay below it: constants in one file are initialised from top
// to bottom. The assets path must not end in a slash, or parent_path() would give the assets
// folder itself.
const fs::path kTool = kAssets.parent_path() / "tools" / "gen_sounds.py";

struct ToolRun {
    // Stays -1 when the tool could not be started or did not exit normally, which no exit code can
    // equal.
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs the tool through the shell and waits for its end. `args` is pasted in as it stands, so
// callers put single quotes around their own paths.
ToolRun runTool(const std::string& args) {
    ToolRun r;
    // Errors join the normal output, so a test can look for a failure's text in one string.
    std::string cmd = "python3 '" + kTool.string() + "' " + args + " 2>&1";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return r;
    char buf[4096];
    // Reads to the end of the pipe before closing it, so the tool is not cut off while still
    // writing. Just the `n` bytes read are appended, as the last block is usually shorter than the
    // buffer.
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
    int raw = ::pclose(pipe);
    // pclose gives a wait status, not the exit code: on Linux an exit with 1 arrives as 256 and is
    // turned back into 1 here. A tool killed by a signal gives -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The shell itself returns a non-zero status when it finds no python3, so a missing interpreter
// and a broken one both count as absent.
bool havePython() { return std::system("python3 --version > /dev/null 2>&1") == 0; }

// The non-empty lines of a text ("music\t<name>" / "sound\t<name>" for the tool's --names).
std::set<std::string> lines(const std::string& text) {
    // A set drops repeats and order, so comparisons depend on which lines appear, not on how the
    // tool sorts them.
    std::set<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.insert(line);
    return out;
}

// Creates missing parent folders, which lets a case name a nested path such as
// screens/popups/pass_pop.cpp. The unnamed stream closes at the end of its statement, so the bytes
// are written out before the tool is started.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// ---------------------------------------------------------------- the shipped bank

TEST(SoundBank, EveryNameTheCodePlaysHasItsFileAndEveryFileANameThatPlaysIt) {
    if (!havePython()) GTEST_SKIP() << "python3 is not available";
    ToolRun r = runTool("--check");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST(SoundBank, EachNameLoadsAndPlaysOnTheMixerUnderTheNameTheCodeUses) {
    if (!havePython()) GTEST_SKIP() << "python3 is not available";
    // Must come before the player is built, since that is when the audio device is opened.
    test::useDummySdlDrivers();
    ToolRun names = runTool("--names");
    ASSERT_EQ(names.status, 0) << names.output;
    std::set<std::string> entries = lines(names.output);
    // Guards against an empty or cut list, with which the loop below would pass without playing
    // much.
    ASSERT_GE(entries.size(), 30u) << names.output;

    sdl::MixerAudioPlayer player((kAssets / "audio").string());
    // Starts after the player is built, so the lines collected come from playing and stopping.
    // Each one becomes a failure at the end of the test.
    log::Capture capture;
    int music = 0;
    for (const std::string& entry : entries) {
        const auto tab = entry.find('\t');
        // Without this stop, a line with no tab would pass unnoticed: npos + 1 wraps to 0 and the
        // whole line would be taken as the name.
        ASSERT_NE(tab, std::string::npos) << entry;
        const std::string kind = entry.substr(0, tab), name = entry.substr(tab + 1);
        if (kind == "music") {
            ++music;
            player.playMusic(name);
            EXPECT_TRUE(player.isMusicPlaying()) << name;
            // Stopped before the next entry, so a track still running cannot make the next one
            // look as if it had started.
            player.stopMusic();
        } else {
            player.playSound(name);
            EXPECT_TRUE(player.isPlaying(name)) << name;
            player.stopSound(name);
        }
    }
    EXPECT_GE(music, 1) << "the level's music at least";
    for (const auto& line : capture.lines()) ADD_FAILURE() << line.text;
}

TEST(SoundBank, TheWholeSetStaysSmall) {
    std::uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(kAssets / "audio")) {
        EXPECT_EQ(e.path().extension(), ".wav") << e.path();
        bytes += e.file_size();
    }
    // 6u << 20 is 6 x 1,048,576 = 6,291,456 bytes, and the total must stay below it.
    EXPECT_LT(bytes, 6u << 20);
}

// ---------------------------------------------------------------- the scan of the code

struct ScanCase {
    const char* what;
    // Keys are paths relative to src/, values the full text of each file.
    std::map<std::string, std::string> files;  // under src/
    std::set<std::string> names;               // the --names lines; unused when the scan must fail
    std::vector<std::string> errors;           // fragments of the failure; empty: the scan passes
};

// Each case is a tiny source tree. In the case of assignments, `effect = "e"` is left out of the
// expected names because `effect` never reaches a play call, while both values of `sound` do. In
// the guide.cpp case the call stands on the second line of the text, hence the fragment
// "src/guide.cpp:2".
const std::vector<ScanCase> kScanCases = {
    {"every call form with a literal",
     {{"a.cpp", R"(void f(AudioMgr& audio, wex::AudioPlayer* p, Tween& tween) {
    AudioMgr::Instance().PlaySFX("消除方块");
    audio.PlayMusic("战斗界面BGM");
    AudioMgr::Instance().StopPlaySFX("转盘转动");
    p->stopSound("语音2");
    if (p->isPlaying("语音1")) {}
    world.service<Audio>().player().playMusic( "首页BGM" );
    if (tween.isPlaying()) {}
})"}},
     {"music\t战斗界面BGM", "music\t首页BGM", "sound\t消除方块", "sound\t转盘转动", "sound\t语音1", "sound\t语音2"},
     {}},
    {"comments and string literals hold no calls",
     {{"a.h", R"cpp(// AudioMgr::Instance().PlaySFX("行注释");
/* audio.PlayMusic("块注释");
   audio.PlaySFX("第二行"); */
const char* doc = "x.PlaySFX(\"字符串里\")";
const char* raw = R"json(y.PlaySFX("原始字符串"))json";
const long big = 1'000'000;
void g() { AudioMgr::Instance().PlaySFX("真的"); }
)cpp"}},
     {"sound\t真的"},
     {}},
    {"constants, assignments and choices of literals",
     {{"a.cpp", R"(constexpr std::string_view kBox = "礼盒";
void f(int g, bool on) {
    std::string_view sound, effect;
    switch (g) { case 1: sound = "甲", effect = "e"; break; case 2: sound = "乙"; break; }
    AudioMgr::Instance().PlaySFX(kBox);
    AudioMgr::Instance().PlaySFX(sound);
    AudioMgr::Instance().PlaySFX(on ? "开" : "关");
    AudioMgr::Instance().PlaySFX("步数+5到达");
})"}},
     {"sound\t礼盒", "sound\t甲", "sound\t乙", "sound\t开", "sound\t关", "sound\t步数+5到达"},
     {}},
    {"a helper's callers give the names it hands on",
     {{"screens/popups/popup_links.cpp",
       "void playSound(std::string_view name) { AudioMgr::Instance().PlaySFX(name); }"},
      {"screens/popups/pass_pop.cpp", R"(void f() { popups::playSound("转场"); })"}},
     {"sound\t转场"},
     {}},
    {"a listed helper that no longer hands its argument on",
     {{"screens/popups/popup_links.cpp", R"(void playSound(std::string_view) { AudioMgr::Instance().PlaySFX("转场"); })"}},
     {},
     {"src/screens/popups/popup_links.cpp", "no call hands on `name` any more"}},
    {"a name put together while the game runs must be listed",
     {{"guide.cpp", "void f(int n) {\n  AudioMgr::Instance().PlaySFX(\"语音\" + std::to_string(n));\n}"}},
     {},
     {"src/guide.cpp:2", "EXPANSIONS"}},
    {"a name from a parameter no table knows",
     {{"a.cpp", "void f(std::string_view id) { AudioMgr::Instance().PlayMusic(id); }"}},
     {},
     {"src/a.cpp:1", "`id`"}},
};

TEST(SoundScan, ReadsTheNamesOfEveryCallAndRefusesTheOnesItCannotRead) {
    if (!havePython()) GTEST_SKIP() << "python3 is not available";
    for (const ScanCase& c : kScanCases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so files of one case cannot add names to the next.
        test::TempDir dir;
        for (const auto& [path, text] : c.files) writeFile(dir.path() / "src" / path, text);
        ToolRun r = runTool("--names --src '" + (dir.path() / "src").string() + "'");
        if (c.errors.empty()) {
            EXPECT_EQ(r.status, 0) << r.output;
            // Equality, not inclusion: a name too many fails as well as a missing one, and so
            // would a stray warning, since errors share this output.
            EXPECT_EQ(lines(r.output), c.names);
        } else {
            // A tool that never ran also gives a non-zero status, so the fragments below are what
            // prove it refused for the expected reason.
            EXPECT_NE(r.status, 0) << r.output;
            for (const std::string& e : c.errors)
                EXPECT_NE(r.output.find(e), std::string::npos) << e << "\n" << r.output;
        }
    }
}

struct CheckCase {
    const char* what;
    const char* code;                          // the one source file
    // Names carry no extension; the test adds .wav. An empty map means an empty audio folder.
    std::map<std::string, std::string> files;  // sound files: name -> "good" (the shipped file) or other bytes
    const char* error;                         // nullptr: the check passes
};

// A failing case looks for one fragment only, so the tool may complain of other things too: the
// music track played as a sound also has no file here.
const std::vector<CheckCase> kCheckCases = {
    {"code and files agree", R"(void f() { AudioMgr::Instance().PlaySFX("消除方块"); })", {{"消除方块", "good"}},
     nullptr},
    {"a name without a file", R"(void f() { AudioMgr::Instance().PlaySFX("消除方块"); })", {},
     "sound \"消除方块\" has no file"},
    {"a name without a recipe", R"(void f() { AudioMgr::Instance().PlaySFX("没有配方"); })", {},
     "sound \"没有配方\" is played by the code but has no recipe"},
    {"a file no code plays", R"(void f() { AudioMgr::Instance().PlaySFX("消除方块"); })",
     {{"消除方块", "good"}, {"多余", "good"}}, "sound file 多余.wav is played by no code"},
    {"a file out of date", R"(void f() { AudioMgr::Instance().PlaySFX("消除方块"); })", {{"消除方块", "RIFF"}},
     "sound file 消除方块.wav is out of date"},
    {"a music track played as a sound item", R"(void f() { AudioMgr::Instance().PlaySFX("战斗界面BGM"); })", {},
     "is played as a sound item but its recipe makes music"},
};

TEST(SoundScan, TheCheckFailsOnEveryMismatchBetweenCodeAndFiles) {
    if (!havePython()) GTEST_SKIP() << "python3 is not available";
    std::ifstream shipped(kAssets / "audio" / "消除方块.wav", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string good((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    // A file that cannot be opened reads as empty text, which would turn every "good" entry into a
    // wrong one.
    ASSERT_FALSE(good.empty());
    for (const CheckCase& c : kCheckCases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        writeFile(dir.path() / "src" / "a.cpp", c.code);
        // Made by hand because cases without sound files never reach writeFile for this folder.
        fs::create_directories(dir.path() / "audio");
        for (const auto& [name, bytes] : c.files)
            writeFile(dir.path() / "audio" / (name + ".wav"), bytes == "good" ? good : bytes);
        ToolRun r = runTool("--check --src '" + (dir.path() / "src").string() + "' --out '" +
                        (dir.path() / "audio").string() + "'");
        if (!c.error) {
            EXPECT_EQ(r.status, 0) << r.output;
        } else {
            EXPECT_NE(r.status, 0) << r.output;
            EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
        }
    }
}

// ---------------------------------------------------------------- the switches in the booted game

class SoundInTheGame : public ::testing::Test {
protected:
    // The members, the world among them, are built before this body runs; the shared state only
    // has to be clean before the test boots the game.
    SoundInTheGame() {
        test::useDummySdlDrivers();
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
    }
    // Runs after the test's own boot object is gone but before the world is destroyed, and leaves
    // the process-wide state clean for the next test.
    ~SoundInTheGame() override {
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
        GameTime::GameClock::Reset();
    }

    test::TempDir dir;
    World world;
};

TEST_F(SoundInTheGame, TheLevelsMusicPlaysAndThePauseSwitchesSilenceAndRestoreThePlayerAtOnce) {
    {
        // The inner block ends the store's life before the boot opens the same folder. Music is
        // saved as on, so the test does not lean on a default.
        RecordStore store(dir.path());
        FrontSetPopData settings;
        settings.isMusic = true;
        store.Save(AudioMgr::Localkey, settings);
    }
    // Set before the boot, so that the level's music starts on this player.
    world.service<Audio>().setPlayer(sdl::createAudioPlayer((kAssets / "audio").string()));
    // The test needs the mixer's own isMusicPlaying and isPlaying; any other kind of player gives
    // null here and ends the test.
    auto* player = dynamic_cast<sdl::MixerAudioPlayer*>(&world.service<Audio>().player());
    ASSERT_NE(player, nullptr) << "the dummy audio device did not open";
    log::Capture capture;
    MainSceneBoot boot(world, {.dataDir = dir.path()});
    world.runFrames(3);
    EXPECT_TRUE(player->isMusicPlaying()) << "the level's music";

    UIManager::Instance().Show<InGamePause>(UIType::PopUp);
    // One tick lets the pop-up open before its switches are fetched.
    world.tick();
    InGamePause* pause = UIManager::Instance().GetBase<InGamePause>();
    ASSERT_TRUE(pause && pause->musicTog && pause->soundTog);
    EXPECT_TRUE(pause->musicTog->isOn());
    // No frame runs between a flip and its checks, which is what shows that the switch acts at
    // once.
    pause->musicTog->setIsOn(false);
    EXPECT_FALSE(player->isMusicPlaying());
    EXPECT_FALSE(AudioMgr::Instance().mdate.isMusic);
    pause->musicTog->setIsOn(true);
    EXPECT_TRUE(player->isMusicPlaying());

    pause->soundTog->setIsOn(false);
    // This effect has not been asked for earlier in the test, so silence here means the call was
    // refused, not that an older sound was cut off.
    AudioMgr::Instance().PlaySFX("消除方块");
    EXPECT_FALSE(player->isPlaying("消除方块"));
    pause->soundTog->setIsOn(true);
    AudioMgr::Instance().PlaySFX("消除方块");
    EXPECT_TRUE(player->isPlaying("消除方块"));

    // Looks only for missing sound files; other messages from the boot are let through, unlike in
    // the mixer test, where any captured line fails.
    for (const auto& line : capture.lines())
        EXPECT_EQ(line.text.find("has no file"), std::string::npos) << line.text;
}

}  // namespace
