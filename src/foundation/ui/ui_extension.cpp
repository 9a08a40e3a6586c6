/*
 * Helpers for scene objects and for abbreviating long numbers. The show and hide overloads lead to
 * one setter that changes alpha and both input flags together. Pointer overloads accept null, and
 * the getters that return a reference add the component when it is absent. SetText passes its
 * number through Numdispose, which works on the digits that readDecimal extracts.
 */
#include "foundation/ui/ui_extension.h"

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstdio>

#include <fmt/format.h>

#include "foundation/core/xdebug.h"
#include "platform/ui/layout_group.h"

namespace {

void setGroup(wex::CanvasGroup& cg, float alpha, bool on) {
    cg.setAlpha(alpha);
    cg.setInteractable(on);
    cg.setBlocksRaycasts(on);
}

// A number text read exactly, as a decimal: sign, whole digits and fraction digits, with any
// exponent applied and leading and trailing zeros dropped. Reading it through a double would
// lose digits beyond the 16th (twenty 9s would read as 1 followed by twenty zeros).
struct DecimalText {
    // Stays false for zero, so "-0.00" does not keep its sign.
    bool negative = false;
    std::string whole;     // at least "0"
    std::string fraction;  // no trailing zeros
};

// Exponents beyond this give texts longer than any unit letter can abbreviate.
constexpr long kMaxExponent = 1000;

// Accepts a sign, digits with at most one point, and an exponent; anything else, spaces included,
// gives nullopt. `point` counts the digits before the decimal point, and the exponent just shifts
// it: "-12.50e1" gives digits "1250" and point 2, then 3, so whole is "125", the fraction "0" is
// trimmed away and the result is -125.
std::optional<DecimalText> readDecimal(std::string_view num) {
    std::size_t i = 0;
    bool negative = false;
    if (i < num.size() && (num[i] == '+' || num[i] == '-')) negative = num[i++] == '-';
    std::string digits;
    long point = -1;
    for (; i < num.size(); ++i) {
        char c = num[i];
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == '.' && point < 0) {
            point = static_cast<long>(digits.size());
        } else {
            break;
        }
    }
    // Rejects "" and "." but lets ".5" through, whose empty whole part becomes "0" below.
    if (digits.empty()) return std::nullopt;
    if (point < 0) point = static_cast<long>(digits.size());
    if (i < num.size() && (num[i] == 'e' || num[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < num.size() && (num[i] == '+' || num[i] == '-')) expNegative = num[i++] == '-';
        long exponent = 0;
        std::size_t expStart = i;
        for (; i < num.size() && num[i] >= '0' && num[i] <= '9'; ++i) {
            exponent = exponent * 10 + (num[i] - '0');
            // Tested after each digit, so a long exponent is refused before it can overflow.
            if (exponent > kMaxExponent) return std::nullopt;
        }
        if (i == expStart) return std::nullopt;
        point += expNegative ? -exponent : exponent;
    }
    if (i != num.size()) return std::nullopt;
    // Zeros fill the gap when the point falls outside the digits. "5e-3" has point -2, becomes
    // "005" with point 0 and reads as 0.005; "12e3" has point 5 and becomes "12000".
    if (point < 0) digits.insert(0, static_cast<std::size_t>(-point), '0'), point = 0;
    if (point > static_cast<long>(digits.size())) digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    DecimalText d;
    d.whole = digits.substr(0, static_cast<std::size_t>(point));
    d.fraction = digits.substr(static_cast<std::size_t>(point));
    // With nothing but zeros the search returns npos, which min turns into the full length, so the
    // text is emptied and then set to "0".
    d.whole.erase(0, std::min(d.whole.find_first_not_of('0'), d.whole.size()));
    if (d.whole.empty()) d.whole = "0";
    // For an all-zero fraction npos + 1 wraps to 0 and the whole fraction is erased.
    d.fraction.erase(d.fraction.find_last_not_of('0') + 1);
    d.negative = negative && !(d.whole == "0" && d.fraction.empty());
    return d;
}

}  // namespace

// Built on first use and shared by all callers. The 20 is a starting capacity, not a limit.
std::vector<wex::Ref<wex::Button>>& UIExtension::mList() {
    static std::vector<wex::Ref<wex::Button>> list = [] {
        std::vector<wex::Ref<wex::Button>> l;
        l.reserve(20);
        return l;
    }();
    return list;
}

