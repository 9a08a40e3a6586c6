#pragma once
// The cat tasks' side of the envelope pop-ups' links. The cat tasks sit a layer above the wallet,
// so the app installs this beside the other links (header only: it is compiled where the app
// includes it, which links both layers).
#include "activities/cat/cat_manager.h"
#include "wallet/envelope/envelope_links.h"

inline void InstallEnvelopeActivityLinks() {
    auto& links = EnvelopeLinks::Get();
    links.countVideoEnvelope = [] {
        auto& cats = wex::CatManager::Instance();
        cats.catData.now[0] += 1;
        cats.SaveData();
    };
    links.catCanGet = [](bool show) { wex::CatManager::Instance().CanGet(show); };
}
