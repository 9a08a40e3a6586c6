/*
 * Filters and counts events before passing them to AdControl. Both counting methods update their
 * map, forward the event and then save both maps, while a null key is logged and changes nothing.
 * LoadData fills the maps when the singleton is initialised.
 */
#include "bridge/umeng_dis_mgr.h"

#include "bridge/ad_control.h"
#include "bridge/saturating_count.h"
#include "platform/core/log.h"
#include "platform/storage/record_store.h"

void UmengDisMgr::CountOnPeoples(const std::optional<std::string>& key, const std::optional<std::string>& table) {
    if (!key) {
        wex::log::info("埋点key为null");
        return;
    }
    std::string pair = *key + table.value_or("");
    if (mDic_onPeople.count(pair)) return;
    // Presence of the pair is what blocks a repeat; the stored bool is not looked at.
    mDic_onPeople[pair] = true;
    wex::log::info("埋点:打点人数:{}_{}", *key, table.value_or(""));
    forward(*key, table);
    SaveData();
}

void UmengDisMgr::CountOnNumber(const std::optional<std::string>& key, const std::optional<std::string>& table) {
    if (!key) {
        wex::log::info("埋点key为null");
        return;
    }
    // The label plays no part in this count: one key sent with two labels reaches 2.
    addOneSaturating(mDic_OnNumber[*key]);
    wex::log::info("埋点:打点次数:{}_{}", *key, table.value_or(""));
    forward(*key, table);
    SaveData();
}

void UmengDisMgr::forward(const std::string& key, const std::optional<std::string>& table) {
    // An empty label still counts as present and takes the two-argument form; only nullopt takes
    // the other.
    if (table)
        AdControl::Instance().SendEvent(key, *table);
    else
        AdControl::Instance().SendEvent(key);
}

void UmengDisMgr::LoadData() {
    auto& store = wex::RecordStore::current();
    // A record that cannot be had gives an empty map.
    mDic_onPeople = store.TryLoad<std::map<std::string, bool>>(LocalKey).value_or(std::map<std::string, bool>{});
    mDic_OnNumber = store.TryLoad<std::map<std::string, int>>(Localkey2).value_or(std::map<std::string, int>{});
    SaveData();
}

// Saved on every counted event, a level's start among them: written by the store's writer thread.
void UmengDisMgr::SaveData() {
    auto& store = wex::RecordStore::current();
    store.SaveAsync(LocalKey, mDic_onPeople);
    store.SaveAsync(Localkey2, mDic_OnNumber);
}
