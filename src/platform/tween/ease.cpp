/*
 * Turns linear progress into eased progress and maps eases to and from their names. evaluateEase
 * is the gate: it answers both ends itself and passes only values strictly between 0 and 1 to
 * evaluate, which works in double. The formulas lean on that range, since some slightly miss 0 or
 * 1 at the ends and the circular ones take roots that need it. Both name lookups scan one constant
 * table.
 */
#include "platform/tween/ease.h"

#include <array>
#include <cmath>
#include <utility>

namespace wex {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Sets how far the Back curves swing out: InBack dips to about -0.1 near t = 0.42, and OutBack
// peaks at about 1.1.
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;
// Angular step of the elastic sine. With t scaled by 10, one wave takes 0.3 of the tween; the
// in-out curve scales by 20 and takes 0.225.
constexpr double kElastic = 2 * kPi / 3;
constexpr double kElasticInOut = 2 * kPi / 4.5;

double outBounce(double t) {
    constexpr double n = 7.5625, d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) return t -= 1.5 / d, n * t * t + 0.75;
    if (t < 2.5 / d) return t -= 2.25 / d, n * t * t + 0.9375;
    return t -= 2.625 / d, n * t * t + 0.984375;
}

double inPower(double t, int p) {
    return std::pow(t, p);
}
double outPower(double t, int p) {
    return 1 - std::pow(1 - t, p);
}
double inOutPower(double t, int p) {
    return t < 0.5 ? std::pow(2, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

double evaluate(Ease e, double t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return inPower(t, 2);
        case Ease::OutQuad:
            return outPower(t, 2);
        case Ease::InOutQuad:
            return inOutPower(t, 2);
        case Ease::InCubic:
            return inPower(t, 3);
        case Ease::OutCubic:
            return outPower(t, 3);
        case Ease::InOutCubic:
            return inOutPower(t, 3);
        case Ease::InQuart:
            return inPower(t, 4);
        case Ease::OutQuart:
            return outPower(t, 4);
        case Ease::InOutQuart:
            return inOutPower(t, 4);
        case Ease::InQuint:
            return inPower(t, 5);
        case Ease::OutQuint:
            return outPower(t, 5);
        case Ease::InOutQuint:
            return inOutPower(t, 5);
        case Ease::InExpo:
            // At t = 0 this would give 2^-10, about 0.001; OutExpo misses 1 by as much at t = 1.
            return std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                           : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            double u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5
                       ? (4 * t * t * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                       : ((2 * t - 2) * (2 * t - 2) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * kElastic);
        case Ease::OutElastic:
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * kElastic) + 1;
        case Ease::InOutElastic:
            return t < 0.5
                       ? -(std::pow(2, 20 * t - 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2
                       : (std::pow(2, -20 * t + 10) * std::sin((20 * t - 11.125) * kElasticInOut)) / 2 + 1;
        case Ease::InBounce:
            return 1 - outBounce(1 - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is not an enumerator; it eases linearly.
    return t;
}

// A new ease needs a row here besides its case in evaluate, or easeName reports "Linear" for it
// and parseEase rejects its name.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

// Clamps the input, not the result: Back and Elastic curves can return values below 0 or above 1.
float evaluateEase(Ease ease, float t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    return static_cast<float>(evaluate(ease, t));
}

std::string_view easeName(Ease ease) {
    for (auto& [e, name] : kNames)
        if (e == ease) return name;
    return "Linear";
}

// The match is exact and case-sensitive; out keeps its old value on failure.
bool parseEase(std::string_view name, Ease& out) {
    for (auto& [e, n] : kNames)
        if (n == name) return out = e, true;
    return false;
}

}  // namespace wex
