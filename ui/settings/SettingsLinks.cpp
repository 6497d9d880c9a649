/*
 * Collects facts about the running system, turns them into a mailto link, and joins the addresses
 * of the legal pages. SupportMailLink takes plain text from SupportSubject and SupportBody and
 * encodes each as a whole. The facts arrive as an argument, so the text builders need no system
 * calls, and nothing is kept between calls.
 */
#include "ui/settings/SettingsLinks.h"

#include <sys/utsname.h>
#include <unistd.h>

#include "core/constants/CoreConstants.h"

namespace quillory::lindrel::settings {

SystemFacts ReadSystemFacts() {
    SystemFacts facts;
    utsname name{};
    // When uname fails, these strings stay empty and the mail shows blank values.
    if (uname(&name) == 0) {
        facts.Platform = name.sysname;
        facts.DeviceModel = name.machine;
        facts.DeviceName = name.nodename;
        facts.OperatingSystem = std::string(name.sysname) + " " + name.release;
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 for a value it cannot tell, which leaves MemoryMB at 0. Widening before the
    // product avoids overflow where long has 32 bits: 4194304 pages of 4096 bytes make 16384.
    if (pages > 0 && pageSize > 0)
        facts.MemoryMB = static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
    facts.Graphics = "unknown";
    return facts;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // As a signed char, a byte above 0x7F would give a negative index into kHex. Unsigned, the
        // two bytes of "é" become "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

std::string SupportSubject(const SystemFacts& facts, std::string_view version) {
    return "Lindrel - Platform:" + facts.Platform + " - Version: " + std::string(version);
}

std::string SupportBody(const SystemFacts& facts) {
    return "\n\n\n\nSystem Info: \r\n Device Model: " + facts.DeviceModel +
           "\n Device Name: " + facts.DeviceName + "\n OS: " + facts.OperatingSystem + "\n" +
           " Memory Size: " + std::to_string(facts.MemoryMB) + "\n" +
           " Graphics: " + facts.Graphics + "\n";
}

std::string SupportMailLink(std::string_view address, const SystemFacts& facts,
                            std::string_view version) {
    // The address goes in unencoded, since encoding would turn its "@" into "%40".
    return "mailto:" + std::string(address) +
           "?subject=" + PercentEncode(SupportSubject(facts, version)) +
           "&body=" + PercentEncode(SupportBody(facts));
}

std::string LegalPageUrl(std::string_view servicesAddress, std::string_view language,
                         std::string_view page) {
    std::string host(servicesAddress.empty() ? Constants::DefaultServicesHost : servicesAddress);
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + std::string(Constants::GamePagesPath) + std::string(language) + std::string(page);
}

}  // namespace quillory::lindrel::settings