void UIExtension::ShowCanvasGroup(wex::Transform* tra) {
    if (tra) ShowCanvasGroup(GetCanvasGroup(*tra));
}
void UIExtension::ShowCanvasGroup(wex::GameObject* obj) {
    if (obj) ShowCanvasGroup(&obj->transform());
}
void UIExtension::ShowCanvasGroup(wex::CanvasGroup& cg) {
    setGroup(cg, 1, true);
}
// With blocksRaycasts false the object is visible but takes no input: both flags go off, not just
// the raycast one.
void UIExtension::ShowCanvasGroup(wex::Transform* mtrans, bool blocksRaycasts) {
    if (!mtrans) return;
    wex::CanvasGroup& cg = GetCanvasGroup(*mtrans);
    if (blocksRaycasts) return ShowCanvasGroup(cg);
    cg.setAlpha(1);
    cg.setBlocksRaycasts(false);
    cg.setInteractable(false);
}
void UIExtension::HideCanvasGroup(wex::Transform* tra) {
    if (tra) HideCanvasGroup(GetCanvasGroup(*tra));
}
void UIExtension::HideCanvasGroup(wex::GameObject* obj) {
    if (obj) HideCanvasGroup(&obj->transform());
}
void UIExtension::HideCanvasGroup(wex::CanvasGroup& cg) {
    setGroup(cg, 0, false);
}
wex::CanvasGroup& UIExtension::GetCanvasGroup(wex::Transform& mTrans) {
    return mTrans.gameObject().GetOrAddComponent<wex::CanvasGroup>();
}
// A group in the middle of a fade counts as shown.
bool UIExtension::IsShowCanvasGroup(const wex::CanvasGroup& cg) {
    return cg.alpha() > 0;
}
// Unlike the show and hide calls, this does not add a missing group; it logs an error and answers
// false, also for null.
bool UIExtension::IsShowCanvasGroup(wex::Transform* tra) {
    auto* cg = tra ? tra->gameObject().GetComponent<wex::CanvasGroup>() : nullptr;
    if (!cg) {
        XDebug::LogError("该对象没有该物体");
        return false;
    }
    return IsShowCanvasGroup(*cg);
}
bool UIExtension::IsShowCanvasGroup(wex::GameObject* obj) {
    return IsShowCanvasGroup(obj ? &obj->transform() : nullptr);
}

wex::Text* UIExtension::GetText(wex::Transform* trans) {
    return trans ? trans->gameObject().GetComponent<wex::Text>() : nullptr;
}
wex::Button& UIExtension::GetButton(wex::Transform& tra) {
    return tra.gameObject().GetOrAddComponent<wex::Button>();
}
wex::Button& UIExtension::GetButton(wex::GameObject& obj) {
    return obj.GetOrAddComponent<wex::Button>();
}
wex::Image& UIExtension::GetImage(wex::Transform& trans) {
    return trans.gameObject().GetOrAddComponent<wex::Image>();
}
void UIExtension::SetImage(wex::Image& mImage, const std::string& sprite) {
    // The sprite goes in first because the native size is taken from it.
    mImage.setSprite(sprite);
    mImage.setNativeSize();
}
void UIExtension::SetTransfromImage(wex::Transform& trans, const std::string& sprite) {
    SetImage(GetImage(trans), sprite);
}
wex::Text* UIExtension::GetChiText(wex::Transform& trans) {
    return trans.gameObject().GetComponentInChildren<wex::Text>(false);
}
std::vector<wex::Text*> UIExtension::GetChisText(wex::Transform& trans) {
    return trans.gameObject().GetComponentsInChildren<wex::Text>(false);
}

