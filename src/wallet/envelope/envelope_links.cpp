/*
 * Keeps one shared table of links, built on first use and emptied again by Reset.
 */
#include "wallet/envelope/envelope_links.h"

EnvelopeLinks& EnvelopeLinks::Get() {
    static EnvelopeLinks links;
    return links;
}

void EnvelopeLinks::Reset() {
    Get() = EnvelopeLinks{};
}
