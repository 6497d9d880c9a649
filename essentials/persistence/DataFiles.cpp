#include "essentials/persistence/DataFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "essentials/log/Log.h"
#include "essentials/persistence/DataFileCodec.h"
#include "essentials/persistence/DataFileWriter.h"
#include "essentials/persistence/PersistentDataPath.h"

namespace brackenkit::essentials::datafiles {
namespace {

bool ReadAll(const std::string& path, std::string& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long size = ok ? std::ftell(file) : -1;
    ok = size >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<std::size_t>(size));
        ok = std::fread(out.data(), 1, out.size(), file) == out.size();
    }
    std::fclose(file);
    return ok;
}

}  // namespace

std::string PathFor(std::string_view fileName, std::string_view extension) {
    std::string path = PersistentDataPath();
    path.append("/").append(fileName).append(".").append(extension);
    return path;
}

std::string PathInFolder(std::string_view folderName, std::string_view fileName,
                         std::string_view extension) {
    std::string folder = PersistentDataPath();
    folder.append("/").append(folderName).append("/");
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder.append(fileName).append(".").append(extension);
}

bool Exists(const std::string& path) {
    if (DataFileWriter::Shared().PendingContent(path)) return true;
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadFileInto(const std::string& path, std::string& json) {
    json.clear();
    bool ok = false;
    if (auto pending = DataFileWriter::Shared().PendingContent(path)) {
        if (pending->IsDataFile()) {
            json = pending->Text();
            return true;
        }
        ok = DecodeDataFile(pending->Text(), json);
    } else {
        thread_local std::string bytes;
        ok = ReadAll(path, bytes) && DecodeDataFile(bytes, json);
        ReleaseIfLarge(bytes);
    }
    if (!ok) json.clear();
    return ok;
}

std::string ReadFile(const std::string& path) {
    std::string json;
    ReadFileInto(path, json);
    return json;
}

void Save(const std::string& path, quillory::engine::json::Writer json, bool debugMode) {
    DataFileWriter& writer = DataFileWriter::Shared();
    if (debugMode) writer.Submit(path + ".txt", std::string(json.Text()));
    writer.SubmitDataFile(path, std::move(json));
}

quillory::engine::json::Writer SpareWriter() {
    return DataFileWriter::Shared().TakeSpareWriter();
}

std::string& ScratchText() {
    thread_local std::string text;
    return text;
}

void ReleaseIfLarge(std::string& scratch) {
    // Every record but a long game in play is far below this.
    constexpr std::size_t kKeptBytes = std::size_t{1} << 20;
    if (scratch.capacity() > kKeptBytes) std::string().swap(scratch);
}

void Delete(const std::string& path) {
    DataFileWriter::Shared().Cancel(path);
    if (::access(path.c_str(), F_OK) != 0) return;
    if (std::remove(path.c_str()) != 0) {
        LogError("Unable to delete persistent data file with path: " + path +
                 "\r\nReason: " + std::strerror(errno));
    }
}

void Flush() {
    DataFileWriter::Shared().Flush();
}

}  // namespace brackenkit::essentials::datafiles
