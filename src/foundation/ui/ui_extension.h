#pragma once
// UIExtension: small UI helpers the screens, the toast and the widgets share: showing and hiding
// any part of a panel through its opacity group (added when missing), getting or adding the
// common components, clicks, colours, images, and abbreviating large numbers for display.
// Every helper that takes an object skips a missing one.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class UIExtension {
public:
    // Unit letters for Numdispose: thousands, millions, ... each step a factor of 1000.
    static constexpr std::array<std::string_view, 22> symbol = {
        "K", "M", "G", "T", "P", "E", "Z", "Y", "B", "N", "D",
        "KK", "KM", "KG", "KT", "KP", "KE", "KZ", "KY", "KB", "KN", "KD"};
    static constexpr char char_0 = '0';
    static constexpr std::string_view endStr = ".00";
    static constexpr std::string_view StrType = "0.00";

    // ---- opacity groups
    static void ShowCanvasGroup(wex::Transform* tra);
    static void ShowCanvasGroup(wex::GameObject* obj);
    static void ShowCanvasGroup(wex::CanvasGroup& cg);
    // With blocksRaycasts false: alpha 1 but neither input-blocking nor interactable.
    static void ShowCanvasGroup(wex::Transform* mtrans, bool blocksRaycasts);
    static void HideCanvasGroup(wex::Transform* tra);
    static void HideCanvasGroup(wex::GameObject* obj);
    static void HideCanvasGroup(wex::CanvasGroup& cg);
    static wex::CanvasGroup& GetCanvasGroup(wex::Transform& mTrans);
    static bool IsShowCanvasGroup(const wex::CanvasGroup& cg);
    // False, with an error line, for an object that has no opacity group.
    static bool IsShowCanvasGroup(wex::Transform* tra);
    static bool IsShowCanvasGroup(wex::GameObject* obj);

    // ---- components
    static wex::Text* GetText(wex::Transform* trans);
    static wex::Button& GetButton(wex::Transform& tra);
    static wex::Button& GetButton(wex::GameObject& obj);
    static wex::Image& GetImage(wex::Transform& trans);
    // Sets the sprite and resizes the image to the sprite's native size.
    static void SetImage(wex::Image& mImage, const std::string& sprite);
    static void SetTransfromImage(wex::Transform& trans, const std::string& sprite);
    // The first text on the object or its active descendants, or null; and all of them.
    static wex::Text* GetChiText(wex::Transform& trans);
    static std::vector<wex::Text*> GetChisText(wex::Transform& trans);

    // ---- clicks, order and colour
    // Wires a button once: it gets a listener that does nothing (kept for buttons that must
    // report clicks without an action); later calls for the same button do nothing.
    static void AddListen(wex::Button& btn);
    static void InsButton(wex::Button& mBtn, bool b);
    static void CheckButton(wex::Button& mBtn);
    static void BanButton(wex::Transform* trans);
    static void ActiveButton(wex::Transform* trans);
    static void BanAllClick(wex::Transform* trans);
    static void ActiveAllClick(wex::Transform* trans);
    static void SettingLast(wex::Transform* tra);
    static void Refresh_HorizontalLayoutGroup(wex::Transform* mtrans);
    // Colours the object's text, or its image (added when missing) when it has no text.
    static void SettingColor(wex::Transform& trans, float color_r, float color_g, float color_b, float color_a);
    static void SettingColor_A(wex::Transform& trans, float aValue);
    static void SetDefalut(wex::Transform& mtrnas);
    static void SetText(wex::Text& text, double var, std::string_view s);

    // Abbreviates a whole number: 1234 -> "1.23K", 1234567 -> "1.23M", 999 -> "999"; digits are
    // cut, not rounded, and a minus stays in front ("+" is dropped). The text is read exactly, so
    // long numbers keep their digits; one with a fraction and text that is not a number come back
    // as they are (the fraction without trailing zeros).
    static std::string Numdispose(std::string_view num);

    // Buttons AddListen has wired (held as handles, so destroyed ones drop out).
    static std::vector<wex::Ref<wex::Button>>& mList();
};