// Registers a button once: expired handles are swept out, and a button already in the list returns
// early, so repeated calls do not pile up listeners.
void UIExtension::AddListen(wex::Button& btn) {
    auto& list = mList();
    std::erase_if(list, [](const wex::Ref<wex::Button>& r) { return !r; });
    for (auto& r : list)
        if (r.get() == &btn) return;
    list.emplace_back(&btn);
    btn.onClick().addListener([] {});
}
void UIExtension::InsButton(wex::Button& mBtn, bool b) {
    mBtn.setInteractable(b);
}
void UIExtension::CheckButton(wex::Button& mBtn) {
    if (auto* img = mBtn.GetComponent<wex::Image>()) img->setRaycastTarget(true);
    if (auto* txt = mBtn.GetComponent<wex::Text>()) txt->setRaycastTarget(true);
}
// Disables the Button component itself, whereas BanAllClick works through the object's opacity
// group, adding one if needed, and leaves its alpha and raycast blocking alone.
void UIExtension::BanButton(wex::Transform* trans) {
    if (auto* b = trans ? trans->gameObject().GetComponent<wex::Button>() : nullptr) b->setEnabled(false);
}
void UIExtension::ActiveButton(wex::Transform* trans) {
    if (auto* b = trans ? trans->gameObject().GetComponent<wex::Button>() : nullptr) b->setEnabled(true);
}
void UIExtension::BanAllClick(wex::Transform* trans) {
    if (trans) GetCanvasGroup(*trans).setInteractable(false);
}
void UIExtension::ActiveAllClick(wex::Transform* trans) {
    if (trans) GetCanvasGroup(*trans).setInteractable(true);
}
void UIExtension::SettingLast(wex::Transform* tra) {
    if (tra) tra->setAsLastSibling();
}
void UIExtension::Refresh_HorizontalLayoutGroup(wex::Transform* mtrans) {
    auto* g = mtrans ? mtrans->gameObject().GetComponent<wex::HorizontalLayoutGroup>() : nullptr;
    if (!g) return;
    g->setEnabled(false);
    g->setEnabled(true);
    // Lays out within this call, so callers can read the new positions straight away.
    g->layoutNow();
}
// A Text on the object takes precedence; otherwise the colour goes to its Image, which is added if
// absent.
void UIExtension::SettingColor(wex::Transform& trans, float color_r, float color_g, float color_b, float color_a) {
    wex::Color c{color_r, color_g, color_b, color_a};
    if (auto* t = trans.gameObject().GetComponent<wex::Text>())
        t->setColor(c);
    else
        GetImage(trans).setColor(c);
}
void UIExtension::SettingColor_A(wex::Transform& trans, float aValue) {
    wex::Graphic* g = trans.gameObject().GetComponent<wex::Text>();
    if (!g) g = &GetImage(trans);
    // Starts from the current colour so that red, green and blue survive the alpha change.
    wex::Color c = g->color();
    c.a = aValue;
    g->setColor(c);
}
void UIExtension::SetDefalut(wex::Transform& mtrnas) {
    mtrnas.setLocalPosition(wex::Vec3{});
    mtrnas.setLocalRotation(0);
    mtrnas.setLocalScale(1.0f);
}
// Large values are formatted with an exponent, such as "1e+16", which readDecimal expands to whole
// digits before they are abbreviated.
void UIExtension::SetText(wex::Text& text, double var, std::string_view s) {
    text.setText(std::string(s) + Numdispose(fmt::format("{}", var)));
}

std::string UIExtension::Numdispose(std::string_view num) {
    auto parsed = readDecimal(num);
    // Text that is not a number comes back unchanged.
    if (!parsed) return std::string(num);
    // The sign is set aside so that "-1234" abbreviates like "1234"; a "+" is dropped.
    std::string sign = parsed->negative ? "-" : "";
    const std::string& t = parsed->whole;
    // A number with a fraction is shown as it is: the abbreviation counts whole digits.
    if (!parsed->fraction.empty()) return sign + t + "." + parsed->fraction;
    std::size_t n = t.size();
    // Must precede the subtraction below, which would wrap around for fewer than four digits.
    if (n < 4) return sign + t;
    // Each further group of three digits moves one symbol on, leaving one to three digits in the
    // head. "1234567" has n = 7, so b = 1, headLen = 1, and the result is "1.23" plus symbol[1].
    std::size_t b = (n - 4) / 3;
    // Numbers too long for the symbol table are written out in full.
    if (b >= symbol.size()) return sign + t;
    std::size_t headLen = n - 3 * b - 3;
    std::string head = t.substr(0, headLen);
    // The two digits are cut, not rounded: "1999" gives "1.99" plus symbol[0]. "1009" has "00"
    // here and takes the endStr form, with the 9 dropped.
    std::string next2 = t.substr(headLen, 2);
    if (next2 == "00") return sign + head + std::string(endStr) + std::string(symbol[b]);
    return sign + head + "." + next2 + std::string(symbol[b]);
}
