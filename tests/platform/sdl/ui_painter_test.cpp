/*
 * Paints UI objects through drawWorld onto an offscreen surface and checks the resulting pixels
 * against the layout. A test builds images or text under the shared canvas, calls shoot once they
 * are set up, and then samples points or measures the extent of the ink. Positions are in canvas
 * units with y up, and the reading helpers turn them into surface rows. Text tests compare the
 * layout's own numbers with what was drawn and are skipped without a font. The table at the end
 * checks how a transform is split into scale and rotation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/camera/camera.h"
#include "platform/input/screen.h"
#include "platform/scene/world.h"
#include "platform/sdl/dummy_drivers.h"
#include "platform/sdl/font_locator.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/sdl_session.h"
#include "platform/sdl/ui_painter.h"
#include "platform/sdl/ui_resource_hooks.h"
#include "platform/sdl/world_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

using namespace wex;
using namespace wex::sdl;

namespace {

// A 750 x 300 screen with an overlay canvas (one canvas unit per logical pixel) over a white
// background; shots are read with y up, as the canvas is.
class UiPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useDummySdlDrivers();
        // 750 is the logical width too, so the scale is 1 and the tests' coordinates are pixel
        // positions.
        world.service<Screen>().setWindowSize(750, 300);
        GameObject* cam = world.createObject("cam");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>().setBackgroundColor(Color::white());
        canvas = world.createObject("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        // Hands the UI the same sprites and font that shoot gives the renderer, so widths from
        // layout can be compared with drawn ones.
        installUiResources(world, sprites, font);
    }
    // An object covering the screen rectangle r (lower-left corner and size).
    GameObject* box(Rect r, GameObject* parent = nullptr) {
        GameObject* go = world.createObject("box", parent ? parent : canvas, true);
        RectTransform* rt = go->rectTransform();
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta({r.width, r.height});
        // With anchors and pivot at the lower-left corner, the position is an offset from the
        // parent's corner. A child wanted at (50, 50) under a parent whose rect starts at (100,
        // 100) gets (-50, -50).
        Vec2 base = parent ? Vec2{parent->rectTransform()->rect().x, parent->rectTransform()->rect().y} : Vec2{};
        rt->setAnchoredPosition(Vec2{r.x, r.y} - base);
        return go;
    }
    Image& image(Rect r, Color c, std::string sprite = "") {
        auto& im = box(r)->AddComponent<Image>();
        im.setColor(c);
        im.setSprite(std::move(sprite));
        return im;
    }
    // Returns nothing because ASSERT_TRUE can be used only in a void function. Changes made to the
    // world afterwards need another call to show in shot.
    void shoot() {
        shot = renderOffscreen(ScreenSize::of(world.service<Screen>()), sprites, font,
                               [&](BoardRenderer& b, ScreenSize s) { drawWorld(b, world, s); });
        ASSERT_TRUE(shot);
    }
    // Row 0 is the top of the surface, so canvas y 0 is read from row 299.
    SDL_Color at(int x, int y) { return pixelAt(shot.get(), x, 299 - y); }
    void expectColor(int x, int y, int r, int g, int b) {
        SDL_Color c = at(x, y);
        EXPECT_NEAR(c.r, r, 2) << "at " << x << "," << y;
        EXPECT_NEAR(c.g, g, 2) << "at " << x << "," << y;
        EXPECT_NEAR(c.b, b, 2) << "at " << x << "," << y;
    }
    // Columns (x) and rows (y up) holding ink darker than `threshold`.
    Rect inkBounds(int threshold = 128) {
        // The starting values lie outside the picture. Without any ink x stays 9999 and the width
        // comes out negative, so the position checks fail instead of passing by chance.
        int x0 = 9999, x1 = -1, y0 = 9999, y1 = -1;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 750; ++x)
                if (at(x, y).g < threshold) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        // Both end columns count, hence the + 1: ink in columns 20 to 29 gives x 20 and width 10.
        return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }

    SdlSession session{SdlSession::Video::None};
    std::optional<FontFace> font = findCjkFont();
    SpriteSource sprites{"/nonexistent", SpriteManifest::parse(R"({"sprites": {
        "Red": {"shape": "rect", "fill": "#ff0000", "size": [40, 20]}}})")};
    World world;
    GameObject* canvas = nullptr;
    SurfacePtr shot;
};

TEST_F(UiPainterTest, ImagesTintFillAndFadeWithTheirGroup) {
    image({10, 10, 100, 100}, {0, 0, 1, 1});                     // plain blue, no sprite
    // A white tint leaves the sprite's own red unchanged, and the 40 x 20 look is stretched to 100
    // x 100.
    image({150, 10, 100, 100}, Color::white(), "Red");            // the sprite, stretched
    Image& bar = image({300, 10, 200, 40}, {0, 0.5f, 0, 1});
    bar.setType(Image::Type::Filled);
    bar.setFillAmount(0.25f);                                     // the left quarter
    Image& faded = image({550, 10, 100, 100}, {0, 0, 0, 1});
    faded.gameObject().AddComponent<CanvasGroup>().setAlpha(0.5f);
    shoot();
    expectColor(60, 60, 0, 0, 255);
    expectColor(200, 60, 255, 0, 0);
    // A quarter of 200 is 50, so the fill covers x 300 to 350: 320 is green, and 370 shows the
    // background.
    expectColor(320, 30, 0, 128, 0);
    expectColor(370, 30, 255, 255, 255);  // beyond the fill
    expectColor(600, 60, 128, 128, 128);  // black at half alpha over white
    expectColor(5, 5, 255, 255, 255);
}

TEST_F(UiPainterTest, RadialFillSweepsClockwiseFromTheTop) {
    Image& dial = image({100, 50, 200, 200}, {0, 0, 0, 1});
    dial.setType(Image::Type::Filled);
    dial.setFillMethod(Image::FillMethod::Radial360);
    dial.setFillOrigin(2);
    // 0.375 * 360 = 135 degrees clockwise from the top. Seen from the centre (200, 150), the point
    // (280, 120) lies at about 111 degrees and is filled, while (230, 60) lies at about 162 and is
    // not.
    dial.setFillAmount(0.375f);  // top, past the right, to the lower-right corner
    shoot();
    expectColor(250, 220, 0, 0, 0);      // upper right
    expectColor(280, 120, 0, 0, 0);      // right, above the diagonal to the corner
    expectColor(230, 60, 255, 255, 255); // lower right, below that diagonal
    expectColor(150, 200, 255, 255, 255);  // upper left
    expectColor(150, 80, 255, 255, 255);   // lower left
}

TEST_F(UiPainterTest, RectMaskClipsItsChildren) {
    GameObject* mask = box({100, 100, 100, 100});
    mask->AddComponent<RectMask2D>();
    // The child spans 50 to 350 across and 50 to 250 up, so (60, 60) and (250, 150) are inside it
    // but outside the mask's 100 to 200 and must stay white.
    box({50, 50, 300, 200}, mask)->AddComponent<Image>().setColor({1, 0, 0, 1});
    image({400, 100, 50, 50}, {0, 0, 1, 1});  // a sibling after the mask is not clipped
    shoot();
    expectColor(150, 150, 255, 0, 0);
    expectColor(60, 60, 255, 255, 255);
    expectColor(250, 150, 255, 255, 255);
    expectColor(425, 125, 0, 0, 255);
}

TEST_F(UiPainterTest, LaidOutTextIsAsWideAsTheDrawnText) {
    if (!font) GTEST_SKIP() << "no CJK font installed";
    auto& text = box({20, 100, 700, 100})->AddComponent<Text>();
    text.setText("消除彩球 Wexaloo 演示");
    text.setFontSize(40);
    text.setColor(Color::black());
    text.setAlignment(TextAnchor::MiddleLeft);
    TextBlock block = text.layout();
    ASSERT_EQ(block.lines.size(), 1u);
    float width = block.lines[0].width;
    // 40 * 9 = 360 is the lower limit for this line at size 40.
    EXPECT_GT(width, 40 * 9) << "real metrics, not the fixed-width fallback";
    shoot();
    Rect ink = inkBounds();
    // Glyphs may leave a little empty space at either end of a line, so the ink is allowed to miss
    // the layout's edges by 3 pixels.
    EXPECT_NEAR(ink.x, 20, 3);
    EXPECT_NEAR(ink.x + ink.width, 20 + width, 3);
    // The line sits in the middle of its rectangle.
    EXPECT_NEAR(ink.y + ink.height / 2, 150, 8);
}

TEST_F(UiPainterTest, ChineseWrapsInsideItsRectangleAndCentres) {
    if (!font) GTEST_SKIP() << "no CJK font installed";
    auto& text = box({200, 20, 300, 260})->AddComponent<Text>();
    // 16 full-width characters at size 36 need about 576 pixels and the rectangle is 300 wide, so
    // one line cannot hold them.
    text.setText("点击彩球把它们全部消除吧点击彩球");
    text.setFontSize(36);
    text.setColor(Color::black());
    text.setAlignment(TextAnchor::UpperCenter);
    ASSERT_GE(text.layout().lines.size(), 2u);
    shoot();
    Rect ink = inkBounds();
    EXPECT_GE(ink.x, 200 - 1);
    EXPECT_LE(ink.x + ink.width, 500 + 1);
    EXPECT_NEAR(ink.x + ink.width / 2, 350, 4);
    EXPECT_LE(ink.y + ink.height, 280 + 1);
}

TEST_F(UiPainterTest, RichTextRunsKeepTheirColours) {
    if (!font) GTEST_SKIP() << "no CJK font installed";
    auto& text = box({20, 100, 700, 100})->AddComponent<Text>();
    text.setText("<color=#ff0000>红红</color><color=#0000ff>蓝蓝</color>");
    text.setFontSize(60);
    text.setAlignment(TextAnchor::MiddleLeft);
    // The second run's start, measured from the rectangle's left edge, is the border between the
    // colours; at throws if the text was not split into two runs.
    float half = text.layout().lines.at(0).runs.at(1).x;
    shoot();
    int red = 0, blue = 0, misplaced = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 20; x < 400; ++x) {
            SDL_Color c = at(x, y);
            // The limits accept nearly pure colours, so the pale edge pixels blended with the
            // white background count as neither.
            bool isRed = c.r > 200 && c.g < 60 && c.b < 60, isBlue = c.b > 200 && c.r < 60 && c.g < 60;
            red += isRed, blue += isBlue;
            // Two pixels of slack on both sides of the border allow for glyph edges that touch it.
            misplaced += (isRed && x > 20 + half + 2) || (isBlue && x < 20 + half - 2);
        }
    EXPECT_GT(red, 300);
    EXPECT_GT(blue, 300);
    EXPECT_EQ(misplaced, 0);
}

TEST_F(UiPainterTest, TurnedImageIsDrawnTurned) {
    Image& im = image({300, 140, 200, 20}, {0, 0, 0, 1});
    im.rectTransform()->setPivot({0.5f, 0.5f});
    // Moving the pivot to the middle changes what the position refers to: (300, 140) plus half the
    // size, (100, 10), is (400, 150), so the image keeps its place.
    im.rectTransform()->setAnchoredPosition({400, 150});
    im.rectTransform()->setLocalRotation(90);
    shoot();
    // Turned about its centre, the image covers x 390 to 410 and y 50 to 250. This point was
    // outside it before the turn, and (480, 150) was inside.
    expectColor(400, 230, 0, 0, 0);        // now tall
    expectColor(480, 150, 255, 255, 255);  // and narrow
}

// One transform with the split expected from it; the first two pairs of m are the images of the x
// and y axes, and the last pair is the shift.
struct ShapeCase {
    Affine2 m;
    bool rigid;
    float sx, sy, rotation;
};

// Unequal scales still count as rigid, while a mirror image and a shear do not. The scales are the
// lengths of the axes: the sheared y axis (0.5, 1) has length sqrt(1.25), about 1.118. The
// rotation is the direction of the x axis, hence 180 for the mirrored case.
TEST(PlacementShape, Table) {
    float r = std::sqrt(0.5f);
    for (ShapeCase c : {ShapeCase{{1, 0, 0, 1, 5, 5}, true, 1, 1, 0}, ShapeCase{{2, 0, 0, 3, 0, 0}, true, 2, 3, 0},
                        ShapeCase{{r, r, -r, r, 0, 0}, true, 1, 1, 45}, ShapeCase{{-1, 0, 0, 1, 0, 0}, false, 1, 1, 180},
                        ShapeCase{{1, 0, 0.5f, 1, 0, 0}, false, 1, std::sqrt(1.25f), 0}}) {
        PlacementShape s = PlacementShape::of(c.m);
        EXPECT_EQ(s.rigid, c.rigid);
        EXPECT_NEAR(s.scaleX, c.sx, 1e-4);
        EXPECT_NEAR(s.scaleY, c.sy, 1e-4);
        EXPECT_NEAR(s.rotation, c.rotation, 1e-3);
    }
    // A sheared rectangle is drawn upright over its bounds.
    SpriteQuad q = quadFor({1, 0, 0.5f, 1, 0, 0}, {0, 0, 10, 10});
    // The top edge is pushed right by 0.5 * 10 = 5, so the bounds run from 0 to 15 and their
    // middle is 7.5.
    EXPECT_NEAR(q.size.x, 15, 1e-4);
    EXPECT_NEAR(q.center.x, 7.5f, 1e-4);
    EXPECT_EQ(q.rotation, 0);
}

}  // namespace
