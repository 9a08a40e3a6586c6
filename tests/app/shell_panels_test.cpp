// The main screen, its map and its pop-ups on the real boot, headless: what the map shows for
// each kind of level, where it scrolls and how it recycles its two page objects, the main screen's
// counters and screen fit, and the settings and service pop-ups.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/main_scene_boot.h"
#include "bridge/game_ad_control.h"
#include "bridge/game_clock.h"
#include "foundation/audio/audio_mgr.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/progress/data_manager.h"
#include "gameplay/progress/progress_links.h"
#include "gameplay/progress/time_clock.h"
#include "gameplay/progress/time_mgr.h"
#include "platform/assets/template_library.h"
#include "platform/input/screen.h"
#include "screens/main/shell_boot.h"
#include "platform/storage/record_store.h"
#include "platform/storage/temp_dir.h"
#include "screens/hud/game_panel.h"
#include "screens/main/front_set_pop.h"
#include "screens/main/main_panel.h"
#include "screens/map/infinite_scroll_view.h"
#include "screens/map/level_items.h"
#include "screens/popups/in_game_pause.h"
#include "screens/popups/join_pop.h"
#include "wallet/banner/withdraw_suc_panel.h"
#include "wallet/envelope/open_red_popup3.h"
#include "wallet/withdraw/withdraw_ui.h"

using namespace wex;
using namespace wex::app;

namespace {

// Apart from the screen-fit test, every test here saves a progress record to a temporary folder,
// boots the game on it, leaves the level through the HUD's next button and then reads or presses
// the main screen's widgets directly. Time is simulated and moves on as a test ticks the world, so
// a wait such as runFor(0.6) is the game time a tween or a pop-up needs. The managers are
// process-wide singletons, so the fixture resets them both before and after a test. The screen-fit
// test skips the boot and makes the panel from its prefab.
bool shown(const Component* c) { return c && c->gameObject().activeInHierarchy(); }
bool shownT(const Transform* t) { return t && t->gameObject().activeInHierarchy(); }

class ShellPanelsTest : public ::testing::Test {
protected:
    ShellPanelsTest() {
        // Keeps the clock's server on this machine, so no test depends on a time server elsewhere.
        // It is set before any boot can read it.
        GameTime::GameClock::ServerBaseUrl = "http://127.0.0.1:9";
        reset();
    }
    ~ShellPanelsTest() override {
        // The boot goes first: it runs on the singletons, which are reset only once nothing is
        // using them.
        boot_.reset();
        reset();
        GameTime::GameClock::Reset();
    }
    static void reset() {
        ProgressLinks::Reset();
        TimeClock::Reset();
        TimeMgr::Instance().Reset();
        // This static turns true when the settings are first opened; left set, it would make the
        // settings test depend on the tests run before it.
        FrontSetPop::IsFisrtShow = false;
    }

    // Boots into `unlock` (levels before it with `stars` each) and leaves it for the main screen.
    MainPanel& mainScreen(int unlock, std::vector<int> tickets = {3, 8, 13}, int stars = 2) {
        {
            // The store is destroyed at the end of this block, before the boot opens the same
            // folder.
            RecordStore store(data_.path());
            GameData saved;
            saved.UnlockLevel = unlock;
            saved.FristJoinGame = false;
            // One entry per level up to the unlocked one, level n at index n - 1. With unlock 8
            // and stars 2 that is seven 2s and a final 0, as level 8 is not won yet. unlock must
            // be at least 1, or back() would have no element.
            saved.levelStar.assign(static_cast<std::size_t>(unlock), stars);
            saved.levelStar.back() = 0;
            saved.TicketLevel = std::move(tickets);
            store.Save(DataManager::GameDataPath, saved);
        }
        boot_.emplace(world, BootConfig{.seed = 4, .dataDir = data_.path(), .tutorial = false});
        world.runFor(2);
        GamePanel* hud = UIManager::Instance().GetBase<GamePanel>();
        EXPECT_TRUE(hud && hud->nextBtn);
        // The helper returns a value, so it can only use EXPECT, which does not stop it; hence the
        // second null check.
        if (hud && hud->nextBtn) hud->nextBtn->onClick().invoke();
        world.runFor(0.6);
        map = InfiniteScrollView::Live();
        EXPECT_NE(map, nullptr);
        MainPanel* main = UIManager::Instance().GetBase<MainPanel>();
        EXPECT_TRUE(shown(main));
        return *main;
    }

