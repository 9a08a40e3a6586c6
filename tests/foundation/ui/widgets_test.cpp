// The widgets on the real tween, timer and pointer machinery: the progress bar, the game's
// button, the carousel, the marquee, the breathing decoration and the frame-rate label.
#include <cmath>

#include "foundation/audio/audio_mgr.h"
#include "foundation/ui/decorations.h"
#include "foundation/ui/foundation_fixture.h"
#include "foundation/ui/horizontal_slider.h"
#include "foundation/ui/i_button.h"
#include "foundation/ui/show_fps.h"
#include "foundation/ui/slider_control.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace {

using foundation_test::FoundationFixture;
using wex::GameObject;
using wex::Vec2;

// Runs the widgets in a real world, with frames stepped by hand and pointer events fed in through
// the input service. The base fixture supplies a canvas, a maker of rectangles and a press and
// release in canvas coordinates. The slider, button and carousel fixtures build one widget each on
// top of that and wire its fields, and the cases then step the clock and compare sizes, positions
// and texts with the expected motion. The marquee, the breathing decoration and the frame-rate
// label are built inside their own cases.
class WidgetTest : public FoundationFixture {
protected:
    WidgetTest() {
        canvasRoot = world->createObject("Canvas", nullptr, true);
        canvasRoot->AddComponent<wex::Canvas>().refresh();
    }
    // A null parent puts the rectangle directly under the canvas.
    GameObject* rect(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
        GameObject* go = world->createObject(name, parent ? parent : canvasRoot, true);
        go->rectTransform()->setSizeDelta(size);
        go->rectTransform()->setAnchoredPosition(at);
        return go;
    }
    // Canvas points count from the middle, so (0, 0) becomes the screen point (375, 667).
    static Vec2 screenAt(Vec2 canvasPoint) { return canvasPoint + Vec2{375, 667}; }
    // This only feeds the event in; the cases step the world afterwards to see its effect.
    void press(Vec2 p) { world->service<wex::Input>().injectPointerDown(screenAt(p)); }
    void release(Vec2 p) { world->service<wex::Input>().injectPointerUp(screenAt(p)); }

    GameObject* canvasRoot = nullptr;
};

// ---- SliderControl

class SliderTest : public WidgetTest {
protected:
    SliderTest() {
        GameObject* bar = rect("Bar", nullptr, {}, {400, 30});
        fill = &bar->AddComponent<wex::Image>();
        fill->setType(wex::Image::Type::Filled);
        text = &rect("Percent", bar, {}, {100, 30})->AddComponent<wex::Text>();
        slider = &bar->AddComponent<SliderControl>();
        // The fields are set between adding the component and the first tick, so they are in place
        // when it starts.
        slider->SliderValue = fill;
        slider->SliderText = text;
        world->tick();
    }
    wex::Image* fill = nullptr;
    wex::Text* text = nullptr;
    SliderControl* slider = nullptr;
};

TEST_F(SliderTest, ATargetAboveOneIsClampedAndTheBarTweensThereInOneSecond) {
    world->runFor(1.0);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
    EXPECT_EQ(text->text(), "0%");
    slider->SetSlider(1.4f);
    EXPECT_FLOAT_EQ(slider->Slider, 1.0f);
    // Halfway through the one-second tween the fill lies strictly between its ends, while the text
    // already shows the clamped target as 100%.
    world->runFor(0.5);
    EXPECT_GT(fill->fillAmount(), 0.0f);
    EXPECT_LT(fill->fillAmount(), 1.0f);
    EXPECT_EQ(text->text(), "100%");
    // The total is now 1.05 s, just past the end of the tween.
    world->runFor(0.55);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
}

TEST_F(SliderTest, ATargetRaisedEveryFrameStillMovesTheFill) {
    // A loading bar: the target grows by 0.01 a frame for a second.
    for (int i = 1; i <= 60; ++i) {
        // Every frame brings a new target, from 0.01 up to 0.60. A tween that began again from
        // nothing each time would hardly move.
        slider->SetSlider(0.01f * static_cast<float>(i));
        world->tick();
    }
    EXPECT_GT(fill->fillAmount(), 0.2f) << "the fill follows a target that never stands still";
    EXPECT_LE(fill->fillAmount(), 0.6f);
    world->runFor(1.1);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f) << "and reaches it once it stops";
}

