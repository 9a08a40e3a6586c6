#pragma once
// WithdrawRecordUI: the withdraw record list shared by the withdraw panels. It shows a list of
// RecordsData (one row each: amount, time and a state text), the device's user id, and a reload
// button that fetches the withdraw history from the server (locked for 5 s after a press).
//
//   auto& list = UIManager::Instance().ShowPopUp<WithdrawRecordUI>();
//   list.OnOpen(&piggyRecords);                 // or: list.records = &...; list.UpdateUI();
//
// `records` points at the owner's list, not a copy: the owner (the wallet, the piggy bank) lives
// for the app's life. Rows are made from the template `itemTemplate` under `content` and reused
// from one showing to the next; rows beyond the list's length are hidden, so a shorter list never
// shows a record that is not in it. A reload always shows the wallet's records.
#include <string>
#include <vector>

#include "foundation/ui/ui_base.h"
#include "platform/time/timer_service.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "wallet/core/records_data.h"

class WithdrawRecordUI : public UIBase {
    WEX_COMPONENT(WithdrawRecordUI)
public:
    static constexpr double kRefreshLock = 5.0;

    wex::Ref<wex::Button> btnClose, btnOther, btnRefresh;
    wex::Ref<wex::Text> txtID, txtNo;
    wex::Ref<wex::Transform> content;
    std::string itemTemplate = "Prefabs/UI/WithdrawRecordItem";

    const std::vector<RecordsData>* records = nullptr;
    std::vector<wex::Ref<wex::GameObject>> items;

    // Shows `rec` when it is given.
    void OnOpen(const std::vector<RecordsData>* rec);
    void UpdateUI();
    // The reload button's work.
    void Reload();

    static std::string StateText(int state);

protected:
    void Start() override;

private:
    wex::GameObject& row(std::size_t i);
    wex::TimerHandle unlock_;
};
