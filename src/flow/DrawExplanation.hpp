// Why each card of a deck is or is not a candidate of the next draw: the group conditions, the
// draw limits, the redraw blocks, the weights and each condition with the value it reads now.
// Which cards are candidates comes from the draw's own candidate search (CardStack::
// gatherCandidates); the rest is read from the same deck index, for the reader.
#pragma once

#include <string>

#include "platform/data/Json.hpp"

namespace holdout {

class CardStack;

class DrawExplanation {
public:
    // The explanation as one JSON object: "next" (what the draw would take: followUp,
    // highPriority, random or fallback), "followUp", "fallBack", and "cards", one entry a
    // card of the deck in deck order.
    static platform::Json of(const CardStack& stack);
    // The same for a reader: a summary line, then one line a card.
    static std::string text(const platform::Json& explanation);
};

} // namespace holdout
