/*
 * Keeps a map from bundle name to open bundle, filled on first use by a blocking path and a
 * frame-by-frame one. Both build the file path from the two static folder settings, so those must
 * be set before the first load. The blocking path opens the file in place, while the other opens
 * it on a worker thread and polls once per frame. Either way the map changes only in the manager's
 * own calls, and a failed open is logged and thrown without leaving an entry.
 */
#include "essentials/assets/AssetBundleManager.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <utility>

#include "essentials/log/Log.h"

namespace brackenkit::essentials {
namespace {

std::string& DataFolderSetting() {
    static std::string folder = ".";
    return folder;
}

std::string& PlatformFolderSetting() {
    static std::string folder = "desktop";
    return folder;
}

constexpr std::string_view kTag = "[AssetBundleManager] ";

}  // namespace

// A bundle being opened on a worker thread; the worker sets done last.
struct AssetBundleManager::Opening {
    std::unique_ptr<AssetBundle> bundle;
    std::atomic<bool> done{false};
};

namespace {

// The thread is detached, so it shares ownership of the result: the object outlives whichever of
// the worker and the waiting task ends first.
std::shared_ptr<AssetBundleManager::Opening> StartOpening(const std::string& path) {
    auto opening = std::make_shared<AssetBundleManager::Opening>();
    std::thread([opening, path] {
        opening->bundle = AssetBundle::Open(path);
        // Storing the flag after the pointer is what makes the pointer visible to a thread that
        // reads true; swapped, the waiter could take a bundle still being written.
        opening->done.store(true);
    }).detach();
    return opening;
}

}  // namespace

void AssetBundleManager::SetDataFolder(std::string folder) {
    // An empty folder becomes "." because BundlePath puts a slash after it, which would otherwise
    // make the path start at the file system root.
    DataFolderSetting() = folder.empty() ? std::string(".") : std::move(folder);
}
const std::string& AssetBundleManager::DataFolder() {
    return DataFolderSetting();
}
void AssetBundleManager::SetPlatformFolder(std::string folder) {
    PlatformFolderSetting() = std::move(folder);
}
const std::string& AssetBundleManager::PlatformFolder() {
    return PlatformFolderSetting();
}

// With the default settings, the name "ui" gives "./AssetBundles/desktop/ui".
std::string AssetBundleManager::BundlePath(std::string_view bundleName) {
    std::string path = DataFolder();
    path.append("/").append(AssetDirectory).append("/").append(PlatformFolder()).append("/");
    return path.append(bundleName);
}

void AssetBundleManager::Initialize() {
    m_Bundles.clear();
    m_Initialized = true;
}

void AssetBundleManager::FailToOpen(const std::string& path) {
    std::string message = std::string(kTag) + "Unable to load assetbundle at bundle path " + path;
    LogError(message);
    throw std::runtime_error(message);
}

void AssetBundleManager::LogUnreadableRecord(std::string_view bundle, std::string_view asset,
                                             std::string_view why) {
    LogError(std::string(kTag) + "Asset \"" + std::string(asset) + "\" of bundle \"" +
             std::string(bundle) + "\" is not the record expected: " + std::string(why) +
             ". Rebuild the bundle.");
}

void AssetBundleManager::LoadBundle(const std::string& bundleName) {
    if (m_Bundles.count(bundleName)) return;
    const std::string path = BundlePath(bundleName);
    auto bundle = AssetBundle::Open(path);
    if (!bundle) FailToOpen(path);
    m_Bundles.emplace(bundleName, std::move(bundle));
}

std::shared_ptr<const Asset> AssetBundleManager::LoadAsset(const std::string& bundleName,
                                                           std::string_view assetName) {
    LoadBundle(bundleName);
    // The lookup cannot miss, since LoadBundle either leaves an entry or throws.
    return m_Bundles.at(bundleName)->LoadAsset(assetName);
}

// The name is taken by value so that the coroutine owns it across frames, after the caller's
// string may be gone.
quillory::engine::Task AssetBundleManager::LoadBundleAsync(std::string bundleName) {
    if (m_Bundles.count(bundleName)) co_return;
    const std::string path = BundlePath(bundleName);
    // Reading the index is the blocking part; the bundle object is handed back
    // to the main thread and only touched there.
    std::shared_ptr<Opening> opening = StartOpening(path);
    while (!opening->done.load()) co_await quillory::engine::NextFrame();
    std::unique_ptr<AssetBundle> bundle = std::move(opening->bundle);
    // Another load may have opened it meanwhile; the first one stays.
    if (m_Bundles.count(bundleName)) co_return;
    // Tested after the second lookup, so a failed open throws only if no other load has supplied
    // the bundle.
    if (!bundle) FailToOpen(path);
    m_Bundles.emplace(bundleName, std::move(bundle));
}

quillory::engine::Task AssetBundleManager::LoadAssetAsync(
    std::string bundleName, std::string assetName,
    std::function<void(std::shared_ptr<const Asset>)> onLoaded) {
    co_await LoadBundleAsync(bundleName);
    auto asset = m_Bundles.at(bundleName)->LoadAsset(assetName);
    // An empty callback is allowed; the asset is then just loaded into its bundle.
    if (onLoaded) onLoaded(std::move(asset));
}

void AssetBundleManager::UnloadBundle(const std::string& bundleName) {
    m_Bundles.erase(bundleName);
}

bool AssetBundleManager::IsBundleLoaded(const std::string& bundleName) const {
    return m_Bundles.count(bundleName) > 0;
}

}  // namespace brackenkit::essentials
