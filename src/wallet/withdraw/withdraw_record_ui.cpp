/*
 * Draws withdraw records into row objects that are kept and refilled, and lets the player fetch
 * the history again. A caller sets the record list, directly or through OnOpen, and UpdateUI
 * writes record i into row i, making the row when it does not exist yet. Reload points the panel
 * at the wallet's list once the history fetch calls back, then draws through the same UpdateUI.
 */
#include "wallet/withdraw/withdraw_record_ui.h"

#include "bridge/ad_control.h"
#include "bridge/wechat_contral.h"
#include "foundation/ui/ui_manager.h"
#include "platform/assets/template_library.h"
#include "platform/core/format.h"
#include "wallet/core/red_withdraw_data.h"

namespace {
void setChildText(wex::GameObject& row, std::string_view child, const std::string& text) {
    if (wex::GameObject* c = row.findChild(child))
        if (auto* t = c->GetComponent<wex::Text>()) t->setText(text);
}
}  // namespace

std::string WithdrawRecordUI::StateText(int state) {
    switch (state) {
        case 10: return "商家转账入账中";
        case 7: return "商家转账审核失败";
        case 4: return "商家转账审核中";
        default: return "商家转账入账通知";
    }
}

void WithdrawRecordUI::Start() {
    if (auto* b = btnClose.get()) b->onClick().addListener([] { UIManager::Instance().Hide<WithdrawRecordUI>(); });
    if (auto* b = btnOther.get()) b->onClick().addListener([] {});
    if (auto* b = btnRefresh.get()) b->onClick().addListener([this] { Reload(); });
    // The callback holds a weak handle to the text, so an id that arrives after the panel is gone
    // is dropped.
    wex::Ref<wex::Text> id = txtID;
    AdControl::Instance().GetAndroidID([id](const std::string& androidId) {
        if (auto* t = id.get()) t->setText("用户ID：" + androidId);
    });
}

void WithdrawRecordUI::OnOpen(const std::vector<RecordsData>* rec) {
    if (!rec) return;
    records = rec;
    UpdateUI();
}

// Returns row i, making it when the slot is missing or its object has been destroyed. A destroyed
// row is replaced in its own slot and a new one is appended, so callers must ask for rows in
// ascending order, as UpdateUI does, to keep index and screen position together.
wex::GameObject& WithdrawRecordUI::row(std::size_t i) {
    if (i < items.size())
        if (wex::GameObject* go = items[i].get()) return *go;
    wex::GameObject* parent = content.get() ? &content.get()->gameObject() : &gameObject();
    wex::GameObject* made = world().service<wex::TemplateLibrary>().instantiate(itemTemplate, parent);
    // The row's own button does nothing; it is wired once, when the row is made.
    if (auto* b = made->GetComponent<wex::Button>()) b->onClick().addListener([] {});
    // Rows stack down from the top of the list, one row height apart (anchored to its top edge,
    // not to its middle).
    if (auto* rt = made->rectTransform()) {
        float h = rt->sizeDelta().y;
        rt->setAnchors({0.5f, 1}, {0.5f, 1});
        // With a row height of 80, row 0 sits at -40 and row 1 at -120.
        rt->setAnchoredPosition({0, -h * (static_cast<float>(i) + 0.5f)});
    }
    if (i < items.size())
        items[i] = wex::Ref<wex::GameObject>(made);
    else
        items.emplace_back(made);
    return *made;
}

void WithdrawRecordUI::UpdateUI() {
    bool none = !records || records->empty();
    if (auto* t = txtNo.get()) t->gameObject().SetActive(none);
    std::size_t n = none ? 0 : records->size();
    for (std::size_t i = 0; i < n; ++i) {
        const RecordsData& r = (*records)[i];
        wex::GameObject& go = row(i);
        go.SetActive(true);
        setChildText(go, "txtReward", wex::defaultText(r.rmb));
        setChildText(go, "txtTime", r.time);
        setChildText(go, "txtState", StateText(r.state));
    }
    if (none) return;
    for (std::size_t i = n; i < items.size(); ++i)
        if (wex::GameObject* go = items[i].get()) go->SetActive(false);
}

void WithdrawRecordUI::Reload() {
    auto* b = btnRefresh.get();
    // Also stops a direct call to Reload while the button is locked.
    if (b && !b->interactable()) return;
    if (b) b->setInteractable(false);
    wex::Ref<WithdrawRecordUI> self(this);
    WeChatContral::Instance().GetHistory([self] {
        if (WithdrawRecordUI* ui = self.get()) {
            ui->records = &RedWithdrawData::Instance().redData.records;
            ui->UpdateUI();
        }
    });
    // A timer left from an earlier call would unlock the button before this lock has run its full
    // time.
    unlock_.cancel();
    // The unlock depends on time alone, so the button comes back even when the history never
    // arrives.
    unlock_ = world().service<wex::TimerService>().after(kRefreshLock, [this] {
        if (auto* btn = btnRefresh.get()) btn->setInteractable(true);
    }, wex::Lifeline(this));
}
