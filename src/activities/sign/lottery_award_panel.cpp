/*
 * Shows one award, either as the pig or as a prize sprite, with two buttons whose actions the
 * opener supplies. Show clears what an earlier opening left visible, so SetIcon has to be called
 * after it, or the award would be hidden again.
 */
#include "activities/sign/lottery_award_panel.h"

#include <utility>

#include "foundation/ui/ui_extension.h"
#include "platform/scene/game_object.h"

namespace {

wex::Transform* partOf(const wex::Ref<IButton>& b) { return b ? &b->transform() : nullptr; }

}  // namespace

void LotteryAwardPanel::Start() {
    UIBase::Start();
    // The listener reads exit_Click at the moment of the tap, so AddListenToBtn can swap the
    // actions for each opening without stacking listeners; an empty action makes the tap do
    // nothing.
    if (IButton* b = exitBtn.get()) b->onClick().addListener([this] {
            if (exit_Click) exit_Click();
        });
    if (IButton* b = okBtn.get()) b->onClick().addListener([this] {
            if (okClick) okClick();
        });
}

void LotteryAwardPanel::Show() {
    UIExtension::HideCanvasGroup(icon ? &icon->transform() : nullptr);
    UIExtension::HideCanvasGroup(partOf(exitBtn));
    if (pig) pig->gameObject().SetActive(false);
    UIBase::Show();
}

void LotteryAwardPanel::Hide() { UIBase::Hide(); }

void LotteryAwardPanel::AddListenToBtn(Action clickClose, Action clickOk) {
    exit_Click = std::move(clickClose);
    okClick = std::move(clickOk);
}

void LotteryAwardPanel::SetIcon(int index) {
    if (mtype == AawardPanelType::Sign) {
        if (pig) pig->gameObject().SetActive(true);
        return;
    }
    wex::Image* image = icon.get();
    if (!image) return;
    UIExtension::ShowCanvasGroup(&image->transform());
    // The index counts from 1, so index 2 shows maward[1]; an index outside the list keeps the
    // present sprite.
    if (index >= 1 && index <= static_cast<int>(maward.size()))
        image->setSprite(maward[static_cast<std::size_t>(index - 1)]);
    // Rotation and position are written for every index, zero included, so that no tilt or shift
    // remains from the prize shown before.
    const float z = index == 5 ? -135.0f : index == 2 ? 100.0f : 0.0f;
    image->transform().setLocalRotation(z);
    image->transform().setLocalPosition(index == 2 ? wex::Vec3{0, 10.6f, 0} : wex::Vec3{0, 0, 0});
    image->setNativeSize();
}

void LotteryAwardPanel::SetDir(int value) {
    if (wex::Text* t = addValue.get()) t->setText("+" + std::to_string(value));
}
