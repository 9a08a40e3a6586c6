/*
 * Runs three pop-ups of the capsule machine: the prize, the address form and the help text. The
 * prize panel works in two steps: OnShow fills it and stores the grant callback, and the button's
 * OnGet hides it and spends that callback. The address form reads its fields from the shared
 * TwistedData when it starts and writes them back on save. Button handlers that need their panel
 * hold a Ref and test it, so a press after the panel is gone does nothing.
 */
#include "activities/twisted/twisted_popups.h"

#include "activities/twisted/twisted_data.h"
#include "activities/ui_input_fields.h"
#include "foundation/ui/ui_manager.h"
#include "platform/tween/tweens.h"

// --- the prize ---

void AcquireTwistedUI::Start() {
    wex::Ref<AcquireTwistedUI> self(this);
    if (auto* b = btnGet.get()) b->onClick().addListener([self] {
            if (AcquireTwistedUI* p = self.get()) p->OnGet();
        });
    if (wex::Transform* rays = effet.get())
        wex::tween::localRotate(*rays, 359, kRaySeconds)
            .setRelative()
            .setEase(wex::Ease::Linear)
            .setLoops(-1, wex::LoopType::Restart);
}

void AcquireTwistedUI::OnShow(const std::string& info, int id, std::function<void()> onGet) {
    if (auto* t = txtInfo.get()) t->setText(info);
    get = std::move(onGet);
    // The ids are the values of TwistedData::Prize, so red coins (3) and cash (4) both get the red
    // sprite.
    if (auto* icon = imgIcon.get()) icon->setSprite(id == 1 ? spriteIPhone : id == 2 ? spriteIPad : spriteRed);
    if (auto* stars = effectStar.get()) stars->SetActive(true);
}

void AcquireTwistedUI::OnGet() {
    UIManager::Instance().Hide<AcquireTwistedUI>();
    if (auto* stars = effectStar.get()) stars->SetActive(false);
    // Taken out first: a prize is granted once, however often the button is pressed.
    std::function<void()> grant = std::move(get);
    // A moved-from std::function may still hold something, so it is cleared explicitly; a second
    // press then finds null and grants nothing.
    get = nullptr;
    if (grant) grant();
}

// --- the address form ---

void UserAddressUI::Start() {
    for (wex::InputField* f : {userName.get(), phone.get(), address.get()}) wex::activities::bindInputField(f);
    if (auto* b = btnClose.get()) b->onClick().addListener([] { UIManager::Instance().Hide<UserAddressUI>(); });
    wex::Ref<UserAddressUI> self(this);
    if (auto* b = btnSave.get()) b->onClick().addListener([self] {
            if (UserAddressUI* p = self.get()) p->OnSave();
        });
    // With no saved address the fields are left as they are.
    if (const auto& saved = TwistedData::Instance().data.address) {
        if (auto* f = userName.get()) f->setTextWithoutNotify(saved->name);
        if (auto* f = phone.get()) f->setTextWithoutNotify(saved->phoneNum);
        if (auto* f = address.get()) f->setTextWithoutNotify(saved->address);
    }
}

void UserAddressUI::OnSave() {
    wex::InputField *n = userName.get(), *p = phone.get(), *a = address.get();
    if (!n || !p || !a) return;
    // Data only: the texts are kept as typed (within their limits), never logged or sent.
    auto& twisted = TwistedData::Instance();
    // The constructor cuts each text to its limit, so a 25-character name is stored as its first
    // 20 characters.
    twisted.data.address = ConsigneeAddress(n->text(), p->text(), a->text());
    twisted.SaveData();
    UIManager::Instance().Hide<UserAddressUI>();
}

// --- the help ---

void TwistedQaustionUI::Start() {
    for (wex::Button* b : {btnClose1.get(), btnClose2.get()})
        if (b) b->onClick().addListener([] { UIManager::Instance().Hide<TwistedQaustionUI>(); });
}
