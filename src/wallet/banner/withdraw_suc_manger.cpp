/*
 * Runs a loop together with the banner panel: a timer shows an invented banner, the panel calls
 * ShowSucPanel when its slide ends, and that arms the timer again. The single instance loads its
 * record and lists on construction, before a caller can use it. Real withdrawals enter through
 * AddTotalMoney; the invented figures are drawn separately and do not touch the saved total.
 */
#include "wallet/banner/withdraw_suc_manger.h"

#include "foundation/config/config_get_mgr.h"
#include "foundation/ui/ui_manager.h"
#include "platform/core/error.h"
#include "platform/core/random.h"
#include "platform/storage/record_store.h"
#include "platform/ui/utf8.h"
#include "wallet/banner/withdraw_suc_panel.h"
#include "wallet/core/money_sum.h"

namespace {
// Gives access to the holder without filling it, so a caller can test whether a manager exists;
// Instance would make one.
std::unique_ptr<WithdrawSucManger>& slot() {
    static std::unique_ptr<WithdrawSucManger> instance;
    return instance;
}
}  // namespace

std::string MaskPlayerName(const std::string& name) {
    std::vector<char32_t> cps = wex::utf8::decode(name);
    // Front and back need at least one character. A name of one character shows it twice: "A"
    // gives "A***A", and "Anna" gives "A***a".
    if (cps.empty()) return "";
    std::string out;
    wex::utf8::append(out, cps.front());
    out += "***";
    wex::utf8::append(out, cps.back());
    return out;
}

WithdrawSucManger& WithdrawSucManger::Instance() {
    auto& s = slot();
    if (!s) s.reset(new WithdrawSucManger());
    return *s;
}

void WithdrawSucManger::Depose() { slot().reset(); }

WithdrawSucManger::WithdrawSucManger() { Load(); }

WithdrawSucManger::~WithdrawSucManger() { mdispose.cancel(); }

void WithdrawSucManger::Load() {
    randomCashNum = {0.3f, 0.4f, 0.5f, 1.0f, 10.0f, 100.0f};
    tatalCashNum = {100, 125, 132, 147, 205, 310, 330};
    if (isInit) return;
    if (mconfig.empty()) mconfig = ConfigGetMgr::Instance().mRandomNameConfig();
    auto& store = wex::RecordStore::current();
    mdata = store.TryLoad<WithdrawSucData>(kRecordKey).value_or(WithdrawSucData{});
    // Written back by the store's writer thread: this runs in the scene's first frame, and a
    // write-back of what was just read (or of the defaults) loses nothing if it does not land.
    store.SaveAsync(kRecordKey, mdata);
    isInit = true;
}

void WithdrawSucManger::AddTotalMoney(float value) {
    // The sum is made and saved on a copy, so if Save throws, the total in memory stays as it was.
    WithdrawSucData next = mdata;
    next.totalMoney = money::AddYuan(next.totalMoney, value);
    wex::RecordStore::current().Save(kRecordKey, next);
    mdata = next;
}

void WithdrawSucManger::ShowSucPanel() {
    mdispose.cancel();
    // The callback goes through slot() and captures no pointer: if the manager is gone when it
    // fires, nothing is shown and no new manager is made.
    mdispose = wex::timers().after(kInventedDelay, [] {
        if (auto& s = slot()) s->ShowInventedBanner();
    });
}

void WithdrawSucManger::ShowInventedBanner() {
    std::string icon = RandomIcon();
    std::string name = RandomName();
    float money = RandomMoney();
    float total = RandomTotalMoney();
    UIManager::Instance().ShowPopUp<WithdrawSucPanel>().RefrishUi(icon, name, money, total);
}

std::string WithdrawSucManger::RandomName() {
    // Tested before the draw, since an empty sheet has no valid index.
    if (mconfig.empty()) throw wex::GameError("RandomName: the name sheet has no row");
    // The upper bound is exclusive, so the draw gives 0 to size - 1.
    int i = wex::World::current().service<wex::Random>().Range(0, static_cast<int>(mconfig.size()));
    return MaskPlayerName(mconfig[static_cast<std::size_t>(i)]->Name());
}

// The list must not be empty. Load fills both lists the draws use, and repeated values would raise
// a value's chance.
float WithdrawSucManger::draw(const std::vector<float>& list) {
    int i = wex::World::current().service<wex::Random>().Range(0, static_cast<int>(list.size()));
    return list[static_cast<std::size_t>(i)];
}

float WithdrawSucManger::RandomMoney() { return draw(randomCashNum); }
float WithdrawSucManger::RandomTotalMoney() { return draw(tatalCashNum); }
