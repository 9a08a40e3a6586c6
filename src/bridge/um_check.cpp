/*
 * Counts events in one static tally and hands the whole of it to the record store after each
 * count. Init reads an earlier tally back and puts it in place through a delayed timer.
 */
#include "bridge/um_check.h"

#include "bridge/saturating_count.h"
#include "platform/core/log.h"
#include "platform/storage/record_store.h"
#include "platform/time/timer_service.h"

UMCheck::UmengSave UMCheck::umengSave;

void UMCheck::Init() {
    auto stored = wex::RecordStore::current().TryLoad<UmengSave>(kRecordKey);
    if (!stored) return;
    // The stored tally is moved into the callback, which therefore owns its data until the timer
    // fires.
    wex::timers().after(kAdoptDelay, [loaded = std::move(*stored)] {
        umengSave = loaded;
        printJson2();
    });
}

void UMCheck::SaveUmeng(const std::string& key) {
    // A key seen for the first time is created with 0, so its first event leaves it at 1.
    addOneSaturating(umengSave.umengKey[key]);
    SaveUmengLocalData();
}

void UMCheck::SaveUmeng(const std::string& key, const std::string& label) {
    addOneSaturating(umengSave.umengKeyLabel[key][label]);
    SaveUmengLocalData();
}

// Tallied on every event, a level's start among them: written by the store's writer thread.
void UMCheck::SaveUmengLocalData() { wex::RecordStore::current().SaveAsync(kRecordKey, umengSave); }

void UMCheck::printJson2() {
    wex::log::info("获取埋点日志:False");
    try {
        wex::log::info("key:{}", nlohmann::json(umengSave.umengKey).dump());
    } catch (const std::exception& e) {
        wex::log::error("key:{}", e.what());
    }
    nlohmann::json first = nlohmann::json::object(), second = nlohmann::json::object();
    std::size_t half = umengSave.umengKeyLabel.size() / 2, i = 0;
    // With 5 ids half is 2: the first two in key order go to first, the other three to second.
    for (const auto& [id, labels] : umengSave.umengKeyLabel) (i++ < half ? first : second)[id] = labels;
    wex::log::info("keylabel1:{}", first.dump());
    wex::log::info("keylabel2:{}", second.dump());
}

void UMCheck::Reset() { umengSave = {}; }
