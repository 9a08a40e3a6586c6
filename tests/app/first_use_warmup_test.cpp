// The managers a level's first frame uses load their records at the main scene's start-up, not
// in that frame: on a fresh install their records are written before the first frame runs.
#include <gtest/gtest.h>

#include <string>

#include "foundation/audio/audio_mgr.h"
#include "real_boot_fixture.h"
#include "wallet/banner/withdraw_suc_manger.h"
#include "wallet/piggy/piggy_bank_data.h"

namespace {

class FirstUseWarmupTest : public RealBootTest {};

TEST_F(FirstUseWarmupTest, TheStartUpWritesTheRecordsOfTheFirstFramesManagersBeforeThatFrame) {
    boot({.level = 3, .waitForTaps = false});
    wex::RecordStore& store = boot_->store();
    const std::string records[] = {
        std::string(AudioMgr::Localkey),       // the sound settings, written back when read
        WithdrawSucManger::kRecordKey,         // the cash banner's, written back when read
        PiggyBankData::pigDataKey,             // the piggy bank's, made and saved when missing
    };
    for (const std::string& key : records) EXPECT_TRUE(store.Has(key)) << key;
}

}  // namespace