    // The content's visible band [bottom, top) in content units.
    std::pair<float, float> visibleBand() const {
        // Scrolling up the map lowers the content, so its negated y is the content height at the
        // screen's bottom edge. At y = -500 on a screen 1334 high the band is 500 to 1834.
        const float bottom = -map->content->anchoredPosition().y;
        return {bottom, bottom + Screen::get().height()};
    }
    // The height of an item above the content's bottom.
    float heightOf(const UILevelItem& item) const {
        // The local point is measured from the content's pivot; adding size times pivot measures
        // it from the bottom edge. With a height of 1000 and a pivot of 0.5, a local y of -200
        // becomes 300.
        const Vec2 local = map->content->inverseTransformPoint(item.transform().position().xy());
        return local.y + map->content->size().y * map->content->pivot().y;
    }

    // Declared before boot_, which is built on it, so that it is destroyed after it.
    World world;
    InfiniteScrollView* map = nullptr;
    test::TempDir data_;

private:
    // Optional because the saved record has to be written before the boot is made, and the
    // screen-fit test makes none.
    std::optional<MainSceneBoot> boot_;
};

TEST_F(ShellPanelsTest, EachKindOfLevelShowsItsStateOnTheMap) {
    mainScreen(8, {3, 8, 9});
    struct Case {
        int level;
        bool tappable, current, stars, ticket;
    };
    // In order: passed, passed with a ticket, unlocked with a ticket, locked with a ticket, and
    // locked. Level 8 is in the ticket list too, yet expects no marker, which is what sets the
    // unlocked level apart.
    for (Case c : {Case{2, true, false, true, false}, Case{3, true, false, true, true}, Case{8, true, true, false, false},
                   Case{9, false, false, false, true}, Case{10, false, false, false, false}}) {
        SCOPED_TRACE(c.level);
        UILevelItem* item = map->FindLevelItem(c.level);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetComponent<Button>()->interactable(), c.tappable);
        EXPECT_EQ(shownT(item->currentChoose.get()), c.current);
        EXPECT_EQ(shown(item->levelImg.get()), c.tappable) << "the button picture of an open level";
        // A star is lit when its slot's first child is shown, not merely the slot. The 2 expected
        // below is mainScreen's default number of stars for a passed level.
        int lit = 0;
        for (const auto& slot : item->star)
            if (shownT(slot.get()) && slot->childCount() > 0 && shownT(slot->child(0))) ++lit;
        EXPECT_EQ(lit, c.stars ? 2 : 0);
        EXPECT_EQ(shownT(item->ticketImg.get()), c.ticket) << "ticket markers on passed and locked ticket levels only";
        EXPECT_EQ(shownT(item->GemQP.get()), c.ticket);
    }
    ASSERT_TRUE(map->avatar);
    EXPECT_EQ(map->avatar->parent(), &map->FindLevelItem(8)->transform()) << "the avatar stands on the unlocked level";
}

