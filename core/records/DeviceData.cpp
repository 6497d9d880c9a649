/*
 * Changes the orientation setting in memory and saves it; a record already at the current version
 * passes through Init untouched.
 */
#include "core/records/DeviceData.h"

namespace quillory::lindrel {

void DeviceData::Init(OrientationType first) {
    if (m_Version == Version) return;
    m_Orientation = first;
    m_Version = Version;
    Save(false);
}

void DeviceData::SetOrientation(OrientationType orientation) {
    m_Orientation = orientation;
    Save(false);
}

}  // namespace quillory::lindrel
