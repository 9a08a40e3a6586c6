#pragma once
// ConfigGetMgr: five sheets of the configuration manager's store as typed lists, for the
// features that read them whole. Each call returns a new list in sheet order (empty when the
// sheet did not load); the first call creates the configuration manager.
#include <memory>
#include <vector>

#include "foundation/config/config_sheets.h"
#include "foundation/core/singlton.h"

class ConfigGetMgr : public Singlton<ConfigGetMgr> {
public:
    std::vector<std::shared_ptr<const wex::LotteryConfig>> mLotteryConfig() const;
    std::vector<std::shared_ptr<const wex::SevenWithDrawConfig>> mSevenWithDrawConfigs() const;
    std::vector<std::shared_ptr<const wex::RandomName>> mRandomNameConfig() const;
    std::vector<std::shared_ptr<const wex::SignRedConfig>> mSignRedConfigs() const;
    std::vector<std::shared_ptr<const wex::LargeCashConfig>> mLargeCashConfig() const;
};