TEST_F(ShellPanelsTest, AfterALevelOpenedFromItsOwnButtonTheNextRefreshRevealsOnlyTheStarsWon) {
    mainScreen(6, {});
    UILevelItem* item = map->FindLevelItem(5);
    ASSERT_NE(item, nullptr);
    // Level 5 was opened from its button with one star; it now holds three.
    item->beforeJoinStar = 1;
    map->JoinLevel = 5;
    // Levels count from 1 and the list from 0, so level 5 is entry 4. With one star before and
    // three now, the refresh has stars 1 and 2 to reveal, counted from 0.
    DataManager::Instance().data.levelStar[4] = 3;
    map->RefreshLevelMap();
    auto picture = [&](int a) { return item->star[static_cast<std::size_t>(a)]->child(0); };
    auto alpha = [&](int a) { return picture(a)->GetComponent<Image>()->color().a; };
    EXPECT_FLOAT_EQ(alpha(0), 1) << "the star held before stays as it was";
    // New stars are active but transparent and enlarged to 1.5, so checking visibility alone would
    // not tell them from stars already landed.
    for (int a : {1, 2}) {
        SCOPED_TRACE(a);
        EXPECT_TRUE(shownT(picture(a)));
        EXPECT_FLOAT_EQ(alpha(a), 0) << "a new star starts hidden";
        EXPECT_FLOAT_EQ(picture(a)->localScale().x, 1.5f);
    }
    EXPECT_EQ(map->JoinLevel, -1) << "the refresh's avatar walk forgets the tapped level";
    world.runFor(1.6);  // star 1 starts at 1.5 s, star 2 at 2 s
    EXPECT_GT(alpha(1), 0);
    EXPECT_FLOAT_EQ(alpha(2), 0);
    // That makes 3.6 s since the refresh, 1.6 s after star 2 began, so both reveals are over.
    world.runFor(2.0);
    EXPECT_FLOAT_EQ(alpha(1), 1);
    EXPECT_FLOAT_EQ(alpha(2), 1);
    EXPECT_NEAR(picture(2)->localScale().x, 1.0f, 1e-3f) << "landed";
}

TEST_F(ShellPanelsTest, TheMapStartsAtTheBottomUpToLevelFourAndAtTheReferenceLevelAbove) {
    mainScreen(4);
    EXPECT_EQ(map->content->anchoredPosition().y, 0);
    map->RefreshLevelMap();
    // A scroll started by the refresh would need time to move the content, so a check straight
    // after the call could miss it.
    world.runFor(1.2);
    EXPECT_EQ(map->content->anchoredPosition().y, 0) << "the refresh does not scroll up to level 4";
}

TEST_F(ShellPanelsTest, FarIntoTheGameTheUnlockedLevelIsOnScreenAndScrollingRecyclesTwoPages) {
    mainScreen(3000, {});
    UILevelItem* current = map->FindLevelItem(3000);
    ASSERT_NE(current, nullptr) << "the unlocked level's page is made";
    auto [bottom, top] = visibleBand();
    EXPECT_GT(heightOf(*current), bottom);
    EXPECT_LT(heightOf(*current), top) << "the map settles where the unlocked level can be seen";
    // Two page objects serve all the levels; scrolling moves and refills this pair instead of
    // making more.
    EXPECT_EQ(map->dataList.size(), 2u);

    // One scroll event far toward higher levels re-targets a page per page crossed.
    const int head = map->headIndex;
    RectTransform& content = *map->content.get();
    // Three pitches in one event means the handler cannot just step by one page: from head h it
    // has to reach h + 3, with the tail at h + 4.
    content.setAnchoredPosition(content.anchoredPosition() - Vec2{0, 3 * map->pitch()});
    map->OnScroll({});
    EXPECT_EQ(map->headIndex, head + 3);
    EXPECT_EQ(map->tailIndex, map->headIndex + 1);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        RectTransform* page = map->dataList[static_cast<std::size_t>(k)].get();
        const float y = page->anchoredPosition().y;
        // The list stays in bottom-to-top order after recycling: entry 0 is the head page and
        // entry 1 the tail, each placed by its page index.
        EXPECT_FLOAT_EQ(y, map->firstItemAnchoredPos.y + map->pitch() * static_cast<float>(map->headIndex + k));
    }
    std::tie(bottom, top) = visibleBand();
    // A page's y is its lower edge, so the upper edge of the pair is the second page's y plus the
    // page height.
    const float pagesTop = map->dataList[1]->anchoredPosition().y + map->cellSizeY;
    EXPECT_LE(map->dataList[0]->anchoredPosition().y, bottom);
    EXPECT_GE(pagesTop, top) << "the two pages cover the screen";

    // And all the way back: never below page 0.
    content.setAnchoredPosition({0, 500});
    // A content y of 500 puts the visible band's bottom at -500, below the first page, so the head
    // index has to be held at 0.
    map->OnScroll({});
    EXPECT_EQ(map->headIndex, 0);
    // Finding level 4 shows that the recycled pages were refilled with low levels, not only moved.
    EXPECT_EQ(map->FindLevelItem(4)->level, 4);
}

