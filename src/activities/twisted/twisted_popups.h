#pragma once
// The capsule machine's pop-ups, each a PopUp-layer panel shown with UIManager::ShowPopUp<T>("")
// and hidden with UIManager::Hide<T>():
//   AcquireTwistedUI   the prize: its text, the prize's icon, spinning rays and stars; its one
//                      button hides it and grants the prize (the prize is granted only then);
//   UserAddressUI      the delivery-address form of the physical prizes: three fields filled from
//                      the saved address; save keeps what was typed (within the fields' length
//                      limits) on this device only, close keeps nothing;
//   TwistedQaustionUI  the help text, with two buttons that hide it.
#include <functional>
#include <string>

#include "foundation/ui/ui_base.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

class AcquireTwistedUI : public UIBase {
    WEX_COMPONENT(AcquireTwistedUI)
public:
    static constexpr float kRaySeconds = 4.0f;

    wex::Ref<wex::Button> btnGet;
    wex::Ref<wex::Image> imgIcon;
    wex::Ref<wex::Text> txtInfo;
    std::string spriteRed, spriteIPhone, spriteIPad;
    std::function<void()> get;
    wex::Ref<wex::Transform> effet;
    wex::Ref<wex::GameObject> effectStar;

    // Shows the prize `info` with the icon of prize `id` (1 phone, 2 tablet, else red coins) and
    // keeps `onGet` for the button.
    void OnShow(const std::string& info, int id, std::function<void()> onGet);
    // The button's work: hide, put the stars away, grant.
    void OnGet();

protected:
    void Start() override;
};

class UserAddressUI : public UIBase {
    WEX_COMPONENT(UserAddressUI)
public:
    wex::Ref<wex::Button> btnClose, btnSave;
    wex::Ref<wex::InputField> userName, phone, address;

    // Stores the three texts as the delivery address, saves it and hides the form.
    void OnSave();

protected:
    void Start() override;
};

class TwistedQaustionUI : public UIBase {
    WEX_COMPONENT(TwistedQaustionUI)
public:
    wex::Ref<wex::Button> btnClose1, btnClose2;

protected:
    void Start() override;
};
