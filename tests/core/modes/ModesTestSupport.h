#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/constants/CoreConstants.h"
#include "core/analytics/AnalyticsSink.h"
#include "core/analytics/FacebookManager.h"
#include "core/analytics/FirebaseManager.h"
#include "core/modes/GameModeContext.h"
#include "core/records/IPlayerRecords.h"
#include "core/records/StatisticsData.h"
#include "core/records/UserData.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/deals/DealDB.h"
#include "tests/core/records/RecordsTestSupport.h"

namespace quillory::lindrel::testing {

// The player records as the store would hand them out.
class FakeRecords final : public IPlayerRecords {
public:
    FakeRecords()
        : user(UserData::Load(Constants::UserData)),
          stats(StatisticsData::Load(Constants::StatsData)) {
        stats.Initialize();
    }
    UserData& GetUserData() override { return user; }
    const StatisticsData& GetStatsData() const override { return stats; }

    // Makes the statistics count `games` finished one-suit games.
    void SetGamesPlayed(int games) {
        StatsInfo info;
        info.GamesLost = games;
        stats.SetOneSuit(info);
    }

    UserData user;
    StatisticsData stats;
};

// A small deal database: one-suit deals at every difficulty (holding the tutorial deals and
// deal 0), two-suit deals at every difficulty, four-suit deals at difficulties 1 and 2 only.
inline std::shared_ptr<const deals::DealDB> SmallDealDB() {
    auto db = std::make_shared<deals::DealDB>();
    const std::vector<std::vector<int>> oneSuit = {
        {0, 97, 101, 102, 103, 104, 105}, {270, 201, 202, 203}, {343, 301, 302}, {401, 402, 403}};
    for (std::size_t d = 0; d < oneSuit.size(); ++d)
        for (int id : oneSuit[d])
            db->AddDeal(DealSuitType::One,
                        {id, "deck" + std::to_string(id), static_cast<int>(d) + 1});
    for (int d = 1; d <= 4; ++d)
        for (int i = 0; i < 5; ++i) db->AddDeal(DealSuitType::Two, {2000 + 10 * d + i, "two", d});
    for (int d = 1; d <= 2; ++d)
        for (int i = 0; i < 3; ++i) db->AddDeal(DealSuitType::Four, {4000 + 10 * d + i, "four", d});
    return db;
}

// Everything a game mode touches: a data folder, an engine with the analytics managers
// writing to a private sink, the records, a settable clock and a generator of its own.
class ModesFixture {
public:
    ModesFixture() {
        firebase = &engine.CreateObject("Firebase").AddComponent<FirebaseManager>();
        firebase->SetSink(sink);
        facebook = &engine.CreateObject("Facebook").AddComponent<FacebookManager>();
        facebook->SetSink(sink);
        facebook->Init();
        sink.SetFileLogging(false);
        sink.Clear();
    }

    GameModeContext Context() { return {deals, &records, &clock, &random}; }

    // The parameters of the last analytics event of that name, or none.
    std::vector<Parameter> ParametersOf(const std::string& eventName) const {
        const AnalyticsRecord* record = sink.LastEvent(eventName);
        return record ? record->Parameters : std::vector<Parameter>{};
    }
    std::size_t SocialEvents(const std::string& name) const {
        std::size_t count = 0;
        for (const AnalyticsRecord* r :
             sink.Select(AnalyticsChannel::Social, AnalyticsRecordKind::Event))
            if (r->Name == name) ++count;
        return count;
    }

    DataFolder folder;
    AnalyticsSink sink;
    engine::Engine engine;
    FirebaseManager* firebase = nullptr;
    FacebookManager* facebook = nullptr;
    FakeRecords records;
    engine::ManualClock clock{engine::FromUtcCivil({2026, 12, 23, 14, 5, 30, 1234})};
    engine::Random random;
    std::shared_ptr<const deals::DealDB> deals = SmallDealDB();
};

}  // namespace quillory::lindrel::testing
