#pragma once

#include <string_view>

namespace brackenkit::essentials {

// Names the built-in template from which SceneSingleton<T>::Instance() builds
// the component when none exists. A class carries it as
//     static constexpr TemplateAttribute Template{"UIManager"};
// and the template itself is registered under that name with the engine
// (Engine::RegisterTemplate), the registry of built-in templates.
struct TemplateAttribute {
    std::string_view Name;
};

template <class T>
concept CarriesTemplate = requires {
    { T::Template } -> std::convertible_to<const TemplateAttribute&>;
};

}  // namespace brackenkit::essentials
