/*
 * Turns JSON request bodies into typed structs. Each reader builds a Members over the body, pulls
 * its members by name and checks the outcome once at the end. After the first failure the
 * remaining reads return empty defaults and leave the message alone, so the reason given is that
 * of the first problem met in reading order.
 */
#include "server/RequestBodies.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace quillory::lindrel::server {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxText = 256;

// Reads members of one object, remembering the first failure.
class Members {
public:
    // Parsing is told not to throw; malformed text gives a discarded value, which is reported like
    // a body that is an array or a number.
    Members(std::string_view body, std::string* why) : m_Why(why) {
        m_Json = json::parse(body.begin(), body.end(), nullptr, false);
        if (m_Json.is_discarded() || !m_Json.is_object()) Fail("the body is not a JSON object");
    }

    bool Ok() const { return m_Ok; }

    std::string Text(const char* name) {
        const json* member = Find(name);
        if (member == nullptr) return {};
        if (!member->is_string()) return Fail(name, "is not a string"), std::string();
        const std::string& text = member->get_ref<const std::string&>();
        // Counts bytes, not characters: 200 two-byte letters make 400 and are refused.
        if (text.size() > kMaxText) return Fail(name, "is too long"), std::string();
        // The cast matters where char is signed: bytes of 0x80 and above would otherwise be
        // negative and count as control characters.
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return Fail(name, "holds a control character"), std::string();
        return text;
    }

    // Accepts a value from lowest up to the largest int; a number written with a fraction, such as
    // 2.0, is refused as not an integer.
    int Integer(const char* name, long long lowest = std::numeric_limits<int>::min()) {
        const json* member = Find(name);
        if (member == nullptr) return 0;
        if (!member->is_number_integer()) return Fail(name, "is not an integer"), 0;
        long long value = 0;
        // Checked while still unsigned, because a value above the signed 64-bit range would turn
        // negative in the conversion. 3000000000 is refused here, being over 2147483647.
        if (member->is_number_unsigned()) {
            const auto u = member->get<unsigned long long>();
            if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max()))
                return Fail(name, "is out of range"), 0;
            value = static_cast<long long>(u);
        } else {
            value = member->get<long long>();
        }
        if (value < lowest || value > std::numeric_limits<int>::max())
            return Fail(name, "is out of range"), 0;
        return static_cast<int>(value);
    }

    bool Boolean(const char* name) {
        const json* member = Find(name);
        if (member == nullptr) return false;
        if (!member->is_boolean()) return Fail(name, "is not true or false"), false;
        return member->get<bool>();
    }

    void Fail(const char* name, const char* what) { Fail(std::string(name) + " " + what); }

private:
    // Null means either a missing member, which is recorded here, or an earlier failure; callers
    // then return a default.
    const json* Find(const char* name) {
        if (!m_Ok) return nullptr;
        auto it = m_Json.find(name);
        if (it == m_Json.end()) {
            Fail(name, "is missing");
            return nullptr;
        }
        return &*it;
    }

    void Fail(const std::string& why) {
        // Only the first reason is written, and why may be null.
        if (m_Ok && m_Why) *m_Why = why;
        m_Ok = false;
    }

    json m_Json;
    std::string* m_Why;
    bool m_Ok = true;
};

}  // namespace

std::optional<RegisterDeviceBody> ReadRegisterDevice(std::string_view body, std::string* why) {
    Members m(body, why);
    RegisterDeviceBody r;
    r.AppVersion = m.Text("app_version");
    r.AppPlatform = m.Text("app_platform");
    r.DeviceUdid = m.Text("device_udid");
    r.AppID = m.Text("app_id");
    // Ok is tested first because a failed read also leaves the string empty.
    if (m.Ok() && r.AppID.empty()) m.Fail("app_id", "is empty");
    if (m.Ok() && r.DeviceUdid.empty()) m.Fail("device_udid", "is empty");
    if (!m.Ok()) return std::nullopt;
    return r;
}

std::optional<StartSessionBody> ReadStartSession(std::string_view body, std::string* why) {
    Members m(body, why);
    StartSessionBody s;
    s.NetworkStatus = m.Text("network_status");
    s.DeviceModel = m.Text("device_model");
    s.DeviceVendor = m.Text("device_vendor");
    s.ScreenWidth = m.Text("screen_width");
    s.OsVersion = m.Text("os_version");
    s.Locale = m.Text("locale");
    s.ScreenHeight = m.Text("screen_height");
    s.OsName = m.Text("os_name");
    if (!m.Ok()) return std::nullopt;
    return s;
}

std::optional<ScoreBody> ReadScore(std::string_view body, std::string* why) {
    Members m(body, why);
    ScoreBody s;
    // A lowest value of 0 refuses negatives, so -1 is out of range for the deck, the time and the
    // moves, while points may be negative.
    s.DeckID = m.Integer("deck_id", 0);
    s.DeckTypeID = m.Integer("deck_type_id");
    s.Time = m.Integer("time", 0);
    s.Points = m.Integer("points");
    s.NumberSuits = m.Integer("number_suits");
    s.Moves = m.Integer("moves", 0);
    s.Platform = m.Text("platform");
    s.Success = m.Boolean("success");
    s.IsDebug = m.Boolean("is_debug");
    if (m.Ok() && s.DeckTypeID != 1 && s.DeckTypeID != 2) m.Fail("deck_type_id", "is not 1 or 2");
    // 3 is refused although it lies between accepted values.
    if (m.Ok() && s.NumberSuits != 1 && s.NumberSuits != 2 && s.NumberSuits != 4)
        m.Fail("number_suits", "is not 1, 2 or 4");
    if (!m.Ok()) return std::nullopt;
    return s;
}

}  // namespace quillory::lindrel::server
