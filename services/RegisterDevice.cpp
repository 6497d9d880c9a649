/*
 * Builds the JSON body of a device registration once, in the constructor, and leaves it in
 * m_DataJson, from where GetJson hands it out.
 */
#include "services/RegisterDevice.h"

#include "engine/json/Writer.h"

namespace brackenkit::gameservices {

RegisterDevice::RegisterDevice(const std::string& deviceID, const std::string& appID,
                               const std::string& appVersion) {
    quillory::engine::json::Writer writer;
    writer.BeginObject();
    writer.PlainKey("app_version");
    writer.String(appVersion);
    writer.PlainKey("app_platform");
    // The platform goes out as a JSON string, not as a number.
    writer.String("0");
    writer.PlainKey("device_udid");
    writer.String(deviceID);
    writer.PlainKey("app_id");
    writer.String(appID);
    writer.EndObject();
    m_DataJson = writer.Take();
}

}  // namespace brackenkit::gameservices
