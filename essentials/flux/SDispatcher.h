#pragma once

#include "essentials/flux/BaseDispatcher.h"

namespace brackenkit::essentials::flux {

// The application's single dispatcher.
class SDispatcher final : public BaseDispatcher<SDispatcher> {
public:
    SDispatcher() = default;
};

}  // namespace brackenkit::essentials::flux
