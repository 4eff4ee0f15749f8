// A price check for the shop: the coins the secure store holds under "coins" against a cost,
// answered by one of two designer event lists. Spending is left to those lists. Builds on
// SecurePlayerPrefs and event lists.
#pragma once

#include "platform/data/FieldCodec.hpp"
#include "platform/data/TypeBuilder.hpp"
#include "platform/event/EventList.hpp"
#include "platform/world/Component.hpp"

namespace holdout {

class ShopCheckForCoins final : public platform::Component {
public:
    struct C_CoinEvents {
        platform::EventList EnoughCoins;
        platform::EventList NotEnoughCoins;
        static void describe(platform::Fields<C_CoinEvents>& f);
    };

    // --- designer fields, in declaration order
    int costInCoins = 0;
    C_CoinEvents events;

    static void describe(platform::TypeBuilder<ShopCheckForCoins>& t);

    // --- bindable operations
    void CheckCoins();
};

} // namespace holdout
