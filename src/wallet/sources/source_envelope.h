#pragma once
// The two-step envelope every source outside the level's win pays through:
//
//   source_envelope::Step2(reward, "双倍key", [] { ... after the payout ... });
//
// Step2 shows RedTwoPopup with `reward` coins and their share of the next withdraw tier, hides
// the step-1 pop-up's default page, and on its close credits the coins (unless the step-2 pop-up's
// withdraw button already did, GameManager::isCash) at most once, then runs `afterClose`.
#include <functional>
#include <optional>
#include <string>

namespace source_envelope {

// The envelope's share of the next withdraw tier (0 when the tier is unknown).
float ShareOfTier(int reward);

// `share` replaces the share of `reward` (an envelope whose amount was multiplied fills the tier
// as a plain one would).
void Step2(int reward, const std::string& id, std::function<void()> afterClose,
           std::function<void()> beforeCredit = nullptr, std::optional<float> share = std::nullopt);

}  // namespace source_envelope
