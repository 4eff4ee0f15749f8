// Saved records: plain designer records written as compact JSON with their declared field names
// in declared order, and read back into an existing object ("overwrite" loading: fields absent
// from the text keep their values). Text that does not parse is reported and changes nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/data/FieldCodec.hpp"
#include "platform/data/Json.hpp"
#include "platform/data/LoadContext.hpp"

namespace holdout::platform {

class Record {
public:
    template <class T> static std::string toJson(const T& record) {
        return compactJson(FieldCodec<T>::write(record));
    }

    // Overwrites the fields present in `text`; false with `error` set when the text is not JSON
    // or does not fit the record (the fields that did fit are kept, nothing else changes).
    template <class T> static bool fromJson(T& record, std::string_view text, std::string* error = nullptr) {
        std::string parseError;
        auto json = parseJson(text, &parseError);
        if (!json) {
            if (error) *error = "record does not parse: " + parseError;
            return false;
        }
        if (!json->is_object()) {
            if (error) *error = "record is not a JSON object";
            return false;
        }
        LoadContext ctx("record");
        ctx.setLogging(false);
        ctx.setToleratesUnknownFields(true);
        FieldCodec<T>::read(record, *json, ctx);
        if (ctx.errorCount() > 0) {
            if (error) *error = ctx.messages().front();
            return false;
        }
        return true;
    }
};

} // namespace holdout::platform
