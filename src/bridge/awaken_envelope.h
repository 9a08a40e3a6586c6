#pragma once
// The envelope the host grants when the player comes back to the game ("AdCompleteGameAwake"):
// step one (`OpenRedPopup3`) plays "game_awaken_video" on its open button; opening it shows step
// two (`RedTwoPopup`) with the amount of one envelope, which its close credits to the wallet
// unless the pop-up's own withdraw button already did. The pop-ups and the wallet are reached
// through BridgeLinks.
class AwakenEnvelope {
public:
    static constexpr const char* kVideoId = "game_awaken_video";
    static constexpr const char* kDoubleKey = "双倍key";

    static void Open();
};
