#pragma once
// WithdrawUI: the red-coin withdraw panel. It shows the balance and its yuan estimate, one
// toggle per red-coin tier (the WithdrawConfig rows of withdrawType 2, in sheet order) with
// today's remaining count, and withdraws the selected tier:
//
//   UIManager::Instance().ShowPopUp<WithdrawUI>();                   // then optionally
//   UIManager::Instance().GetBase<WithdrawUI>()->closeCallBack = [] { ... };   // run once on close
//
// A withdrawal checks today's slot, the price and the slot's server key (each refusal is a toast
// and changes nothing), then sends the key through WithdrawFeedback, booking the record with
// RedWithdrawData::OnVoucherWD. When the result is a success (or the slot was already used), the
// tier's price and one slot are spent, the conversion events of the first two withdrawals of the
// install are sent and the panel refreshes. The tier and its price are the ones of the press:
// changing the selection before the answer arrives does not change what is spent.
//
// Lifecycle: the start hook wires the buttons and the tier toggles once and then refreshes;
// UpdateUI does nothing before that. Every refresh turns the first toggle on; when the toggles
// share `tglGroup` (the template's), that brings the selection back to the first tier.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config/config_sheets.h"
#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "wallet/core/withdraw_type.h"

class WithdrawUI : public UIBase {
    WEX_COMPONENT(WithdrawUI)
public:
    static constexpr int kRedIconTier = 2;
    static inline const wex::Color kLabelOn{193.0f / 255, 106.0f / 255, 30.0f / 255, 1};
    static inline const wex::Color kLabelOff{21.0f / 255, 111.0f / 255, 187.0f / 255, 1};

    wex::Ref<wex::Text> txtRedVolume, txtRedCash, txtVolume, txtPro;
    wex::Ref<wex::Image> imgPro, imgFinger;
    wex::Ref<IButton> btnClose, btnQuestion, btnRecord, btnLucky, btnWD, yhxy, yszc;
    std::vector<wex::Ref<wex::Toggle>> tglRedIcon;
    wex::Ref<wex::ToggleGroup> tglGroup;  // joins the tier toggles when set

    std::vector<std::shared_ptr<const wex::WithdrawConfig>> configRedIcon;
    WithdrawType currType = WithdrawType::Vouchers;
    float currGold = 0;
    std::string currKey;
    bool isFirstOpen = false;
    std::function<void()> closeCallBack;

    void Show() override;
    void UpdateUI();
    void OnWD();
    void OnClose();
    void OnQuestion();
    void OnRecord();
    // Handlers a template may bind; no code calls them.
    void OnTgl03(bool b);
    void OnLuckyTgl(bool b);
    void OnGears1(bool b);
    void OnGears2(bool b);
    void OnGears3(bool b);

    // "≈ " + the balance in yuan truncated to hundredths + "元" (12,345 coins: "≈ 1.23元").
    static std::string CashEstimate(int redIcon);
    // The two help paragraphs the help button shows.
    static std::vector<std::string> HelpTexts();

protected:
    void Start() override;

private:
    void wireTiers();
    void select(std::size_t row);
    void paintLabels();
    void RedIconWithdraw();
    void LuckyWithdraw();
    void onRedIconResult(bool success, float gold, int cost);
    void sendConversionEvents();
    void setWDInteractable();
    static wex::Text* labelOf(wex::Toggle& t);
    static wex::Text* countOf(wex::Toggle& t);
};
