/*
 * Keeps each reported record in memory and, while file logging is on, also appends it to a log
 * file as one JSON line. Append is the single way in: it formats and writes the line first, then
 * stores the record. The queries scan the stored records afresh on each call, with no index or
 * cache, so they reflect what was appended since the last Clear and never read the file. Those
 * that return pointers point into the record vector itself, so a later Append or Clear can leave
 * them dangling.
 */
#include "core/analytics/AnalyticsSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/json/Writer.h"
#include "essentials/persistence/PersistentDataPath.h"

namespace quillory::lindrel {

namespace {

// The switch has no default, so compilers that check enum switches can report a channel added
// without a name; the final return covers values outside the enum.
std::string_view ChannelName(AnalyticsChannel channel) {
    switch (channel) {
        case AnalyticsChannel::Analytics:
            return "analytics";
        case AnalyticsChannel::CrashReporting:
            return "crash_reporting";
        case AnalyticsChannel::Social:
            return "social";
        case AnalyticsChannel::Attribution:
            return "attribution";
    }
    return "unknown";
}

std::string_view KindName(AnalyticsRecordKind kind) {
    switch (kind) {
        case AnalyticsRecordKind::Event:
            return "event";
        case AnalyticsRecordKind::UserProperty:
            return "user_property";
        case AnalyticsRecordKind::NonFatal:
            return "non_fatal";
        case AnalyticsRecordKind::Revenue:
            return "revenue";
        case AnalyticsRecordKind::Activation:
            return "activation";
    }
    return "unknown";
}

}  // namespace

// When a name repeats, the first parameter with it wins.
const Parameter* AnalyticsRecord::Find(std::string_view name) const {
    for (const Parameter& parameter : Parameters)
        if (parameter.Name == name) return &parameter;
    return nullptr;
}

// Built on the first call, so managers can take its address in their member initialisers whatever
// the order of static initialisation.
AnalyticsSink& AnalyticsSink::Shared() {
    static AnalyticsSink sink;
    return sink;
}

void AnalyticsSink::Append(AnalyticsRecord record) {
    // Must come before the move below, which leaves the record's strings and parameters
    // unspecified.
    if (m_FileLogging) WriteLine(record);
    m_Records.push_back(std::move(record));
}

std::vector<const AnalyticsRecord*> AnalyticsSink::Select(AnalyticsChannel channel,
                                                          AnalyticsRecordKind kind) const {
    std::vector<const AnalyticsRecord*> found;
    for (const AnalyticsRecord& record : m_Records)
        if (record.Channel == channel && record.Kind == kind) found.push_back(&record);
    return found;
}

std::vector<const AnalyticsRecord*> AnalyticsSink::Events() const {
    return Select(AnalyticsChannel::Analytics, AnalyticsRecordKind::Event);
}

std::vector<std::string> AnalyticsSink::EventNames() const {
    std::vector<std::string> names;
    for (const AnalyticsRecord* record : Events()) names.push_back(record->Name);
    return names;
}

const AnalyticsRecord* AnalyticsSink::LastEvent(std::string_view name) const {
    for (auto it = m_Records.rbegin(); it != m_Records.rend(); ++it)
        if (it->Channel == AnalyticsChannel::Analytics && it->Kind == AnalyticsRecordKind::Event &&
            it->Name == name)
            return &*it;
    return nullptr;
}

std::size_t AnalyticsSink::CountEvents(std::string_view name) const {
    std::size_t count = 0;
    for (const AnalyticsRecord* record : Events())
        if (record->Name == name) ++count;
    return count;
}

// Searches from the newest record back, so the last value set wins. A property set to "" returns
// an empty string, while one never set returns nullopt.
std::optional<std::string> AnalyticsSink::UserProperty(std::string_view name) const {
    for (auto it = m_Records.rbegin(); it != m_Records.rend(); ++it)
        if (it->Channel == AnalyticsChannel::Analytics &&
            it->Kind == AnalyticsRecordKind::UserProperty && it->Name == name)
            return it->Text;
    return std::nullopt;
}

std::vector<std::string> AnalyticsSink::NonFatalMessages() const {
    std::vector<std::string> messages;
    for (const AnalyticsRecord* record :
         Select(AnalyticsChannel::CrashReporting, AnalyticsRecordKind::NonFatal))
        messages.push_back(record->Text);
    return messages;
}

std::string AnalyticsSink::LogFilePath() const {
    if (!m_LogFilePath.empty()) return m_LogFilePath;
    std::string folder = brackenkit::essentials::PersistentDataPath();
    // Adds the separator only where it is lacking: "/data" and "/data/" both give
    // "/data/analytics.log". An empty folder gives the bare file name, relative to the working
    // directory.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + std::string(LOG_FILE_NAME);
}

std::string AnalyticsSink::ToJsonLine(const AnalyticsRecord& record) {
    engine::json::Writer writer;
    writer.BeginObject();
    writer.PlainKey("channel");
    writer.String(ChannelName(record.Channel));
    writer.PlainKey("kind");
    writer.String(KindName(record.Kind));
    writer.PlainKey("name");
    writer.String(record.Name);
    if (!record.Text.empty()) {
        writer.PlainKey("text");
        writer.String(record.Text);
    }
    // Tests whether a value is present, not whether it is nonzero, so an amount of 0 is still
    // written.
    if (record.Value) {
        writer.PlainKey("value");
        writer.Double(*record.Value);
    }
    if (!record.Parameters.empty()) {
        // A list of pairs rather than an object: names may repeat and order is kept.
        writer.PlainKey("parameters");
        writer.BeginArray();
        for (const Parameter& parameter : record.Parameters) {
            writer.BeginArray();
            writer.String(parameter.Name);
            if (parameter.IsInteger())
                writer.Int(parameter.Integer());
            else
                writer.String(parameter.Text());
            writer.EndArray();
        }
        writer.EndArray();
    }
    writer.EndObject();
    return writer.Take();
}

void AnalyticsSink::WriteLine(const AnalyticsRecord& record) const {
    // A log that cannot be written loses nothing the game needs: the record is still kept.
    const std::string path = LogFilePath();
    const std::string line = ToJsonLine(record) + '\n';
    struct stat info {};
    // With a limit of 100 and 80 bytes in the file, a 20-byte line still fits, while one of 21
    // moves the file away first. An empty or absent file is never moved, so a line longer than the
    // whole limit is still written.
    if (::stat(path.c_str(), &info) == 0 && info.st_size > 0 &&
        static_cast<std::size_t>(info.st_size) + line.size() > m_LogFileLimit)
        std::rename(path.c_str(), (path + ".1").c_str());
    // Creates a new file after a move or on first use. O_NOFOLLOW makes the open fail if the
    // path's last part is a symbolic link, and the line is then skipped.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    const char* data = line.data();
    std::size_t left = line.size();
    // One write may take only part of the line, so the loop goes on from where it stopped. An
    // interrupted call is retried; any other error, or no progress, ends the loop.
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace quillory::lindrel
