// The timeline change record that card answers carry in their extra changes: a history event
// and an extra text for its entry. The timeline that applies it is not built yet; this class
// only holds the record, and the event is the history event's asset name until the catalog exists.
#pragma once

#include <string>
#include <vector>

#include "platform/data/FieldCodec.hpp"

namespace holdout {

class Timeline {
public:
    struct C_TimelLineEventChange {
        std::string newHistoryEvent; // asset name of the history event
        std::string additionalHistoryText;

        // The extra text is a translation term; the event's own texts are the catalog's.
        std::vector<std::string> GetTranslatableContent() const { return {additionalHistoryText}; }

        static void describe(platform::Fields<C_TimelLineEventChange>& f) {
            f.field("newHistoryEvent", &C_TimelLineEventChange::newHistoryEvent)
                .field("additionalHistoryText", &C_TimelLineEventChange::additionalHistoryText);
        }
    };
};

} // namespace holdout
