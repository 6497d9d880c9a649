/*
 * Builds the JSON body of the session request once, in the constructor, and leaves it in the base
 * class's m_DataJson, so later changes to the device description do not reach it.
 */
#include "services/StartSession.h"

#include "engine/json/Writer.h"

namespace brackenkit::gameservices {

StartSession::StartSession(const std::string& locale, const DeviceDescription& device) {
    quillory::engine::json::Writer writer;
    writer.BeginObject();
    writer.PlainKey("network_status");
    writer.String("wifi");
    writer.PlainKey("device_model");
    writer.String(device.Model);
    writer.PlainKey("device_vendor");
    writer.String(device.GraphicsVendor);
    writer.PlainKey("screen_width");
    // The screen sizes go out as JSON strings, not numbers: 1080 is written as "1080".
    writer.String(std::to_string(device.ScreenWidth));
    writer.PlainKey("os_version");
    writer.String(device.OperatingSystem);
    writer.PlainKey("locale");
    writer.String(locale);
    writer.PlainKey("screen_height");
    writer.String(std::to_string(device.ScreenHeight));
    writer.PlainKey("os_name");
    writer.String(device.OperatingSystem);
    writer.EndObject();
    m_DataJson = writer.Take();
}

}  // namespace brackenkit::gameservices
