/*
 * Checks a value that tells its subscribers when it changes. Subscribing calls the callback at
 * once with the current value, and after that it hears changes only. The returned Subscription
 * ends the subscription when it is destroyed, unless it was detached. Changes made from inside a
 * callback are queued, so that subscribers see the same values in the same order.
 */
#include "platform/core/observable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/world.h"

using namespace wex;

namespace {

using Seen = std::vector<int>;

// Has no behaviour of its own; it serves as an owner whose destruction ends a subscription.
class Hud : public Component {
    WEX_COMPONENT(Hud)
};

TEST(ObservableValueTest, NewSubscriberGetsCurrentValueThenOnlyChanges) {
    ObservableValue<int> steps{30};
    Seen seen;
    Subscription s = steps.subscribe([&](const int& v) { seen.push_back(v); });
    EXPECT_EQ(seen, Seen{30});
    steps.set(29);
    steps.set(29);  // equal: nobody hears of it
    steps.set(0);
    EXPECT_EQ(seen, (Seen{30, 29, 0}));
    EXPECT_EQ(steps.value(), 0);
}

TEST(ObservableValueTest, WorksWithTextAndDefaultValue) {
    ObservableValue<std::string> name;
    std::vector<std::string> seen;
    Subscription s = name.subscribe([&](const std::string& v) { seen.push_back(v); });
    // The value already starts as empty text, so this is no change and adds nothing to the list.
    name.set("");
    name.set("wx");
    EXPECT_EQ(seen, (std::vector<std::string>{"", "wx"}));
}

// One subscriber clamps the value from inside its callback; everyone must still see the values
// in the order they were set and end on the current value.
TEST(ObservableValueTest, SetFromInsideSubscriberIsDeliveredInOrder) {
    ObservableValue<int> power{0};
    Seen before, after;
    Subscription a = power.subscribe([&](const int& v) { before.push_back(v); });
    // Sits between the two recorders, so one hears a value before the clamp reacts and the other
    // after it.
    Subscription clamp = power.subscribe([&](const int& v) {
        if (v > 300) power.set(300);
        if (v == 300) power.set(0);  // full: the charge is spent
    });
    Subscription b = power.subscribe([&](const int& v) { after.push_back(v); });
    // 350 goes to all three before the queued 300, and 300 before 0. Nested delivery would have
    // given the last subscriber 0 first and 350 last, leaving it with a stale value.
    power.set(350);
    EXPECT_EQ(power.value(), 0);
    EXPECT_EQ(before, (Seen{0, 350, 300, 0}));
    EXPECT_EQ(after, (Seen{0, 350, 300, 0}));
}

TEST(ObservableValueTest, SubscribingDuringNotificationGetsEachChangeOnce) {
    ObservableValue<int> v{1};
    Seen late;
    Subscription lateSub;
    Subscription first = v.subscribe([&](const int& x) {
        if (x == 2) {
            v.set(3);  // queued behind 2
            // The handle is kept outside the callback; a local one would end the subscription on
            // return.
            lateSub = v.subscribe([&](const int& y) { late.push_back(y); });
        }
    });
    v.set(2);
    v.set(4);
    // It starts from the value it was handed (3) and is not told of 3 again.
    EXPECT_EQ(late, (Seen{3, 4}));
}

TEST(ObservableValueTest, UnsubscribingDuringNotificationIsSafe) {
    ObservableValue<int> v{0};
    Seen a, c;
    // Declared first because the callbacks refer to the handles. The immediate call with 0 runs
    // before the handle is assigned, so the callbacks touch them only at 1.
    Subscription sa, sb, sc;
    sa = v.subscribe([&](const int& x) {
        a.push_back(x);
        if (x == 1) sc.unsubscribe();  // a later subscriber, mid-notification
    });
    sb = v.subscribe([&](const int& x) {
        if (x == 1) sb.unsubscribe();  // itself
    });
    sc = v.subscribe([&](const int& x) { c.push_back(x); });
    v.set(1);
    v.set(2);
    EXPECT_EQ(a, (Seen{0, 1, 2}));
    // The third subscriber was removed before its turn, so it does not hear even the 1 being
    // delivered.
    EXPECT_EQ(c, Seen{0});
    EXPECT_EQ(v.subscriberCount(), 1u);
}

TEST(ObservableValueTest, SubscriptionHandleControlsTheSubscriber) {
    ObservableValue<int> v{0};
    Seen seen;
    {
        Subscription s = v.subscribe([&](const int& x) { seen.push_back(x); });
        v.set(1);
    }
    v.set(2);  // the handle is gone, so is the subscriber
    EXPECT_EQ(seen, (Seen{0, 1}));

    // Joins while the value is 2, so its first entry is 20.
    Subscription kept = v.subscribe([&](const int& x) { seen.push_back(x * 10); });
    Subscription moved = std::move(kept);
    kept.unsubscribe();  // moved-from: harmless
    v.set(3);
    // Gives up control without ending the subscription: the 4 set below is still heard.
    moved.detach();
    Subscription().unsubscribe();
    v.set(4);
    EXPECT_EQ(seen, (Seen{0, 1, 20, 30, 40}));
}

TEST(ObservableValueTest, SubscriptionMayOutliveTheValue) {
    Subscription s;
    {
        ObservableValue<int> v{5};
        s = v.subscribe([](const int&) {});
    }
    // The value is gone, so the handle must notice that and not reach into it.
    s.unsubscribe();
    SUCCEED();
}

TEST(ObservableValueTest, SubscriberOfDestroyedOwnerIsSkippedAndDropped) {
    World world;
    auto& hud = world.createObject("GamePanel")->AddComponent<Hud>();
    ObservableValue<int> score{0};
    Seen seen, other;
    // With the handle detached, the owner's life is what ends this subscription.
    score.subscribe([&](const int& x) { seen.push_back(x); }, Ref<Hud>(&hud)).detach();
    Subscription o = score.subscribe([&](const int& x) { other.push_back(x); });
    score.set(10);
    destroy(&hud.gameObject());
    world.tick();
    score.set(20);
    EXPECT_EQ(seen, (Seen{0, 10}));
    EXPECT_EQ(other, (Seen{0, 10, 20}));
    EXPECT_EQ(score.subscriberCount(), 1u);
}

TEST(ObservableValueTest, ThrowingSubscriberIsLoggedAndOthersStillHear) {
    log::Capture capture;
    ObservableValue<int> v{0};
    Seen seen;
    // Throws only at 1, because the immediate call with 0 happens inside subscribe.
    Subscription bad = v.subscribe([](const int& x) {
        if (x == 1) throw GameError("no object LoveText");
    });
    Subscription good = v.subscribe([&](const int& x) { seen.push_back(x); });
    v.set(1);
    v.set(2);
    EXPECT_EQ(seen, (Seen{0, 1, 2}));
    EXPECT_TRUE(capture.contains("no object LoveText"));
}

}  // namespace
