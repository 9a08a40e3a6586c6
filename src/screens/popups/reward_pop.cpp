/*
 * Shows one reward at a time and runs its optional video multiplier. Show(obj) copies the record
 * and SetPage draws it; OnMultiple starts the ad, and its callback rechecks the state before
 * Multiply changes the record, credits diamonds and shows the pop-up again through UIManager.
 * show_ numbers the shows and open_ marks the current one as live, which is how a late callback is
 * told from a valid one.
 */
#include "screens/popups/reward_pop.h"

#include "bridge/ad_control.h"
#include "foundation/core/random_by_weight.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "screens/popups/popup_links.h"

namespace {

void shown(const wex::Ref<wex::Button>& b, bool on) {
    if (wex::Button* button = b.get()) button->gameObject().SetActive(on);
}

}  // namespace

void RewardPop::Start() {
    UIBase::Start();
    wex::Ref<RewardPop> self(this);
    auto close = [self] {
        if (self) popups::hidePanel(*self.get());
    };
    if (wex::Button* b = GetBtn.get()) b->onClick().addListener(close);
    if (wex::Button* b = closeBtn.get()) b->onClick().addListener(close);
    if (wex::Button* b = MultipelBtn.get()) b->onClick().addListener([self] {
            if (self) self->OnMultiple();
        });
}

std::string RewardPop::pictureOf(RewardEunm kind) const {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < static_cast<int>(allImg.size()) ? allImg[static_cast<std::size_t>(i)] : std::string{};
}

void RewardPop::Show() {
    XDebug::LogError("RewardPop 需要 RewardData 才能打开");
}

void RewardPop::Show(const std::any& obj) {
    // Cleared before SetPage, which fills it for diamonds alone; a placement left from an earlier
    // diamond reward would let OnMultiple start the ad for another kind.
    multiplePoint.clear();
    UIBase::Show();
    ++show_;
    open_ = true;
    if (const RewardData* given = std::any_cast<RewardData>(&obj)) data = *given;
    SetPage();
}

void RewardPop::SetPage() {
    if (!data) return;
    joinNum = data->RewdNum;
    shown(MultipelBtn, data->isMultiple);
    shown(closeBtn, data->isMultiple);
    if (wex::Image* img = rewardImg.get()) {
        const std::string picture = !data->sprite.empty() ? data->sprite : pictureOf(data->rewardEunm);
        if (picture.empty())
            XDebug::LogWarning("RewardPop: 奖励没有图片");
        else
            img->setSprite(picture);
        if (data->rewardEunm == RewardEunm::Diamond) multiplePoint = kMultipleVideo;
        img->transform().setLocalScale(data->rewardEunm == RewardEunm::Ticket ? 1.5f : 1.0f);
        img->setNativeSize();
    }
    if (wex::Text* t = rewardNumText.get()) t->setText("+" + std::to_string(joinNum));
}

void RewardPop::Hide() {
    open_ = false;
    UIBase::Hide();
}

void RewardPop::OnMultiple() {
    if (!open_ || !data || !data->isMultiple || multiplePoint.empty()) return;
    AdControl::Instance().ShowRwAd(multiplePoint, [self = wex::Ref<RewardPop>(this), show = show_] {
        RewardPop* pop = self.get();
        if (!pop || !pop->open_ || pop->show_ != show || !pop->data || !pop->data->isMultiple) return;
        // The upper bound is exclusive, so kMaxMultiple + 1 = 5 makes 4 the highest draw.
        pop->Multiply(RandomByWeight::Range(1, kMaxMultiple + 1));
    });
}

void RewardPop::Multiply(int m) {
    if (!data) return;
    RewardData& d = *data;
    // For 50 diamonds and m = 3, RewdNum becomes 150 and 150 is credited; joinNum still holds 50,
    // as SetPage has not run again, so adding it makes the page read +200.
    d.RewdNum *= m;
    // Cleared before the new Show, so that SetPage hides the offer and a repeated callback fails
    // its isMultiple test.
    d.isMultiple = false;
    if (d.rewardEunm == RewardEunm::Diamond) {
        auto& diamonds = popups::engine().DiamondSub;
        diamonds.set(diamonds.value() + d.RewdNum);
    }
    d.RewdNum += joinNum;
    UIManager::Instance().Show<RewardPop>(UIType::PopUp, d);
}
