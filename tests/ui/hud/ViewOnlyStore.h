#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "core/daily/DailyChallengesData.h"
#include "core/store/ScreenEnvironment.h"
#include "essentials/flux/IFluxEvent.h"
#include "game/GameState.h"
#include "tests/core/records/RecordsTestSupport.h"

namespace quillory::lindrel::testing {

// A store that can only be read: records a test sets up, one game in play, a goal count. A
// screen made over it can change nothing but by dispatching, and the dispatcher here only
// records what it is given, so any change a screen makes by itself would show in the records.
class ViewOnlyStore final : public IStoreView {
public:
    ViewOnlyStore() {
        user.Init(FakeStartValues{});
        game.SetProgress(GameProgressState::Playing);
    }

    const lindrel::UserData& UserData() const override { return user; }
    const lindrel::ConfigData& ConfigData() const override { return config; }
    const StatisticsData& StatsData() const override { return stats; }
    bool IsGameManagerReady() const override { return true; }
    const GameState* CurrentGame() const override { return &game; }
    GameBoardState BoardPhase() const override { return phase; }
    const DailyChallengesData& DailyCalendar() const override { return daily; }
    bool IsDaySolved(std::int64_t dayKey) const override { return daily.IsDaySolved(dayKey); }
    int UncollectedGoalCount() const override { return goals; }
    void RegisterObserver(brackenkit::essentials::flux::IObserver* observer) override {
        observers.push_back(observer);
        observer->Refresh(nullptr);
    }
    void UnregisterObserver(brackenkit::essentials::flux::IObserver* observer) override {
        std::erase(observers, observer);
    }
    std::weak_ptr<const void> Lifetime() const override { return m_Life; }

    // Refreshes every observer with `evt`, as the store's EmitChanges would.
    void Emit(const brackenkit::essentials::flux::IFluxEvent& evt) {
        for (auto* observer : std::vector(observers)) observer->Refresh(&evt);
    }

    DataFolder folder;
    lindrel::UserData user;
    lindrel::ConfigData config;
    StatisticsData stats;
    DailyChallengesData daily;
    GameState game;
    GameBoardState phase = GameBoardState::Playing;
    int goals = 0;
    std::vector<brackenkit::essentials::flux::IObserver*> observers;

private:
    std::shared_ptr<const void> m_Life = std::make_shared<char>();
};

// The events a screen dispatched, by type, in order.
struct RecordingDispatch {
    std::vector<std::type_index> sent;

    // An environment over `store` whose dispatches land here.
    ScreenEnvironment Over(ViewOnlyStore& store) {
        ScreenEnvironment environment;
        environment.Store = &store;
        environment.Dispatch = [this](const brackenkit::essentials::flux::IFluxEvent& evt) {
            sent.emplace_back(typeid(evt));
        };
        return environment;
    }
    template <class Event>
    std::size_t Count() const {
        return static_cast<std::size_t>(std::count(sent.begin(), sent.end(), typeid(Event)));
    }
};

}  // namespace quillory::lindrel::testing
