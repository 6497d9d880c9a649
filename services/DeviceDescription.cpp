/*
 * Describes the machine from uname and one firmware file; a failed uname leaves the system text
 * empty, while a missing model name gets a fallback.
 */
#include "services/DeviceDescription.h"

#include <sys/utsname.h>

#include <fstream>

namespace brackenkit::gameservices {

namespace {

std::string FirstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) return {};
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

DeviceDescription DescribeThisMachine() {
    DeviceDescription device;
    utsname names{};
    if (uname(&names) == 0)
        device.OperatingSystem =
            std::string(names.sysname) + " " + names.release + " " + names.machine;
    device.Model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (device.Model.empty()) device.Model = "Desktop";
    return device;
}

}  // namespace brackenkit::gameservices
