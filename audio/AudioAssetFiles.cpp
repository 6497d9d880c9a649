/*
 * Reads sound assets as whole files from a folder and parses the clip settings kept there.
 * LoadClipSettings goes through FolderAudioAssetLoader itself, so sounds and settings resolve
 * their names alike.
 */
#include "audio/AudioAssetFiles.h"

#include <fstream>
#include <iterator>

#include "audio/AudioConstants.h"
#include "essentials/log/Log.h"

namespace brackenkit::audio {

AudioAssetLoader FolderAudioAssetLoader(std::string folder) {
    return [folder = std::move(folder)](const std::string& name) -> std::optional<SoundBytes> {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        if (!in) return std::nullopt;
        // An existing but empty file yields zero bytes, not nothing.
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>());
    };
}

std::optional<AudioClipSettings> LoadClipSettings(const std::string& folder) {
    const auto bytes = FolderAudioAssetLoader(folder)(std::string(kClipSettingsAsset));
    AudioClipSettings settings;
    std::string error;
    // The test for missing bytes must come first, since the parse reads through them; `error` then
    // stays empty, and the log can add a cause only after a failed parse.
    if (!bytes ||
        !json::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->Bytes().data()),
                                         bytes->Bytes().size()),
                        settings, &error)) {
        essentials::LogError("[AudioManager] cannot read the clip settings in \"" + folder + "\"" +
                             (error.empty() ? "" : ": " + error) +
                             ": rebuild the target lindrel_sound_assets");
        return std::nullopt;
    }
    return settings;
}

}  // namespace brackenkit::audio