TEST_F(SliderTest, UpdateInfoSetsFillAndTextAtOnceAndALaterTargetTweensFromThere) {
    slider->SetSlider(0.9f);
    world->runFor(0.3);
    // Comes 0.3 s into the tween towards 0.9, which would pull the fill away from 0.3 if it kept
    // running.
    slider->UpdateInfo(0.3f, "3/10");
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
    EXPECT_EQ(text->text(), "3/10");
    world->runFor(0.5);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f) << "the running tween was stopped";

    slider->SetSlider(0.6f);
    // Two frames of a one-second tween cover little ground, so the fill must be just above 0.3 and
    // not yet halfway to 0.6.
    world->runFrames(2);
    EXPECT_GT(fill->fillAmount(), 0.3f);
    EXPECT_LT(fill->fillAmount(), 0.45f);
    world->runFor(1.0);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
}

TEST(SliderPercent, RoundsToTheNearestWholePercent) {
    struct Case {
        float value;
        const char* text;
    };
    // A half goes up: 0.125 is exact in binary, gives 12.5 and must read 13%, where rounding to
    // even would give 12.
    for (Case c : {Case{0.456f, "46%"}, Case{0.454f, "45%"}, Case{0.0f, "0%"}, Case{1.0f, "100%"},
                   Case{0.125f, "13%"}, Case{0.07f, "7%"}})
        EXPECT_EQ(SliderControl::percentText(c.value), c.text) << c.value;
}

TEST_F(WidgetTest, ABarWhoseTextIsHiddenAtStartWritesNoText) {
    GameObject* bar = rect("Bar", nullptr, {}, {400, 30});
    auto& fill = bar->AddComponent<wex::Image>();
    GameObject* label = rect("Percent", bar, {}, {100, 30});
    auto& text = label->AddComponent<wex::Text>();
    text.setText("keep");
    // The text is hidden when the bar starts, and that moment decides. Showing it again before
    // SetSlider does not bring the percentage back, but the fill still moves.
    label->SetActive(false);
    auto& slider = bar->AddComponent<SliderControl>();
    slider.SliderValue = &fill;
    slider.SliderText = &text;
    world->tick();
    label->SetActive(true);
    slider.SetSlider(0.5f);
    world->runFor(1.1);
    EXPECT_EQ(text.text(), "keep");
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
}

// ---- IButton

class IButtonTest : public WidgetTest {
protected:
    IButtonTest() {
        GameObject* go = rect("Btn", nullptr, {}, {200, 100});
        go->AddComponent<wex::Image>();
        button = &go->AddComponent<IButton>();
        // The number of click sounds is read inside the listener, so it tells whether the button's
        // own handler had already run.
        button->onClick().addListener([this] {
            ++clicks;
            soundsAtClick = count("sfx:onClick");
        });
        world->tick();
    }
    // Press and release are fed in without a frame between them, at the middle of the canvas where
    // the button sits.
    void tap() {
        press({0, 0});
        release({0, 0});
    }
    IButton* button = nullptr;
    int clicks = 0;
    // Starts at -1 so that a listener that never ran differs from one that ran before any sound.
    int soundsAtClick = -1;
};

TEST_F(IButtonTest, ATapWithinTwoTenthsOfTheLastIsIgnored) {
    tap();
    world->runFor(0.1);
    // Only 0.1 s after the first tap, so neither a click nor a sound may come of it.
    tap();
    world->runFor(0.05);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(count("sfx:onClick"), 1);
    EXPECT_EQ(soundsAtClick, 1) << "its own listener runs ahead of the panel's";

    // The third tap comes 0.35 s after the ignored one and 0.45 s after the first, outside the
    // window by either measure.
    world->runFor(0.3);
    tap();
    world->runFor(0.05);
    EXPECT_EQ(clicks, 2);
}

TEST_F(IButtonTest, PressShrinksAndReleaseBouncesBackToOne) {
    press({0, 0});
    // By now the shrink to 0.8 is finished.
    world->runFor(0.12);
    EXPECT_NEAR(button->transform().localScale().x, 0.8f, 1e-4);
    release({0, 0});
    // The way back overshoots: the scale is above 1 at this point and has settled at 1 another 0.2
    // s later.
    world->runFor(0.12);
    EXPECT_GT(button->transform().localScale().x, 1.0f);
    world->runFor(0.2);
    EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4);
}

// ---- HorizontalSlider

