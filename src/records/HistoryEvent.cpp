// History event asset fields.
#include "records/HistoryEvent.hpp"

#include "platform/data/FieldCodec.hpp"

namespace holdout {

// Ties the designer fields to their data names; the key is absent because key() returns the
// asset's name.
void HistoryEvent::describe(platform::Fields<HistoryEvent>& f) {
    f.field("title", &HistoryEvent::title)
        .field("description", &HistoryEvent::description)
        .field("image", &HistoryEvent::image);
}

} // namespace holdout
