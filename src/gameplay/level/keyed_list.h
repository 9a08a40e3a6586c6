#pragma once
// KeyedList: a map from piece key to value that keeps the order in which keys were added. The
// level's targets are shown in the order the level lists them, and a target's position among the
// keys is the index of its HUD slot, so the order is part of the data.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wex {

template <class V>
class KeyedList {
public:
    using Entry = std::pair<std::string, V>;

    KeyedList() = default;
    // The entries in the given order; a key given again is dropped (as add() does).
    KeyedList(std::initializer_list<Entry> entries) {
        for (const Entry& e : entries) add(e.first, e.second);
    }

    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // The value of `key`, or null.
    V* find(std::string_view key) {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* find(std::string_view key) const { return const_cast<KeyedList*>(this)->find(key); }
    // Position of `key` among the keys, or size() when it is not one.
    int indexOf(std::string_view key) const {
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].first == key) return static_cast<int>(i);
        return static_cast<int>(entries_.size());
    }
    // Adds a new key at the end; false (and nothing changed) when the key is there already.
    bool add(std::string key, V value) {
        if (contains(key)) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const KeyedList& o) const { return entries_ == o.entries_; }

private:
    std::vector<Entry> entries_;
};

// The remaining count of each level target, by piece key in the level's target order: the form
// of GameManager.nowConditionR, and what MEventType::PassConditon carries (by value) as args[0].
// The k-th entry belongs to the HUD's target slot k.
using TargetCounts = KeyedList<int>;

}  // namespace wex
