#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Task.h"
#include "engine/json/Record.h"
#include "essentials/assets/AssetBundle.h"
#include "essentials/scene/SceneSingleton.h"

namespace brackenkit::essentials {

// Opens named asset bundles from the read-only data folder and hands out
// their assets by name. A bundle is opened on first use and stays open until
// UnloadBundle. Survives scene changes. Main thread only.
//
// A bundle's file is DataFolder() + "/AssetBundles/" + PlatformFolder() + "/"
// + its name. A bundle that cannot be opened throws std::runtime_error
// "[AssetBundleManager] Unable to load assetbundle at bundle path <path>",
// also written to the log.
class AssetBundleManager final : public SceneSingleton<AssetBundleManager> {
public:
    static constexpr std::string_view AssetDirectory = "AssetBundles";

    // The application's read-only data folder ("." until set) and the
    // platform's folder under AssetBundles ("desktop" here). Settings the
    // application fixes at start-up; tests point them elsewhere.
    static void SetDataFolder(std::string folder);
    static const std::string& DataFolder();
    static void SetPlatformFolder(std::string folder);
    static const std::string& PlatformFolder();
    static std::string BundlePath(std::string_view bundleName);

    bool Initialized() const { return m_Initialized; }

    void LoadBundle(const std::string& bundleName);
    // LoadBundle, then the named asset from it: null when the bundle has none.
    std::shared_ptr<const Asset> LoadAsset(const std::string& bundleName,
                                           std::string_view assetName);
    // The asset's text read as JSON into a T built by its constructor; empty
    // when the asset is missing or is not JSON for T (the latter logged).
    template <class T>
    std::optional<T> LoadRecord(const std::string& bundleName, std::string_view assetName) {
        auto asset = LoadAsset(bundleName, assetName);
        if (!asset) return std::nullopt;
        T record;
        std::string error;
        if (!quillory::engine::json::FromJson(asset->bytes, record, &error)) {
            LogUnreadableRecord(bundleName, assetName, error);
            return std::nullopt;
        }
        return record;
    }

    // Opens the bundle on a worker thread while frames go on; the task ends
    // once it is open (at once when it already is). Throws inside the task,
    // like LoadBundle, when it cannot be opened.
    quillory::engine::Task LoadBundleAsync(std::string bundleName);
    // LoadBundleAsync, then hands the asset (or null) to onLoaded.
    quillory::engine::Task LoadAssetAsync(
        std::string bundleName, std::string assetName,
        std::function<void(std::shared_ptr<const Asset>)> onLoaded);

    // Closes the bundle if open, releasing the assets loaded from it (holders
    // of an asset keep their copy alive).
    void UnloadBundle(const std::string& bundleName);
    bool IsBundleLoaded(const std::string& bundleName) const;

    struct Opening;

protected:
    void Initialize() override;

private:
    [[noreturn]] static void FailToOpen(const std::string& path);
    static void LogUnreadableRecord(std::string_view bundle, std::string_view asset,
                                    std::string_view why);

    bool m_Initialized = false;
    std::unordered_map<std::string, std::unique_ptr<AssetBundle>> m_Bundles;
};

}  // namespace brackenkit::essentials
