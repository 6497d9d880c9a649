#pragma once

#include "essentials/scene/SceneSingleton.h"

namespace quillory::lindrel {

// Takes the local-notification manager's place in start-up until the reminder is built: Init
// only marks it ready; nothing is ever scheduled or cancelled.
class LocalNotificationStandIn final
    : public brackenkit::essentials::SceneSingleton<LocalNotificationStandIn> {
public:
    void Init() { m_Initialized = true; }
    bool Initialized() const { return m_Initialized; }

private:
    bool m_Initialized = false;
};

}  // namespace quillory::lindrel
