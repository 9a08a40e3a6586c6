/*
 * Passes each getter's row type to one template helper, which asks the store inside the ConfigMgr
 * singleton. No list is kept here, so the rows come from whichever instance exists at the time of
 * the call.
 */
#include "foundation/config/config_get_mgr.h"

#include "foundation/config/config_mgr.h"

namespace {
// Row appears only in the return type, so it cannot be deduced and each call has to name it.
template <class Row>
std::vector<std::shared_ptr<const Row>> listOf() {
    return ConfigMgr::Instance().mConfigData.GetList<Row>();
}
}  // namespace

std::vector<std::shared_ptr<const wex::LotteryConfig>> ConfigGetMgr::mLotteryConfig() const {
    return listOf<wex::LotteryConfig>();
}
std::vector<std::shared_ptr<const wex::SevenWithDrawConfig>> ConfigGetMgr::mSevenWithDrawConfigs() const {
    return listOf<wex::SevenWithDrawConfig>();
}
std::vector<std::shared_ptr<const wex::RandomName>> ConfigGetMgr::mRandomNameConfig() const {
    return listOf<wex::RandomName>();
}
std::vector<std::shared_ptr<const wex::SignRedConfig>> ConfigGetMgr::mSignRedConfigs() const {
    return listOf<wex::SignRedConfig>();
}
std::vector<std::shared_ptr<const wex::LargeCashConfig>> ConfigGetMgr::mLargeCashConfig() const {
    return listOf<wex::LargeCashConfig>();
}
