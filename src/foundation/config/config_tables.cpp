/*
 * Builds table stores that know the configuration sheets. MakeConfigStore registers the row types
 * on a new store and returns it unloaded, leaving the time of loading to its owner;
 * ShareConfigTablesLoad goes through the same registration, so the shared read covers the same
 * sheets.
 */
#include "foundation/config/config_tables.h"

#include "foundation/config/config_sheets.h"
#include "platform/assets/assets_root.h"

namespace wex {

std::filesystem::path ConfigTablesRoot() {
    return assetsRoot() / "tables";
}

void RegisterConfigSheets(TableStore& store) {
    // Adding or removing a call here also means changing kConfigSheetCount, a separate constant
    // that does not follow this list.
    store.registerSheet<Fly>();
    store.registerSheet<TaskGet>();

    store.registerSheet<Share>();
    store.registerSheet<StarScore>();

    store.registerSheet<Guide>();

    store.registerSheet<EcpmConfig>();
    store.registerSheet<LargeCashConfig>();
    store.registerSheet<LoteryEcpmConfig>();
    store.registerSheet<LoteryFillConfig>();
    store.registerSheet<LotteryConfig>();
    store.registerSheet<RandomName>();
    store.registerSheet<RedValueConfig>();
    store.registerSheet<SevenWithDrawConfig>();
    store.registerSheet<SignRedConfig>();
    store.registerSheet<VedioConfig>();

    store.registerSheet<PiggBankKeys>();
    store.registerSheet<PiggyBankSection>();

    store.registerSheet<PropData>();

    store.registerSheet<DynamicRedConfig>();
    store.registerSheet<HBMultiple>();
    store.registerSheet<LuckyConfig>();
    store.registerSheet<LuckySection>();
    store.registerSheet<RedSchduleSection>();
    store.registerSheet<RedSection>();
    store.registerSheet<VideoDamping>();
    store.registerSheet<WithdrawConfig>();
    store.registerSheet<WithdrawDamping>();

    store.registerSheet<DebrisConfig>();
    store.registerSheet<ScheduleConfig>();
    store.registerSheet<TaskConfig>();
    store.registerSheet<TwistedWDConfig>();

    store.registerSheet<炸弹飞现金>();
}

TableStore MakeConfigStore(const std::filesystem::path& root) {
    TableStore store(root);
    RegisterConfigSheets(store);
    // Returning a local by value needs TableStore to be movable or copyable.
    return store;
}

void ShareConfigTablesLoad(const std::filesystem::path& root) {
    // The store is a temporary that dies with this statement, so the worker's read must not depend
    // on it staying alive.
    MakeConfigStore(root).shareLoad();
}

}  // namespace wex
