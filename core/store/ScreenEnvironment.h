#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/store/IStoreAds.h"
#include "core/store/IStoreView.h"
#include "engine/core/Clock.h"
#include "essentials/flux/IFluxEvent.h"
#include "interface/manager/ScreenDevice.h"

namespace quillory::engine {
class IUrlOpener;
}  // namespace quillory::engine

namespace quillory::lindrel {

class AUIScreen;
class ImageProvider;
class IOrientationSetting;
class IStoreMedia;
class ScreenData;
class ScreenID;
class UIManager;
namespace goals {
class GoalManager;
}

// What a screen, the HUD or the win celebration is made with: the store's read-only view, the
// way to ask the store for a change (an event), and the services it shows things through. The
// composition of the application fills it; a test gives its own parts. Every empty field makes
// its helper do nothing (or read the records' defaults, the system clock).
struct ScreenEnvironment {
    IStoreView* Store = nullptr;
    std::function<void(const brackenkit::essentials::flux::IFluxEvent&)> Dispatch;
    UIManager* Screens = nullptr;
    IScreenDevice* Device = nullptr;
    IStoreMedia* Media = nullptr;
    IStoreAds* Ads = nullptr;
    const engine::IClock* Clock = nullptr;
    // The day's goals, to show, play, collect and unlock (null: no goals are shown).
    goals::GoalManager* Goals = nullptr;
    // Analytics events without parameters.
    std::function<void(std::string_view name)> LogEvent;
    // Analytics events with one text parameter.
    std::function<void(std::string_view name, std::string_view parameter, std::string_view value)>
        LogEventWith;
    // Non-fatal error reports for crash reporting.
    std::function<void(std::string_view message)> LogException;
    // The current language's text of a key; unset, or an empty answer, shows the key itself.
    std::function<std::string(std::string_view key)> Text;
    // The game screen's wand counter, counting from one count to another.
    std::function<void(int from, int to, float seconds)> AnimateWands;
    // The game screen's coin counter, counting from one balance to another.
    std::function<void(int from, int to, float seconds)> AnimateCoins;
    // The theme thumbnails; unset, screens show their places empty.
    ImageProvider* Images = nullptr;
    // The font file of face `fontId` of the language `code`, so a list of languages can show
    // each own name in its own script; unset or empty: the label keeps the current fonts.
    std::function<std::string(std::string_view code, int fontId)> LanguageFont;
    // Opens web pages, the store page and mail links (nothing opens without one).
    engine::IUrlOpener* Urls = nullptr;
    // The player's orientation setting, kept by the device handler.
    IOrientationSetting* Orientation = nullptr;
    // The application's version ("1.2.0"), as the settings show it.
    std::string AppVersion;
    // The game services' base address ("https://host/api/"); empty: the built-in host.
    std::string ServicesAddress;

    // An environment of nothing: screens made with it read default records and ask for nothing.
    static const ScreenEnvironment& None();

    // The store's view, or one of default records and no game while there is no store.
    IStoreView& View() const;
    void Send(const brackenkit::essentials::flux::IFluxEvent& evt) const;
    void Push(const ScreenID& id, std::shared_ptr<ScreenData> data, std::string assetName) const;
    void PopTop() const;
    AUIScreen* TopScreen() const;
    std::string TextOf(std::string_view key) const;
    void Log(std::string_view name) const;
    void Log(std::string_view name, std::string_view parameter, std::string_view value) const;
    void PlayClip(std::string_view id) const;
    void PauseTracks() const;
    void ResumeTracks() const;
    void LockRotation(float seconds) const;
    void CountCoins(int from, int to, float seconds) const;
    // False when there is no opener or it could not open the address.
    bool OpenUrl(std::string_view url) const;
    void CountWands(int from, int to, float seconds) const;
    void ReportException(std::string_view message) const;
    // Asks the screen manager to refresh every open screen.
    void RefreshScreens() const;
    engine::UtcTime Now() const;
};

}  // namespace quillory::lindrel
