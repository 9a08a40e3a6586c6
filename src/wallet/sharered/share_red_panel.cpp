/*
 * Fills the dividend-gem pop-up from ShareRedDataManger's record and the player's progress. Show
 * refreshes all texts before the base class shows the panel, so it opens with current values.
 * Nothing here listens for later changes, so code that alters the record while the panel is open
 * has to call RefrishUi, as the test button does. The text builders are static and depend only on
 * their arguments.
 */
#include "wallet/sharered/share_red_panel.h"

#include <fmt/format.h>

#include "foundation/ui/show_public_tip.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "wallet/sharered/share_red_data_manger.h"

const char* const ShareRedPanel::kRules =
    "1.分红返利:\n\u3000\u3000拥有分红宝石的用户每天可获得广告返利。<color=red>直接将广告收益以现金的形式返利到玩家微信账号。</color>\n"
    "2.返利金额来源\n\u3000\u3000每天用户看广告产生<color=red>收益的40%</color>进入返利现金池,<color=red>用于返还用户。</color>\n"
    "3.奖金分配\n\u3000\u3000用户奖金=昨日全网广告收益/全网分红宝石量 * 用户拥有的分红宝石。\n"
    "4.获得分红方块的方式\n\u3000\u3000<color=red>关卡固定掉落普通宝石,</color>集齐所有普通宝石自动合成获得分红宝石。"
    "<color=red>分红宝石可以重复获得,没有上限!</color>";

// Reads the count afresh at each call and keeps no copy; a colour without a count shows 0.
void Shareitem::RefrishUi() {
    if (wex::Text* t = numText.get()) t->setText(std::to_string(ShareRedDataManger::Instance().CountOf(diamondsType)));
}

std::string ShareRedPanel::TotalCashText(float yuan) { return fmt::format("<size=55>¥</size>{}<size=50>元</size>", yuan); }

std::string ShareRedPanel::TodayCashText(int players) {
    return fmt::format("今日已有<color=#dd8f2a>{}</color>人收集成功", players);
}

std::string ShareRedPanel::PercapitaText(float yuan) { return fmt::format("{}<size=48>元</size>", yuan); }

std::string ShareRedPanel::NextGemText(const std::vector<int>& gemLevels) {
    // Only the front of the list is used, so it must hold the next gem's level: {12, 20} names
    // level 12.
    const std::string level = gemLevels.empty() ? std::string("-") : std::to_string(gemLevels.front());
    return "下个宝石在第<color=#d55624>" + level + "</color>关出现";
}

void ShareRedPanel::Start() {
    UIBase::Start();
    auto hide = [] { UIManager::Instance().Hide<ShareRedPanel>(); };
    if (IButton* b = exitBtn.get()) b->onClick().addListener(hide);
    if (IButton* b = goBtn.get()) b->onClick().addListener(hide);
    if (IButton* b = withdrawalBtn.get()) b->onClick().addListener([] { ShowPublicTip::Instance().Show(kWithdrawToast); });
    if (IButton* b = yesterdayBtn.get()) b->onClick().addListener([] {});
    wex::Ref<ShareRedPanel> self(this);
    // One callable serves both question buttons; the reference guards against the panel being gone
    // when it runs.
    auto rules = [self] {
        if (self) self->ShowRulePanel();
    };
    if (IButton* b = quesBtn1.get()) b->onClick().addListener(rules);
    if (IButton* b = quesBtn2.get()) b->onClick().addListener(rules);
    if (wex::Button* b = testBtn.get()) b->onClick().addListener([self] {
            // Colours 1 to 5 are cyan to blue, the ones with a count. Each AddDiamonds call that
            // finds its colour saves, so one tap can write the record five times.
            for (int colour = 1; colour <= 5; ++colour) ShareRedDataManger::Instance().AddDiamonds(colour, 1);
            if (self) self->RefrishUi();
        });
}

void ShareRedPanel::Show() {
    RefrishUi();
    UIBase::Show();
}

void ShareRedPanel::Hide() { UIBase::Hide(); }

void ShareRedPanel::RefrishUi() {
    // Asking for the instance may be what creates the manager and loads the record, so the figures
    // are ready even if no gem was cleared before.
    const ShareRedData& d = ShareRedDataManger::Instance().mdata;
    if (wex::Text* t = totalCash.get()) t->setText(TotalCashText(d.dayCashNum));
    if (wex::Text* t = todayCash.get()) t->setText(TodayCashText(d.collectNums));
    if (wex::Text* t = percapita.get()) t->setText(PercapitaText(d.lastdayCashNum));
    if (wex::Text* t = nextDamind.get()) t->setText(NextGemText(wex::DataManager::Instance().data.GemLevel));
    // Each cell looks up its own colour, so the order of the list does not matter; empty
    // references are skipped.
    for (auto& cell : mlist)
        if (Shareitem* s = cell.get()) s->RefrishUi();
}

void ShareRedPanel::ShowRulePanel() {
    // The rules pop-up lives in a higher layer and is reached through this link. Calling an empty
    // std::function would throw, so a link not yet set is reported by name instead.
    if (ShareRedLinks::showRulePanel)
        ShareRedLinks::showRulePanel(kRules);
    else
        wex::linkNotInstalled("ShareRedLinks.showRulePanel (LotteryRulePanel, the dividend gem's rules)");
}