TEST_F(ShellPanelsTest, ScrolledAwayThePlayButtonScrollsBackFirstAndThenOpensTheUnlockedLevel) {
    MainPanel& main = mainScreen(20, {});
    ASSERT_TRUE(main.autoPosBtn);
    EXPECT_FALSE(main.autoPosBtn->gameObject().activeSelf());
    const Vec2 home = map->content->anchoredPosition();
    map->content->setAnchoredPosition(home - Vec2{0, Screen::get().height()});
    world.runFrames(2);
    EXPECT_TRUE(main.autoPosBtn->gameObject().activeSelf()) << "more than half a screen away";
    EXPECT_FALSE(map->avatar->gameObject().activeSelf());
    main.fastStartBtn->onClick().invoke();
    // After one tick the scroll back is still under way, so the pop-up must not be there yet; 0.6
    // s later both have happened.
    world.tick();
    EXPECT_FALSE(shown(UIManager::Instance().GetBase<JoinPop>())) << "not before the map is back";
    world.runFor(0.6);
    EXPECT_NEAR(map->content->anchoredPosition().y, home.y, 0.5f);
    EXPECT_FALSE(main.autoPosBtn->gameObject().activeSelf());
    JoinPop* join = UIManager::Instance().GetBase<JoinPop>();
    ASSERT_TRUE(shown(join));
    EXPECT_EQ(join->showLevel, 20);
}

TEST_F(ShellPanelsTest, TheCountersShowHeartsWithTheirCountdownDiamondsAndRedCoins) {
    MainPanel& main = mainScreen(2);
    GameManager& gm = GameManager::Instance();
    // The counters follow a set at once, as the texts are read with no tick between. Ten hearts
    // are full and nine start the countdown.
    gm.LoveStar.set(10);
    EXPECT_EQ(main.loveText->text(), "10");
    EXPECT_FALSE(main.LoveCuntDown->gameObject().activeSelf()) << "full hearts: no countdown";
    gm.LoveStar.set(9);
    EXPECT_EQ(main.loveText->text(), "9");
    EXPECT_TRUE(main.LoveCuntDown->gameObject().activeSelf());
    gm.DiamondSub.set(41);
    EXPECT_EQ(main.dimondText->text(), "41");
    // Red coins convert at 10000 to one 元, so 15000 gives 1.50; the large cash text takes an
    // amount already in 元.
    EXPECT_EQ(MainPanel::moneyTextOf(15000), "1.50<size=23>元</size>");
    EXPECT_EQ(MainPanel::largeCashTextOf(12.5), "12.50<size=10>元</size>");
}

TEST_F(ShellPanelsTest, TallScreensMoveTheTopBarDownByForty) {
    struct Case {
        int width, height;
        float shift;
    };
    // There is no boot here to register the components and install the shell, and the prefab needs
    // both.
    registerGameComponents();
    InstallShell();
    // 2160 is exactly twice 1080 and 2159 is one short, so the pair pins the limit: the shift
    // applies from a ratio of 2 to 1 inclusive.
    for (Case c : {Case{1080, 2160, 40}, Case{1080, 2159, 0}}) {
        SCOPED_TRACE(c.height);
        // The size comes before the panel is made, as the panel works out its shift while being
        // instantiated; the checks read it without a tick.
        world.service<Screen>().setWindowSize(c.width, c.height);
        GameObject* panel = world.service<TemplateLibrary>().instantiate("Prefabs/UI/MainPanel");
        ASSERT_NE(panel, nullptr);
        MainPanel* main = panel->GetComponent<MainPanel>();
        EXPECT_EQ(main->ScreenFitPos, c.shift);
        EXPECT_EQ(main->topParent->anchoredPosition().y, -c.shift);
        world.destroy(panel);
        world.tick();
    }
}

