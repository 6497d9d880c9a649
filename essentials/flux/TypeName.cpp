/*
 * Turns a type_info into a short class name by demangling it, then cutting namespace qualifiers in
 * one left-to-right pass.
 */
#include "essentials/flux/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

namespace brackenkit::essentials::flux {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free; on failure the raw type.name()
    // is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    static constexpr std::string_view kAnonymous = "(anonymous namespace)::";
    // Must go before the scan: its '(' and space would start new segments and leave "(anonymous "
    // in the result.
    for (auto at = full.find(kAnonymous); at != std::string::npos; at = full.find(kAnonymous))
        full.erase(at, kAnonymous.size());
    // Drop every namespace qualifier, including those inside template
    // arguments: "a::b::Box<a::C>" becomes "Box<C>".
    std::string out;
    std::size_t segmentStart = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        char c = full[i];
        if (c == ':' && i + 1 < full.size() && full[i + 1] == ':') {
            // In "a::Box<a::C>" the second "::" cuts out back to "Box<", not to empty.
            out.resize(segmentStart);
            ++i;
            continue;
        }
        out.push_back(c);
        if (c == '<' || c == ',' || c == ' ' || c == '(') segmentStart = out.size();
    }
    return out;
}

}  // namespace brackenkit::essentials::flux
