/*
 * Sells one pack of bombs or one in-level prop for a rewarded video. Show copies the caller's
 * BuyData, which then decides the text, the picture, the video placement and the grant. When the
 * video completes, Grant adds to the progress record first, then redraws the screens that show
 * those counts, and opens RewardPop last for an in-level prop.
 */
#include "screens/popups/buy_pop.h"

#include "bridge/ad_control.h"
#include "bridge/game_ad_control.h"
#include "bridge/umeng_dis_mgr.h"
#include "foundation/core/xdebug.h"
#include "foundation/ui/ui_manager.h"
#include "screens/hud/game_panel.h"
#include "screens/popups/join_pop.h"
#include "screens/popups/popup_links.h"
#include "screens/popups/reward_pop.h"

using popups::progress;

namespace {

void shown(const wex::Ref<wex::Button>& b, bool on) {
    if (wex::Button* button = b.get()) button->gameObject().SetActive(on);
}

// The pre-level bomb of a slot and its pack: slot 0 five, slot 1 three, slot 2 one.
int bombPack(BuyType type) {
    switch (type) {
        case BuyType::HorizontalProp: return 5;
        case BuyType::CrossProp: return 3;
        case BuyType::RoundProp: return 1;
        default: return 0;
    }
}

// Null for the in-level props, which have no picture of their own here and use the sprite sent by
// the opener.
const char* bombPicture(BuyType type) {
    switch (type) {
        case BuyType::HorizontalProp: return "Red1";
        case BuyType::CrossProp: return "Red2";
        case BuyType::RoundProp: return "Red3";
        default: return nullptr;
    }
}

// Covers exactly the types that bombPack answers with 0 among those granted here, so a purchase
// leads either to a bomb pack or to a RewardPop, not both.
std::optional<RewardEunm> hudPropReward(BuyType type) {
    switch (type) {
        case BuyType::Step: return RewardEunm::Step;
        case BuyType::Meteor: return RewardEunm::Metor;
        case BuyType::Refresh: return RewardEunm::Refresh;
        default: return std::nullopt;
    }
}

}  // namespace

const char* BuyPop::packText(BuyType type) {
    switch (type) {
        case BuyType::HorizontalProp: return "x5";
        case BuyType::CrossProp: return "x3";
        case BuyType::RoundProp: return "x1";
        default: return "x1";
    }
}

void BuyPop::Start() {
    UIBase::Start();
    wex::Ref<BuyPop> self(this);
    if (wex::Button* b = closeBtn.get()) b->onClick().addListener([self] {
            if (self) popups::hidePanel(*self.get());
        });
    if (wex::Button* b = adBtn.get()) b->onClick().addListener([self] {
            if (self) self->OnVideo();
        });
}

// Without BuyData there is nothing to sell, so this overload logs an error and leaves the pop-up
// closed.
void BuyPop::Show() {
    XDebug::LogError("BuyPop 需要 BuyData 才能打开");
}

void BuyPop::Show(const std::any& obj) {
    const BuyData* given = std::any_cast<BuyData>(&obj);
    if (!given) {
        Show();
        return;
    }
    UIBase::Show();
    // Replies are matched by this number as well as by the open flag, since a closed and reopened
    // pop-up would pass the open check alone.
    ++offer_;
    open_ = true;
    if (wex::Text* t = diamondText.get()) t->setText(std::to_string(progress().Diamond));
    shown(DiamondbuyBtn, false);
    shown(adBtn, false);
    // A copy is kept because the video reply arrives long after this call, when the caller's
    // argument may no longer exist.
    data = *given;
    if (data->buyWay == BuyWay::Video) {
        shown(adBtn, true);
        if (wex::Button* add = addDiamond.get())
            if (wex::Transform* group = add->transform().parent()) group->gameObject().SetActive(false);
    }
    // The name changes only for bombs. A CrossProp without a sprite of its own sets "Red2" and so
    // loads "PropSprite/Red2" below.
    if (const char* picture = bombPicture(data->buyType)) imgName = picture;
    if (wex::Text* t = buyText.get()) t->setText(packText(data->buyType));
    if (wex::Image* img = buyImg.get()) {
        img->setSprite(!data->sprite.empty() ? data->sprite : "PropSprite/" + imgName);
        // Has to follow setSprite, because the native size is that of the sprite now set.
        img->setNativeSize();
    }
    GameADControl::Instance().ShowMsg(true, kFeedAd);
}

void BuyPop::Hide() {
    open_ = false;
    GameADControl::Instance().ShowMsg(false, kFeedAd);
    UIBase::Hide();
}

void BuyPop::OnVideo() {
    if (!open_ || !data) return;
    // The placement name comes from the opener's data, so each kind of purchase can ask for its
    // own video.
    AdControl::Instance().ShowRwAd(data->video, [self = wex::Ref<BuyPop>(this), offer = offer_] {
        BuyPop* pop = self.get();
        if (!pop || !pop->open_ || pop->offer_ != offer) return;
        pop->Grant();
    });
}

void BuyPop::Grant() {
    if (!open_ || !data) return;
    // Grant checks and clears the flag itself, so calling it twice for one offer adds only one
    // pack.
    open_ = false;
    const BuyType type = data->buyType;
    UmengDisMgr::Instance().CountOnNumber("zs_buy");
    wex::GameData& d = progress();
    // The type doubles as the slot index, so the bomb values of BuyType must match the order of
    // BombProp. The pack test runs first and keeps other types from being used as an index. A
    // HorizontalProp purchase with 2 bombs in the slot leaves 7.
    if (const int pack = bombPack(type); pack > 0) d.BombProp[static_cast<std::size_t>(type)] += pack;
    if (type == BuyType::Step) d.addStepN += 1;
    if (type == BuyType::Meteor) d.addBombN += 1;
    if (type == BuyType::Refresh) d.addRefreshN += 1;
    UIManager& ui = UIManager::Instance();
    // The redraws come after the counters have changed, or they would show the old numbers. The
    // HUD is skipped when no GamePanel exists, as when buying before a level.
    if (GamePanel* hud = ui.GetBase<GamePanel>()) hud->RefreshBottomUI();
    popups::hidePanel(*this);
    ui.Refresh<JoinPop>();
    if (const auto kind = hudPropReward(type)) ui.Show<RewardPop>(UIType::PopUp, RewardData(*kind, 1, false));
}
