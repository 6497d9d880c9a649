#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "essentials/flux/IFluxEvent.h"

namespace quillory::lindrel::app {

// Builds store events from their type name and a JSON object of payload fields named as the
// event's fields ("SuitType", "Date", ...). Enumerations are numbers; dates are "YYYY-MM-DD".
class EventRegistry {
public:
    // The largest payload text taken.
    static constexpr std::size_t MaxPayloadBytes = 64 * 1024;

    // The registry of every event the store handles.
    static const EventRegistry& Store();

    // The event, or null with `error` set (unknown name, text that is not a JSON object or is
    // larger or deeper than any payload, a field missing, of the wrong kind or out of range: a
    // whole number past its field's range, a date that does not exist, a goal that fails its
    // checks).
    std::unique_ptr<brackenkit::essentials::flux::IFluxEvent> Make(std::string_view name,
                                                                   std::string_view payload,
                                                                   std::string* error) const;
    std::vector<std::string> Names() const;

private:
    struct Fields;
    using Parser =
        std::function<std::unique_ptr<brackenkit::essentials::flux::IFluxEvent>(const Fields&)>;
    std::map<std::string, Parser, std::less<>> m_Parsers;
};

}  // namespace quillory::lindrel::app
