// Code-level notifications: subscribing and unsubscribing during a delivery never breaks it.
#include <gtest/gtest.h>

#include "platform/event/Notifier.hpp"

using holdout::platform::Notifier;

TEST(Notifications, ChangesDuringDeliveryAffectOnlyLaterDeliveries) {
    Notifier<int> n;
    std::vector<std::string> heard;
    int second = 0;
    n.subscribe([&](int v) {
        heard.push_back("a" + std::to_string(v));
        n.unsubscribe(second);                                             // removed before its turn
        n.subscribe([&](int w) { heard.push_back("c" + std::to_string(w)); }); // joins next time
    });
    second = n.subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
    n.notify(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1"}));
    heard.clear();
    n.notify(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a2", "c2"}));
}
