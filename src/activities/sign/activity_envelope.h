#pragma once
// A red envelope paid by an activity (a sign-in day, an online gift): the amount of one envelope
// from the wallet, shown in the step-2 pop-up with its share of the next withdraw tier and the
// pig coins on. Closing the pop-up credits the amount, unless its withdraw button already did
// (GameManager.isCash); the pop-up closes each opening once, so the amount is credited once.
namespace activities {

void PayActivityEnvelope();

}  // namespace activities
