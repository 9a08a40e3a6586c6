/*
 * Turns a list of labelled actions into a grid of buttons and handles two number fields that
 * overwrite configuration values. Start runs in a fixed order: SetInfo fills mDic, UpdateUI then
 * makes one item per entry and hooks its action to the item's button, and the two override buttons
 * are connected last. The actions look up the game's singletons when tapped, so they work on the
 * state of that moment and hold nothing of the panel itself.
 */
#include "activities/qa/game_qa_panel.h"

#include <cmath>

#include "screens/tutorial/guide_mgr.h"
#include "wallet/piggy/piggy_bank_data.h"
#include "activities/cat/cat_manager.h"
#include "activities/daily/show_daily_info_data_control.h"
#include "activities/lottery/lottery_data_manger.h"
#include "activities/lottery/order_system_control.h"
#include "activities/qa/ecpm_panel.h"
#include "activities/ui_input_fields.h"
#include "bridge/ad_control.h"
#include "foundation/config/config_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "gameplay/level/game_manager.h"
#include "gameplay/level/not_built.h"
#include "gameplay/progress/data_manager.h"
#include "platform/assets/template_library.h"
#include "platform/core/error.h"
#include "platform/core/format.h"
#include "platform/core/parse.h"
#include "platform/ui/text.h"
#include "screens/map/infinite_scroll_view.h"
#include "wallet/core/red_withdraw_data.h"

namespace {

wex::GameManager& game() { return wex::GameManager::Instance(); }

// The tester's shortcut past levels: each new level starts with no stars, and the map and the
// cash-draw widget follow at once.
void unlockLevels(int n) {
    wex::GameData& data = wex::DataManager::Instance().data;
    // One star entry is added per level so that levelStar grows in step with UnlockLevel.
    for (int i = 0; i < n; ++i) data.levelStar.push_back(0);
    data.UnlockLevel += n;
    // The map is refreshed only while one is live; otherwise the changed data simply waits in the
    // progress record.
    if (InfiniteScrollView* map = InfiniteScrollView::Live()) {
        map->RefreshLevelMap();
        map->InitAvatar();
    }
    // This comes after UnlockLevel is raised, since a restarted count searches its next target
    // from that level. The n levels count as one step: at 3 of 8, adding 10 gives 13, which
    // restarts the count at 0 and drops the surplus 5.
    OrderSystemControl::Instance().AddOrderLevel(n);
}

void addStars(int n) { game().StarShineStarSub.set(game().StarShineStarSub.value() + n); }

}  // namespace

void GameQAPanel::AddInfo(const std::string& dir, std::function<void()> action) {
    // The duplicate check runs before the insertion, so a refused entry leaves the list unchanged.
    // It also means SetInfo can fill a given mDic only once: a second call throws at its first
    // label.
    for (const auto& [label, _] : mDic)
        if (label == dir) throw wex::GameError("GameQAPanel: the entry \"" + dir + "\" is listed twice");
    mDic.emplace_back(dir, std::move(action));
}

void GameQAPanel::SetInfo() {
    AddInfo("开启广告", [] { AdControl::Instance().isShowAd = true; });
    AddInfo("关闭广告", [] { AdControl::Instance().isShowAd = false; });
    AddInfo("直接通关", [] {
        game().PassGame();
        UIManager::Instance().Hide<GameQAPanel>();
    });
    AddInfo("188红包+10", [] { wex::CatManager::Instance().catData.now[0] += 1; });
    AddInfo("188饼干+100", [] { wex::CatManager::Instance().catData.now[1] += 5; });
    AddInfo("增加红包币+1000", [] { RedWithdrawData::Instance().UpdateRedIcon(10000000); });
    AddInfo("增加金猪币+1000", [] { PiggyBankData::Instance().UpdatePiggyBank(1000); });
    AddInfo("添加星光宝箱数量", [] { addStars(10); });
    AddInfo("解锁关卡+10", [] { unlockLevels(10); });
    AddInfo("解锁关卡+1", [] { unlockLevels(1); });
    AddInfo("添加星光星星+10", [] { addStars(10); });
    AddInfo("添加瓶子能量+95", [] { game().EliminatPower.set(290); });
    AddInfo("关闭新手引导", [] { GuideMgr::Instance().CloseGuide(); });
    AddInfo("完成当日猫任务", [] {
        // The two counts are set rather than added to, so repeated taps do not pile up, and the
        // manager then saves them.
        auto& cats = wex::CatManager::Instance();
        cats.catData.now[0] = 10;
        cats.catData.now[1] = 100;
        cats.SaveData();
    });
    AddInfo("添加转盘进度条50", [] { LotteryDataManger::Instance().AddFillPro(50); });
    AddInfo("添加转盘次数10", [] { LotteryDataManger::Instance().AddLotteryPaper(10); });
    AddInfo("打开七日提现", [] { ShowDailyInfoDataControl::Instance().mdata.dailyEpm = 200; });
    // The switch is a static member, so it keeps its state after this panel is hidden.
    AddInfo("打开/关闭ecpm弹窗", [] { EcpmPanel::ShowPanel = !EcpmPanel::ShowPanel; });
}