class CarouselTest : public WidgetTest {
protected:
    // The distance between neighbouring slots, and so the content's step from card to card: slot i
    // is in the middle of the view when the content's x is -200 * i.
    static constexpr float kWidth = 200;
    CarouselTest() {
        GameObject* view = rect("View", nullptr, {}, {750, 400});
        auto& scroll = view->AddComponent<wex::ScrollRect>();
        scroll.setVertical(false);
        // With its x at 0 the content's left edge lies in the middle of the view, a place from
        // which a clamped scroll would pull it back.
        scroll.setMovementType(wex::ScrollRect::MovementType::Unrestricted);
        GameObject* content = rect("Content", view, {}, {kWidth * 7, 400});
        // The pivot on the left edge and the anchor in the middle of the view make x the offset of
        // slot 0 from the marker.
        content->rectTransform()->setPivot({0, 0.5f});
        content->rectTransform()->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        scroll.setContent(content->rectTransform());
        GameObject* mark = rect("Mark", view, {}, {10, 10});
        GameObject* cards = rect("Cards", nullptr, {}, {750, 400});
        // Authored fields are in place before the carousel wakes, as a template would have them.
        GameObject* holder = rect("Carousel", nullptr, {}, {10, 10});
        // While the holder is inactive the component does not wake, which leaves time to fill in
        // its fields.
        holder->SetActive(false);
        auto* slider = &holder->AddComponent<HorizontalSlider>();
        // Slot i and card i are added together and must keep the same index in both lists.
        for (int i = 0; i < 7; ++i) {
            GameObject* slot = rect("Slot", content, {}, {kWidth, 300});
            slot->rectTransform()->setPivot({0.5f, 0.5f});
            slot->rectTransform()->setAnchors({0, 0.5f}, {0, 0.5f});
            slot->rectTransform()->setAnchoredPosition({kWidth * static_cast<float>(i), 0});
            slot->AddComponent<wex::Image>().setEnabled(false);
            slot->AddComponent<wex::Button>();
            GameObject* card = rect(("Card" + std::to_string(i)).c_str(), cards, {}, {kWidth, 300});
            for (int k = 0; k < 5; ++k) rect("Part", card, {}, {10, 10});
            // The cases read this group on the fifth child, so a card needs at least five parts.
            card->child(4)->AddComponent<wex::CanvasGroup>();
            slider->mRecttrans.emplace_back(slot->rectTransform());
            slider->mItems.emplace_back(&card->transform());
        }
        slider->ShowPos = &mark->transform();
        slider->Content = content->rectTransform();
        slider->mScrollRect = &scroll;
        slider->NowShowItem = [this](wex::Transform& t) { shown.push_back(t.gameObject().name()); };
        carousel = slider;
        contentRect = content->rectTransform();
        holder->SetActive(true);
        world->tick();
    }
    HorizontalSlider* carousel = nullptr;
    wex::RectTransform* contentRect = nullptr;
    std::vector<std::string> shown;
};

