/*
 * Builds the text of the std::logic_error that BaseDispatcher and BaseStore throw when a second
 * instance is constructed.
 */
#include "essentials/flux/FluxErrors.h"

namespace brackenkit::essentials::flux {

std::string SingletonExistsError(std::string_view typeName) {
    std::string name(typeName);
    return "An instance of " + name + " already exists at " + name +
           ".instance. That's what \"Singleton\" means. You can't create another.";
}

}  // namespace brackenkit::essentials::flux
