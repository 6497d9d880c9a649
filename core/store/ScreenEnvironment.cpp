/*
 * Gives screens one object through which they read the store, send it events and reach services
 * such as the screen queue, media and device. The helpers test the field they need first, so
 * callers need no null checks of their own. Reads go through View, which yields the real store or
 * a shared empty one. Changes go the other way, as events handed to Send.
 */
#include "core/store/ScreenEnvironment.h"

#include "core/daily/DailyChallengesData.h"
#include "core/store/IStoreMedia.h"
#include "engine/sdl/UrlOpener.h"
#include "interface/manager/ScreenData.h"
#include "interface/manager/UIManager.h"

namespace quillory::lindrel {

namespace {

// The store before there is one: default records, no game, no goals; nothing to follow.
class EmptyStoreView final : public IStoreView {
public:
    const lindrel::UserData& UserData() const override { return m_User; }
    const lindrel::ConfigData& ConfigData() const override { return m_Config; }
    const StatisticsData& StatsData() const override { return m_Stats; }
    bool IsGameManagerReady() const override { return false; }
    // Null is a normal answer here, so users of the view must be ready for having no game.
    const GameState* CurrentGame() const override { return nullptr; }
    GameBoardState BoardPhase() const override { return GameBoardState::None; }
    const DailyChallengesData& DailyCalendar() const override { return m_Daily; }
    bool IsDaySolved(std::int64_t dayKey) const override { return m_Daily.IsDaySolved(dayKey); }
    int UncollectedGoalCount() const override { return 0; }
    // These records are not changed through the view, so there is nothing to notify an observer
    // about and none is kept.
    void RegisterObserver(brackenkit::essentials::flux::IObserver*) override {}
    void UnregisterObserver(brackenkit::essentials::flux::IObserver*) override {}
    // An empty weak pointer counts as expired, so a holder that locks it gets null.
    std::weak_ptr<const void> Lifetime() const override { return {}; }

private:
    lindrel::UserData m_User;
    lindrel::ConfigData m_Config;
    StatisticsData m_Stats;
    DailyChallengesData m_Daily;
};

}  // namespace

const ScreenEnvironment& ScreenEnvironment::None() {
    // Made on the first call and kept until the program ends, so the reference can be held.
    static const ScreenEnvironment none;
    return none;
}

IStoreView& ScreenEnvironment::View() const {
    // Decided on every call. A reference kept from a time without a store goes on reading the
    // empty view after a store is set, so ask again instead of storing it.
    if (Store != nullptr) return *Store;
    static EmptyStoreView empty;
    return empty;
}

void ScreenEnvironment::Send(const brackenkit::essentials::flux::IFluxEvent& evt) const {
    // Calling an empty std::function throws, hence the test here and in the helpers like it.
    if (Dispatch) Dispatch(evt);
}

void ScreenEnvironment::Push(const ScreenID& id, std::shared_ptr<ScreenData> data,
                             std::string assetName) const {
    if (Screens != nullptr) Screens->QueuePush(id, std::move(data), std::move(assetName), {});
}

void ScreenEnvironment::PopTop() const {
    if (Screens != nullptr) Screens->QueuePop({});
}

AUIScreen* ScreenEnvironment::TopScreen() const {
    // Null can mean either no screen manager or no screen on top.
    return Screens != nullptr ? Screens->GetTopScreen() : nullptr;
}

std::string ScreenEnvironment::TextOf(std::string_view key) const {
    if (Text) {
        std::string text = Text(key);
        // An empty translation counts as missing: for the key "play" the player then sees "play"
        // and not a blank label.
        if (!text.empty()) return text;
    }
    return std::string(key);
}

void ScreenEnvironment::Log(std::string_view name) const {
    if (LogEvent) LogEvent(name);
}

void ScreenEnvironment::Log(std::string_view name, std::string_view parameter,
                            std::string_view value) const {
    if (LogEventWith) LogEventWith(name, parameter, value);
}

void ScreenEnvironment::PlayClip(std::string_view id) const {
    if (Media != nullptr) Media->PlayAudioClip(id);
}

void ScreenEnvironment::PauseTracks() const {
    if (Media != nullptr) Media->PauseTracks();
}

void ScreenEnvironment::ResumeTracks() const {
    if (Media != nullptr) Media->ResumeTracks();
}

void ScreenEnvironment::LockRotation(float seconds) const {
    if (Device != nullptr) Device->LockRotation(seconds);
}

void ScreenEnvironment::CountCoins(int from, int to, float seconds) const {
    if (AnimateCoins) AnimateCoins(from, to, seconds);
}

bool ScreenEnvironment::OpenUrl(std::string_view url) const {
    // The null test comes first and short-circuits, so a missing opener gives false without a
    // call.
    return Urls != nullptr && Urls->OpenUrl(url);
}

void ScreenEnvironment::CountWands(int from, int to, float seconds) const {
    if (AnimateWands) AnimateWands(from, to, seconds);
}

void ScreenEnvironment::ReportException(std::string_view message) const {
    if (LogException) LogException(message);
}

void ScreenEnvironment::RefreshScreens() const {
    if (Screens != nullptr) Screens->RefreshScreens();
}

engine::UtcTime ScreenEnvironment::Now() const {
    // A clock supplied by the caller wins, which lets a test fix the time.
    return Clock != nullptr ? Clock->Now() : engine::SystemClock().Now();
}

}  // namespace quillory::lindrel