TEST_F(CarouselTest, SetShowDaysSnapsToThatCardAndReportsIt) {
    world->runFor(0.5);
    // Drops what was reported while the carousel settled after its start.
    shown.clear();
    // Days count from 1, so day 3 is Card2 and the content moves to -2 * 200 = -400.
    carousel->SetShowDays(3);
    world->runFor(0.35);
    EXPECT_NEAR(contentRect->anchoredPosition().x, -2 * kWidth, 1e-3);
    EXPECT_EQ(shown, (std::vector<std::string>{"Card2"}));
    world->runFor(0.3);
    wex::Transform* card = carousel->mItems[2].get();
    EXPECT_NEAR(card->localScale().x, 1.0f, 1e-3);
    // A card away from the middle is scaled to 0.75. Its fifth part is fully visible, while that
    // of the shown card is transparent.
    EXPECT_NEAR(carousel->mItems[0]->localScale().x, 0.75f, 1e-3);
    EXPECT_EQ(card->siblingIndex(), 6) << "the shown card draws on top";
    EXPECT_FLOAT_EQ(card->gameObject().child(4)->GetComponent<wex::CanvasGroup>()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(carousel->mItems[0]->gameObject().child(4)->GetComponent<wex::CanvasGroup>()->alpha(), 1.0f);
    // There are seven cards, so 8 is out of range and is refused with an error.
    EXPECT_THROW(carousel->SetShowDays(8), wex::GameError);
}

TEST_F(CarouselTest, AFlingSnapsOnlyOnceItHasSlowedToTheNearestCard) {
    // The x is -680, between slot 3 at -600 and slot 4 at -800.
    contentRect->setAnchoredPosition({-3.4f * kWidth, 0});
    carousel->mScrollRect->setVelocity({-400, 0});
    // The tap is at y -300, below the view, which reaches only to -200, so it lands on no card.
    press({300, -300});
    release({300, -300});
    world->runFrames(3);
    EXPECT_TRUE(shown.empty()) << "still too fast";
    world->runFor(2.5);
    ASSERT_FALSE(shown.empty());
    float x = contentRect->anchoredPosition().x;
    // No remainder means that the content stopped on a whole multiple of the card width.
    EXPECT_NEAR(std::fmod(-x, kWidth), 0.0f, 1e-2) << x;
    // The expected name is worked out from the resting place, so the case does not fix which card
    // the fling ends on: an x of -800 would mean Card4.
    EXPECT_EQ(shown.back(), "Card" + std::to_string(static_cast<int>(std::lround(-x / kWidth))));
}

// ---- decorations and the frame-rate label

TEST_F(WidgetTest, MarqueeItemsRunLeftAndWrapBehindTheLast) {
    GameObject* box = rect("Marquee", nullptr, {}, {600, 40});
    GameObject* a = rect("A", box, {0, 0}, {100, 40});
    GameObject* b = rect("B", box, {150, 0}, {100, 40});
    a->AddComponent<wex::Image>();
    b->AddComponent<wex::Image>();
    // The items and the speed must be set before the component wakes, because the turning points
    // are read right after activation without a frame in between.
    box->SetActive(false);
    auto& marquee = box->AddComponent<HorseMove>();
    marquee.items = {a->rectTransform(), b->rectTransform()};
    marquee.speed = 100;
    box->SetActive(true);
    EXPECT_FLOAT_EQ(marquee.end, -90.0f);
    EXPECT_EQ(marquee.start, (wex::Vec3{180, 0, 0}));
    world->runFor(0.5);
    EXPECT_NEAR(a->transform().localPosition().x, -50.0f, 0.5f);
    // After 0.95 s at 100 a second A would be at -95. That is past the end at -90, so it has
    // jumped back to the start near 180.
    world->runFor(0.45);
    EXPECT_GT(a->transform().localPosition().x, 150.0f) << "wrapped behind the last item";
    // B moved by the same 95 but is still at 55, so it has not wrapped.
    EXPECT_NEAR(b->transform().localPosition().x, 150.0f - 95.0f, 0.5f);
}

TEST_F(WidgetTest, BreathingGrowsToItsSizeAndShrinksBackForever) {
    GameObject* go = rect("Heart", nullptr, {}, {50, 50});
    go->AddComponent<HuxiScript>();
    // Peaks (exactly 1.1, the tween lands on it), troughs (exactly 1) and when they happen.
    std::vector<std::pair<float, double>> turns;
    float last = 1.0f;
    bool rising = true;
    // At 60 frames a second this is 5 s, while the three turns need about 1.1 + 1 + 1.1 = 3.2 s.
    for (int frame = 0; frame < 300; ++frame) {
        world->tick();
        float x = go->transform().localScale().x;
        // A turn is noticed one frame late, so the value stored is the previous one, the peak
        // itself. The comma keeps the change of direction under the same condition.
        if (rising && x < last) turns.emplace_back(last, world->clock().seconds()), rising = false;
        if (!rising && x > last) turns.emplace_back(last, world->clock().seconds()), rising = true;
        last = x;
    }
    ASSERT_GE(turns.size(), 3u);
    EXPECT_FLOAT_EQ(turns[0].first, 1.1f);
    EXPECT_FLOAT_EQ(turns[1].first, 1.0f);
    EXPECT_FLOAT_EQ(turns[2].first, 1.1f);
    EXPECT_NEAR(turns[1].second - turns[0].second, 1.0, 0.05) << "shrinking takes 1 s";
    EXPECT_NEAR(turns[2].second - turns[1].second, 1.1, 0.05) << "growing takes s seconds";
}

TEST_F(WidgetTest, FrameRateLabelCountsFramesOverHalfSecondWindows) {
    GameObject* go = rect("FPS", nullptr, {}, {300, 60});
    auto& text = go->AddComponent<wex::Text>();
    auto& fps = go->AddComponent<ShowFPS>();
    // Start and the first update share the first frame; the window closes at the first frame
    // more than 0.5 s later: 27 frames of 20 ms in 0.52 s.
    for (int i = 0; i < 27; ++i) world->tickMeasured(20'000);
    // 27 / 0.52 is 51.923, shown with two decimals.
    EXPECT_EQ(fps.label(), "FPS:51.92");
    EXPECT_EQ(text.text(), "FPS:51.92");
    // A count of zero shows that the window closed on this very frame and a new one has begun.
    EXPECT_EQ(fps.m_frames, 0);
}

}  // namespace
