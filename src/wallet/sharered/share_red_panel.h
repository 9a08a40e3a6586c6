#pragma once
// ShareRedPanel: the dividend-gem pop-up. It shows the day's pool, the players who collected
// today, yesterday's amount per head, the level of the next gem and the player's gems (one
// Shareitem cell per colour), with a rules pop-up. The withdraw button only explains, by toast,
// that there is nothing to share yet.
//
//   UIManager::Instance().ShowPopUp<ShareRedPanel>();
#include <functional>
#include <string>
#include <vector>

#include "foundation/core/link_census.h"
#include "foundation/ui/i_button.h"
#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "wallet/sharered/share_red_data.h"

// What the panel reaches in the activities, a layer above the wallet.
struct ShareRedLinks {
    // LotteryRulePanel shown with `text` (SetDir), both of its buttons hiding it.
    static inline std::function<void(const std::string& text)> showRulePanel;

    static void Reset() { showRulePanel = nullptr; }
    static void census(wex::LinkCensus& c) { WEX_LINK(c, showRulePanel); }
};

// One gem cell: the count of its colour.
class Shareitem : public wex::Component {
    WEX_COMPONENT(Shareitem)
public:
    wex::Ref<wex::Text> numText;
    sharered::DiamondsType diamondsType = sharered::DiamondsType::cyan;

    void RefrishUi();
};

class ShareRedPanel : public UIBase {
    WEX_COMPONENT(ShareRedPanel)
public:
    static constexpr const char* kWithdrawToast = "您尚未获得分红方块，未能参与返利!";
    static const char* const kRules;

    // ---- set in the template
    wex::Ref<IButton> exitBtn, goBtn, withdrawalBtn, yesterdayBtn, quesBtn1, quesBtn2;
    wex::Ref<wex::Button> testBtn;
    wex::Ref<wex::Text> totalCash, todayCash, percapita, nextDamind;
    std::vector<wex::Ref<Shareitem>> mlist;

    void Show() override;
    using UIBase::Show;
    void Hide() override;
    void RefrishUi();
    void ShowRulePanel();

    static std::string TotalCashText(float yuan);
    static std::string TodayCashText(int players);
    static std::string PercapitaText(float yuan);
    // The next gem's level; without one ("-" in the text) while the progress has no gem level.
    static std::string NextGemText(const std::vector<int>& gemLevels);

protected:
    void Start() override;
};
