/*
 * Holds the single in-memory copy of the dividend gem's record and writes the whole of it back
 * after gems are added. The first Instance call builds the manager, and Init then loads or creates
 * the record, redraws the pool figures if a new day has begun, and saves. Gem counts carry over
 * from day to day. The record store and the random service must be available before that first
 * call.
 */
#include "wallet/sharered/share_red_data_manger.h"

#include <limits>

#include "bridge/game_clock.h"
#include "foundation/core/daily_reset.h"
#include "platform/core/random.h"
#include "platform/scene/world.h"
#include "platform/storage/record_store.h"

namespace {

using sharered::DiamondsType;

// Instance and Depose share this one slot. A reference obtained from Instance is dangling once
// Depose has run.
std::unique_ptr<ShareRedDataManger>& slot() {
    static std::unique_ptr<ShareRedDataManger> instance;
    return instance;
}

int draw(int from, int below) { return wex::World::current().service<wex::Random>().Range(from, below); }

}  // namespace

ShareRedDataManger& ShareRedDataManger::Instance() {
    // Plain new is used because the constructor is private, which std::make_unique cannot reach.
    if (!slot()) slot().reset(new ShareRedDataManger());
    return *slot();
}

void ShareRedDataManger::Depose() { slot().reset(); }

ShareRedDataManger::ShareRedDataManger() { Init(); }

ShareRedData ShareRedDataManger::Fresh(const wex::DateTime& now) {
    ShareRedData d;
    d.collectNums = kFirstCollectNums;
    d.lastdatime = now;
    // The zero entries matter: AddDiamonds only adds to a colour already in the map. `colorful` is
    // left out, so such gems are not counted.
    for (DiamondsType t : {DiamondsType::cyan, DiamondsType::purple, DiamondsType::yellow, DiamondsType::red,
                           DiamondsType::blue})
        d.mdiamonds[t] = 0;
    return d;
}

void ShareRedDataManger::Init() {
    const wex::DateTime now = GameTime::GameClock::NowTime();
    if (auto stored = wex::RecordStore::current().TryLoad<ShareRedData>(kRecordKey)) {
        mdata = std::move(*stored);
        if (DailyReset::IsNewDay(mdata.lastdatime, now)) {
            mdata.dayCashNum = RandomDayCash();
            mdata.lastdayCashNum = RandomLastDayCash();
            // Starts from the stored number, so the count does not fall from one draw to the next:
            // 255421 leads to a value from 255421 to 256420.
            mdata.collectNums = RandomColleceNums();
            mdata.lastdatime = now;
        }
    } else {
        mdata = Fresh(now);
        mdata.dayCashNum = RandomDayCash();
        mdata.lastdayCashNum = RandomLastDayCash();
    }
    SaveData();
}

void ShareRedDataManger::AddDiamonds(int mtype, int addNum) {
    auto it = mdata.mdiamonds.find(static_cast<DiamondsType>(mtype));
    if (it == mdata.mdiamonds.end()) return;
    it->second += addNum;
    SaveData();
}

int ShareRedDataManger::CountOf(DiamondsType type) const {
    auto it = mdata.mdiamonds.find(type);
    return it == mdata.mdiamonds.end() ? 0 : it->second;
}

float ShareRedDataManger::RandomDayCash() { return static_cast<float>(draw(28000, 32000)); }

float ShareRedDataManger::RandomLastDayCash() { return static_cast<float>(draw(180, 210)); }

int ShareRedDataManger::RandomColleceNums() {
    // A count near the top of int stays there rather than wrapping to a negative one.
    const int from = mdata.collectNums;
    // The test comes before the addition because signed overflow is undefined. From 2147483000,
    // adding 1000 would pass the limit, so the upper bound becomes 2147483647.
    const int below = from > std::numeric_limits<int>::max() - 1000 ? std::numeric_limits<int>::max() : from + 1000;
    return draw(from, below);
}

void ShareRedDataManger::SaveData() { wex::RecordStore::current().Save(kRecordKey, mdata); }
