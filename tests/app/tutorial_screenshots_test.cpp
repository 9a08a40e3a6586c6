// Pictures of the tutorial's overlay at 750 x 1334, drawn as the window draws them, for a person to
// look at: the level start banner, the first level's steps, the envelope steps of its first win,
// and every in-level lesson with its closing text. Written only when WEX_TUTORIAL_SHOTS names a
// folder (skipped otherwise).
//   WEX_TUTORIAL_SHOTS=/tmp/shots build/dev/tests/test_app --gtest_filter='TutorialScreenshots*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/sprite_source.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/ui_resource_hooks.h"
#include "platform/sdl/world_renderer.h"
#include "tutorial_fixture.h"

namespace {

class TutorialScreenshots : public LessonTest {
protected:
    void SetUp() override {
        const char* d = std::getenv("WEX_TUTORIAL_SHOTS");
        if (!d || !*d) GTEST_SKIP() << "WEX_TUTORIAL_SHOTS is not set";
        dir = d;
        std::filesystem::create_directories(dir);
        if (!session) {
            session.emplace(wex::sdl::SdlSession::Video::None);
            font = wex::sdl::findCjkFont();
            sprites.emplace(std::string(WEX_ASSETS_DIR) + "/sprites",
                            wex::SpriteManifest::load(std::string(WEX_ASSETS_DIR) + "/sprites/manifest.json"));
        }
        wex::sdl::installUiResources(world, *sprites, font);
    }
    void shoot(const std::string& name) {
        wex::sdl::SurfacePtr shot = wex::sdl::renderOffscreen(
            wex::ScreenSize::of(world.service<wex::Screen>()), *sprites, font,
            [&](wex::sdl::BoardRenderer& b, wex::ScreenSize s) { wex::sdl::drawWorld(b, world, s); });
        ASSERT_TRUE(shot && wex::sdl::savePng(shot.get(), (dir / name).string())) << name;
    }
    // Taps where the hand points when it shows, else the overlay.
    void tapOn() {
        GuidePanel* p = overlay();
        if (p && UIExtension::GetCanvasGroup(*p->Hander.get()).alpha() > 0.5f)
            tapWhereTheHandPoints();
        else
            tapClickArea();
    }

    std::filesystem::path dir;
    // Made once and kept to the end of the run: each test's world, which draws with them, goes
    // before they do.
    static inline std::optional<wex::sdl::SdlSession> session;
    static inline std::optional<wex::sdl::FontFace> font;
    static inline std::optional<wex::SpriteSource> sprites;
};

TEST_F(TutorialScreenshots, TheFirstLevelAndItsFirstWin) {
    bootFresh();
    runFor(1.2);
    shoot("tutorial_banner.png");
    waitTyped(kWelcome);
    shoot("tutorial_step1_welcome.png");
    tapClickArea();
    waitTyped("在<color=#A11C23>步数为0之前消除关卡目标</color>即可胜利通关!");
    shoot("tutorial_step4_goal.png");
    tapClickArea();
    runFor(0.5);
    shoot("tutorial_picture_guide.png");
    tapUi<GuideMapPanel>("Window/Page");
    waitForTaps();
    winWithOneTap();
    ASSERT_TRUE(runUntil([this] { return shown<OpenRedPopup3>(); }, 20));
    waitTyped("打开红包可获得<color=#A11C23>大量红包币</color>！");
    shoot("tutorial_step8_envelope.png");
    tapWhereTheHandPoints();
    ASSERT_TRUE(runUntil([this] { return shown<RedTwoPopup>(); }, 5));
    waitTyped("红包进度达到<color=#A11C23>100%</color>即可<color=#A11C23>立即提现</color>!");
    shoot("tutorial_step9_progress.png");
    tapClickArea();
    waitTyped("红包币累计到达指定额度后,即可领取<color=#A11C23>现金大奖</color>！");
    shoot("tutorial_step9_prize.png");
}

struct LessonShots {
    int level;
    std::vector<int> lessons;
    std::vector<const char*> texts;  // typed by each lesson in turn
    friend void PrintTo(const LessonShots& c, std::ostream* os) { *os << "Level" << c.level; }
};

const LessonShots kLessonShots[] = {
    {1, {5}, {"匹配<color=#A11C23>至少2个球</color>来收集它们!"}},
    {2, {6, 16},
     {"匹配4个或以上数量的红球来制造<color=#A11C23>直线炸弹</color>!",
      "真棒！点击它来清除<color=#A11C23>左右两个方向</color>的球球吧！"}},
    {3, {7, 11},
     {"组合2枚直线炸弹。", "真棒！这样就变成<color=#A11C23>十字炸弹</color>了。点击它来清除四个方向的球球吧!"}},
    {4, {12, 13},
     {"组合2枚十字炸弹。",
      "棒极了！这样就变成<color=#A11C23>区域炸弹</color>了。点击它来清除范围内的大量球球吧。"}},
    {5, {14, 15}, {"引导<color=#A11C23>旋涡球</color>到达底部即可获胜!", "点击消除即可引导漩涡球!"}},
};

class LessonScreenshots : public TutorialScreenshots, public ::testing::WithParamInterface<LessonShots> {};

TEST_P(LessonScreenshots, EachLessonAndItsClosingText) {
    const LessonShots& c = GetParam();
    bootWithLessons(c.level, c.lessons);
    for (std::size_t i = 0; i < c.texts.size(); ++i) {
        waitTyped(c.texts[i], 10);
        shoot("lesson_level" + std::to_string(c.level) + "_step" + std::to_string(c.lessons[i]) + ".png");
        tapOn();
    }
    waitTyped("继续匹配并完成关卡目标吧。");
    shoot("lesson_level" + std::to_string(c.level) + "_closing.png");
}

INSTANTIATE_TEST_SUITE_P(Lessons, LessonScreenshots, ::testing::ValuesIn(kLessonShots),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
