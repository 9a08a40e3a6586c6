#pragma once
// ObservableValue<T>: a value that tells its subscribers when it changes.
//
//   ObservableValue<int> steps{30};
//   Subscription s = steps.subscribe([](const int& v) { label.setText(v); }, Ref<Hud>(this));
//   steps.set(29);   // notifies
//   steps.set(29);   // equal value: notifies nobody
//
// - subscribe() hands the current value to the new subscriber at once, then every change.
// - set() from inside a subscriber is queued: every subscriber sees every value in the order
//   they were set, and the last value it sees is the current one. A subscriber never gets the
//   same change twice (one that subscribes mid-notification starts from the value it was given).
// - Subscribing and unsubscribing from inside a subscriber are safe.
// - A Subscription unsubscribes when destroyed; detach() leaves it in place for the life of the
//   value (or of the owner, when one was given). A subscriber whose owner is gone is skipped and
//   dropped. Subscriptions may outlive the value.
// - Each subscriber call runs behind guarded(): an error is logged and the others still run.
// T needs == (the change test) and copying.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/lifeline.h"

namespace wex {

namespace detail {
// What a Subscription needs from any ObservableValue, whatever its T.
class SubscriberList {
public:
    virtual ~SubscriberList() = default;
    virtual void unsubscribe(std::uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& o) noexcept : list_(std::move(o.list_)), id_(std::exchange(o.id_, 0)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            unsubscribe();
            list_ = std::move(o.list_);
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { unsubscribe(); }

    void unsubscribe() {
        if (auto l = list_.lock()) l->unsubscribe(id_);
        list_.reset();
        id_ = 0;
    }
    // Keeps the subscriber for as long as the value (and its owner) lives.
    void detach() {
        list_.reset();
        id_ = 0;
    }

private:
    template <class T>
    friend class ObservableValue;
    Subscription(std::weak_ptr<detail::SubscriberList> l, std::uint64_t id) : list_(std::move(l)), id_(id) {}
    std::weak_ptr<detail::SubscriberList> list_;
    std::uint64_t id_ = 0;
};

template <class T>
class ObservableValue {
public:
    using Callback = std::function<void(const T&)>;

    ObservableValue() : state_(std::make_shared<State>(T{})) {}
    explicit ObservableValue(T initial) : state_(std::make_shared<State>(std::move(initial))) {}
    ObservableValue(ObservableValue&&) noexcept = default;
    ObservableValue& operator=(ObservableValue&&) noexcept = default;
    ObservableValue(const ObservableValue&) = delete;
    ObservableValue& operator=(const ObservableValue&) = delete;

    const T& value() const { return state_->value; }

    // Stores the value; when it differs from the current one, every subscriber hears of it.
    void set(T v) {
        auto s = state_;  // a subscriber may destroy this ObservableValue; the state stays
        if (s->value == v) return;
        s->value = std::move(v);
        s->queue.push_back({s->value, ++s->version});
        if (!s->notifying) s->drain();
    }

    Subscription subscribe(Callback fn, Lifeline owner = {}) {
        auto s = state_;
        auto sub = std::make_shared<Subscriber>(
            Subscriber{++s->nextId, std::move(fn), std::move(owner), s->version});
        s->subscribers.push_back(sub);
        if (sub->owner.alive()) s->call(*sub, s->value);
        return Subscription(s, sub->id);
    }

    std::size_t subscriberCount() const {
        std::size_t n = 0;
        for (auto& sub : state_->subscribers)
            if (!sub->gone) ++n;
        return n;
    }

private:
    struct Subscriber {
        std::uint64_t id;
        Callback fn;
        Lifeline owner;
        std::uint64_t seen;  // the version of the last value it was given
        bool gone = false;
    };
    struct Change {
        T value;
        std::uint64_t version;
    };
    struct State : detail::SubscriberList {
        explicit State(T v) : value(std::move(v)) {}
        T value;
        std::uint64_t version = 0;
        std::uint64_t nextId = 0;
        std::vector<std::shared_ptr<Subscriber>> subscribers;
        std::deque<Change> queue;
        bool notifying = false;

        void unsubscribe(std::uint64_t id) override {
            for (auto& sub : subscribers)
                if (sub->id == id) sub->gone = true;
            if (!notifying) compact();
        }
        void compact() {
            std::erase_if(subscribers, [](auto& sub) { return sub->gone; });
        }
        void call(Subscriber& sub, const T& v) {
            guarded("ObservableValue subscriber", [&] { sub.fn(v); });
        }
        void drain() {
            notifying = true;
            while (!queue.empty()) {
                Change c = std::move(queue.front());
                queue.pop_front();
                // Index walk: subscribers added meanwhile are appended; they start past this version.
                for (std::size_t i = 0; i < subscribers.size(); ++i) {
                    std::shared_ptr<Subscriber> sub = subscribers[i];
                    if (sub->gone || sub->seen >= c.version) continue;
                    if (!sub->owner.alive()) {
                        sub->gone = true;
                        continue;
                    }
                    sub->seen = c.version;
                    call(*sub, c.value);
                }
            }
            notifying = false;
            compact();
        }
    };

    std::shared_ptr<State> state_;
};

}  // namespace wex
