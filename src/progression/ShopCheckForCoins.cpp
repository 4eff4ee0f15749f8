// The coin check.
#include "progression/ShopCheckForCoins.hpp"

#include "services/SecurePlayerPrefs.hpp"

namespace holdout {

// Compares the stored coins with costInCoins afresh on each CheckCoins call and invokes one of the
// two event lists.
void ShopCheckForCoins::C_CoinEvents::describe(platform::Fields<C_CoinEvents>& f) {
    f.field("EnoughCoins", &C_CoinEvents::EnoughCoins)
        .field("NotEnoughCoins", &C_CoinEvents::NotEnoughCoins);
}

void ShopCheckForCoins::describe(platform::TypeBuilder<ShopCheckForCoins>& t) {
    t.field("costInCoins", &ShopCheckForCoins::costInCoins)
        .field("events", &ShopCheckForCoins::events);
    t.op("CheckCoins", &ShopCheckForCoins::CheckCoins);
}

void ShopCheckForCoins::CheckCoins() {
    const int coins = SecurePlayerPrefs::GetInt("coins");
    // Holding exactly the cost is enough: at a cost of 50, 50 coins invoke EnoughCoins and 49
    // invoke NotEnoughCoins.
    if (coins >= costInCoins)
        events.EnoughCoins.invoke();
    else
        events.NotEnoughCoins.invoke();
}

} // namespace holdout
