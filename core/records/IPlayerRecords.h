#pragma once

namespace quillory::lindrel {

class StatisticsData;
class UserData;

// The player records as the game modes reach them: the application store owns the
// records and gives them out through this.
class IPlayerRecords {
public:
    virtual ~IPlayerRecords() = default;
    virtual UserData& GetUserData() = 0;
    virtual const StatisticsData& GetStatsData() const = 0;
};

}  // namespace quillory::lindrel