wex::GameObject& GameQAPanel::entry(std::size_t i) {
    // Without a Content the items go directly under the panel's own object. A child already at
    // index i is reused and a template copy is made only past the last one, so the caller has to
    // ask for indexes in rising order.
    wex::GameObject* parent = Content.get() ? &Content.get()->gameObject() : &gameObject();
    if (static_cast<int>(i) < parent->childCount()) return *parent->child(static_cast<int>(i));
    return *world().service<wex::TemplateLibrary>().instantiate(itemTemplate, parent);
}

void GameQAPanel::UpdateUI() {
    // A tester's note of how many entries the list holds; an ordinary line, not an error.
    XDebug::Log("测试面板条目数：" + std::to_string(mDic.size()));
    for (std::size_t i = 0; i < mDic.size(); ++i) {
        // The first entry prefers the Item set in the template; if that is missing, entry(0) finds
        // or makes one like the others.
        wex::GameObject& go = i == 0 && Item.get() ? *Item.get() : entry(i);
        go.SetActive(true);
        // The entries fill the list row by row, kColumns to a row, from its top edge down.
        if (auto* rt = go.rectTransform()) {
            const wex::Vec2 size = rt->sizeDelta();
            const wex::RectTransform* list = go.transform().parent() ? go.transform().parent()->gameObject().rectTransform()
                                                                     : nullptr;
            // An item whose parent has no rect transform is laid out from 0 instead of from a top
            // edge.
            const float top = list ? list->rect().height / 2 : 0;
            const float col = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
            // The columns are centred on x = 0: at width 200 and three columns, left is -200 and
            // the columns sit at -200, 0 and 200. With height 60 in a list 600 high, rows sit at
            // 270, 210 and so on, so entry 4 (column 1, row 1) lands at (0, 210).
            const float left = -size.x * (static_cast<float>(kColumns) - 1) / 2;
            rt->setAnchoredPosition({left + col * size.x, top - size.y * (row + 0.5f)});
        }
        if (wex::GameObject* label = go.findChild("Text"))
            if (auto* t = label->GetComponent<wex::Text>()) t->setText(mDic[i].first);
        // An item template without a button of its own is given one here, so that each entry can
        // be tapped.
        auto& button = go.GetOrAddComponent<wex::Button>();
        // The listener owns a copy of the action and so does not depend on mDic staying unchanged.
        // Listeners add up: running UpdateUI again over the same items would make one tap act
        // twice.
        std::function<void()> action = mDic[i].second;
        button.onClick().addListener([action] { action(); });
    }
}

void GameQAPanel::OnAddEcpm() {
    AdControl::Instance().isShowAd = false;
    const wex::InputField* field = mInputFill.get();
    // A missing field and a text that does not parse both end as nullopt and take the same warning
    // path; ads have been switched off by then either way.
    const std::optional<float> v = field ? wex::parseFloat(field->text()) : std::nullopt;
    // Infinity and NaN are refused as well, because either would spread through every formula that
    // multiplies by the eCPM.
    if (!v || !std::isfinite(*v)) {
        XDebug::LogWarning("测试面板：ecpm不是数字，未修改");
        return;
    }
    ConfigMgr::Instance().ecpm = *v;
    XDebug::Log("测试面板修改ecpm：" + wex::defaultText(*v));
}

void GameQAPanel::OnAddVedio() {
    const wex::InputField* field = vedioFill.get();
    const std::optional<int> v = field ? wex::parseInt(field->text()) : std::nullopt;
    if (!v) {
        XDebug::LogWarning("测试面板：视频次数不是整数，未修改");
        return;
    }
    ConfigMgr::Instance().videos = *v;
    XDebug::Log("测试面板修改视频次数：" + std::to_string(*v));
}

void GameQAPanel::Start() {
    if (auto* b = CloseBtn_Button.get()) b->onClick().addListener([] { UIManager::Instance().Hide<GameQAPanel>(); });
    wex::activities::bindInputField(mInputFill.get());
    wex::activities::bindInputField(vedioFill.get());
    SetInfo();
    UpdateUI();
    // These two listeners call back into the panel, so they hold a Ref and do nothing once it is
    // gone.
    wex::Ref<GameQAPanel> self(this);
    if (auto* b = addEcpmBtn.get()) b->onClick().addListener([self] {
            if (GameQAPanel* p = self.get()) p->OnAddEcpm();
        });
    if (auto* b = addVedio.get()) b->onClick().addListener([self] {
            if (GameQAPanel* p = self.get()) p->OnAddVedio();
        });
}
