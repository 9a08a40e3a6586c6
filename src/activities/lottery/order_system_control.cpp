/*
 * Keeps the count of passed levels and the target it runs to, in a record that is loaded when the
 * single instance is first asked for. AddOrderLevel drives the rest: it adds to the count, and on
 * reaching the target restarts it and derives the next target from the saved raffle levels and the
 * live unlock level. The widget learns of the result through unLockLevel, and the record is saved
 * after each step.
 */
#include "activities/lottery/order_system_control.h"

#include "activities/lottery/lottery_data_manger.h"

#include "platform/core/error.h"
#include "foundation/core/xdebug.h"
#include "platform/storage/record_store.h"

namespace {
template <class F>
const F& need(const F& source, const char* name) {
    if (!source) throw wex::GameError(std::string("order widget level source not bound: ") + name);
    return source;
}

std::unique_ptr<OrderSystemControl>& slot() {
    static std::unique_ptr<OrderSystemControl> instance;
    return instance;
}

int unlockLevel() { return need(OrderSystemControl::Levels.UnlockLevel, "GameData.UnlockLevel")(); }
}  // namespace

OrderSystemControl& OrderSystemControl::Instance() {
    if (!slot()) slot().reset(new OrderSystemControl());
    return *slot();
}

OrderSystemControl* OrderSystemControl::IfMade() { return slot().get(); }

void OrderSystemControl::Depose() { slot().reset(); }

OrderSystemControl::OrderSystemControl() {
    XDebug::Log("架子啊数据");
    awardType.set(LotteryDataManger::Instance().mdata.cashNum);
    if (!isInit) LoadData();
    isInit = true;
}

void OrderSystemControl::LoadData() {
    // A stored record wins over the level tables, so its raffle levels stay as they were when it
    // was made.
    if (auto stored = wex::RecordStore::current().TryLoad<OrderSystemData>(local_Key)) {
        mdata = *stored;
    } else {
        // The new record is filled aside and moved in last, so an unbound link throws before mdata
        // changes or anything is saved.
        OrderSystemData fresh;
        fresh.targetlevlel = need(Levels.TickLevel, "TableMgr.GetTickLevel")();
        fresh.mListLevel = need(Levels.TicketLevel, "TableMgr.InitTicketLevel")();
        mdata = std::move(fresh);
    }
    SaveData();
}

void OrderSystemControl::SaveData() { wex::RecordStore::current().Save(local_Key, mdata); }

void OrderSystemControl::AddOrderLevel(int num) {
    mdata.Orderlevel += num;
    XDebug::Log("mdata.Orderlevel" + std::to_string(mdata.Orderlevel));
    XDebug::Log("mdata.targetlevlel" + std::to_string(mdata.targetlevlel));
    // Once no raffle level lies ahead the target is 0, so each added level lands here again and
    // the count stays at 0.
    if (mdata.Orderlevel >= mdata.targetlevlel) {
        mdata.Orderlevel = 0;
        SetTargetLevel();
    }
    // Published after the target is settled, because the widget reads targetlevlel when the count
    // arrives.
    unLockLevel.set(mdata.Orderlevel);
    SaveData();
}

void OrderSystemControl::SetTargetLevel() {
    // Both searches use the current unlock level, which the caller must raise first: with levels
    // 5, 12, 20 and unlock level 12, next is 20, last is 12 and the target becomes 8.
    int last = LastGetTickLevel();
    int next = GetTickLevel();
    mdata.targetlevlel = next - last;
    XDebug::Log("上次关卡目标" + std::to_string(last));
    XDebug::Log("当前最新目标关卡" + std::to_string(next));
    SaveData();
}

int OrderSystemControl::GetTickLevel() const {
    const int unlock = unlockLevel();
    for (int level : mdata.mListLevel)
        if (level > unlock) return level;
    return 0;
}

int OrderSystemControl::LastGetTickLevel() const {
    const int unlock = unlockLevel();
    for (std::size_t i = 1; i < mdata.mListLevel.size(); ++i)
        if (mdata.mListLevel[i] > unlock) return mdata.mListLevel[i - 1];
    return 0;
}