TEST_F(ShellPanelsTest, TheSettingsPopUpShowsItsFeedAdFromTheSecondOpeningAndItsSwitchesSave) {
    MainPanel& main = mainScreen(2);
    main.pauseBtn->onClick().invoke();
    world.tick();
    FrontSetPop* set = UIManager::Instance().GetBase<FrontSetPop>();
    ASSERT_TRUE(shown(set));
    EXPECT_FALSE(GameADControl::Instance().isShowMsg) << "the first opening comes without the feed ad";
    EXPECT_TRUE(FrontSetPop::IsFisrtShow);
    EXPECT_EQ(set->editionText->text(), "当前版本:" + AudioMgr::Instance().mdate.editionId);
    EXPECT_EQ(set->weiChatText->text(), "登陆微信");
    set->closeBtn->onClick().invoke();
    world.runFor(0.5);
    EXPECT_FALSE(shown(set));

    main.pauseBtn->onClick().invoke();
    world.tick();
    EXPECT_TRUE(GameADControl::Instance().isShowMsg) << "the second opening shows \"msg\"";
    // The switch is flipped from whatever it holds, so the check does not rest on a default.
    const bool sound = AudioMgr::Instance().mdate.isSound;
    set->soundTog->setIsOn(!sound);
    EXPECT_EQ(AudioMgr::Instance().mdate.isSound, !sound);
    set->closeBtn->onClick().invoke();
    // Read without a tick: the press itself hides the ad, before the pop-up has had time to close.
    EXPECT_FALSE(GameADControl::Instance().isShowMsg) << "and hides it on close";
}

TEST_F(ShellPanelsTest, TheServiceNoticeFromThePauseClosesWithEitherButton) {
    mainScreen(2);
    MainPanel* main = UIManager::Instance().GetBase<MainPanel>();
    main->fastStartBtn->onClick().invoke();
    world.tick();
    UIManager::Instance().GetBase<JoinPop>()->BeginBtn->onClick().invoke();
    // Gives the start pop-up time to hand over to a running level, which the pause belongs to.
    world.runFor(3);
    UIManager::Instance().Show<InGamePause>(UIType::PopUp);
    world.tick();
    InGamePause* pause = UIManager::Instance().GetBase<InGamePause>();
    // Both rounds use the same pause pop-up, so closing the notice with the first button must
    // leave the pause able to open it again.
    for (const char* which : {"sure", "close"}) {
        SCOPED_TRACE(which);
        pause->ServiceBtn->onClick().invoke();
        world.tick();
        ServicePop* service = UIManager::Instance().GetBase<ServicePop>();
        ASSERT_TRUE(shown(service));
        (std::string(which) == "sure" ? service->sureBtn : service->closeBtn)->onClick().invoke();
        world.runFor(0.5);
        EXPECT_FALSE(shown(service));
    }
}

TEST_F(ShellPanelsTest, TheWalletButtonsOpenTheirPanels) {
    MainPanel& main = mainScreen(2);
    // None of the three panels is closed before the next is opened. Invoking onClick directly does
    // no hit test, so a panel lying over a button does not block it.
    main.cashBtn->onClick().invoke();
    world.tick();
    EXPECT_TRUE(shown(UIManager::Instance().GetBase<WithdrawUI>())) << "the withdraw panel";
    main.cashSucTestBtn->onClick().invoke();
    world.tick();
    EXPECT_TRUE(shown(UIManager::Instance().GetBase<WithdrawSucPanel>())) << "the invented success banner";
    main.redBagTest->onClick().invoke();
    world.tick();
    EXPECT_TRUE(shown(UIManager::Instance().GetBase<OpenRedPopup3>())) << "the test envelope";
}

}  // namespace
