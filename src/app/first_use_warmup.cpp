/*
 * Asks for four managers in turn and drops what comes back, since their being made is all that is
 * wanted.
 */
#include "app/first_use_warmup.h"

#include "bridge/game_ad_control.h"
#include "foundation/audio/audio_mgr.h"
#include "wallet/banner/withdraw_suc_manger.h"
#include "wallet/piggy/piggy_bank_data.h"

namespace wex::app {

void WarmUpFirstUses(World& world) {
    world.service<AudioMgr>();
    GameADControl::Instance();
    WithdrawSucManger::Instance();
    PiggyBankData::Instance();
}

}  // namespace wex::app
