/*
 * Finds the cell's parts in Awake, then lets SetHL and SetValue change them and a routine blink
 * them. A child that is not found leaves its reference empty, and the setters then do nothing.
 */
#include "wallet/dormant/lucky_item.h"

#include "platform/scene/game_object.h"
#include "platform/time/routine_service.h"

void LuckyItem::Awake() {
    if (wex::GameObject* hl = gameObject().findChild("imgHightLight")) imgHL = wex::Ref<wex::Image>(hl->GetComponent<wex::Image>());
    if (wex::GameObject* t = gameObject().findChild("txtReward")) txtReward = wex::Ref<wex::Text>(t->GetComponent<wex::Text>());
}

void LuckyItem::Start() { SetHL(false); }

void LuckyItem::SetHL(bool isHL) {
    if (auto* hl = imgHL.get()) hl->gameObject().SetActive(isHL);
}

void LuckyItem::SetValue(const std::string& v) {
    if (auto* t = txtReward.get()) t->setText((v == "0" ? std::string("??") : v) + "元");
}

void LuckyItem::OnBlink(std::function<void()> end) {
    // Stored before the routine starts, because blink reads it at its very end. A later OnBlink
    // replaces it.
    onend = std::move(end);
    wex::startRoutine(*this, "Blink", blink());
}

wex::Routine LuckyItem::blink() {
    // Copied once, so changing inv during a blink does not affect the running one.
    const double step = inv;
    co_await wex::waitSeconds(step);
    for (int i = 0; i < 3; ++i) {
        SetHL(false);
        co_await wex::waitSeconds(step);
        SetHL(true);
        co_await wex::waitSeconds(step);
    }
    // The loop ends with the highlight on, so it is turned off before the end action runs.
    SetHL(false);
    if (onend) onend();
}
