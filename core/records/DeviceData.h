#pragma once

#include <cstdint>
#include <tuple>
#include <type_traits>

#include "engine/json/Record.h"
#include "essentials/persistence/PersistentDataHelper.h"

namespace quillory::lindrel {

enum class OrientationType : std::int32_t { Auto = 0, Landscape = 1, Portrait = 2 };

// The device's orientation setting.
class DeviceData : public brackenkit::essentials::PersistentDataHelper<DeviceData> {
public:
    static constexpr std::int32_t Version = 3;

    // A record of another version starts over with `first` (and saves): Portrait on a phone,
    // Auto where the screen may follow the device's own orientation (a desktop window). One of
    // the current version keeps the player's setting.
    void Init(OrientationType first = OrientationType::Portrait);

    OrientationType Orientation() const { return m_Orientation; }
    std::int32_t StoredVersion() const { return m_Version; }
    void SetOrientation(OrientationType orientation);

    // After reading: an unknown orientation makes the record unusable.
    brackenkit::essentials::LoadCheck CheckLoaded() {
        const auto orientation = static_cast<int>(m_Orientation);
        if (orientation < 0 || orientation > 2)
            return brackenkit::essentials::LoadCheck::Unusable("_Orientation is not 0-2");
        return brackenkit::essentials::LoadCheck::Whole();
    }

    friend constexpr auto RecordFields(std::type_identity<DeviceData>) {
        namespace json = engine::json;
        return std::tuple{json::Field{"_Orientation", &DeviceData::m_Orientation},
                          json::Field{"_Version", &DeviceData::m_Version}};
    }

private:
    OrientationType m_Orientation = OrientationType::Auto;
    std::int32_t m_Version = 0;
};

}  // namespace quillory::lindrel
