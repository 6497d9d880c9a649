#pragma once

#include <string>
#include <typeinfo>

namespace brackenkit::essentials::flux {

// The class name without namespaces or template arguments' namespaces
// ("SDispatcher"), as used in the dispatcher's messages.
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

}  // namespace brackenkit::essentials::flux
