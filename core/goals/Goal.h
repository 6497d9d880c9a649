#pragma once

// Goal definitions: the designers' descriptions of the tasks a day can offer.
// A definition draws its attribute values afresh with Generate() each time a
// new set is made, and a GoalData built from it is what the day stores.

#include <cstdint>
#include <string>

#include "game/goals/GoalData.h"

namespace quillory::engine {
class Random;
}

namespace quillory::lindrel::goals {

// A number drawn between two designer-set bounds, both included.
struct GoalAttribute {
    std::int32_t m_MinValue = 0;
    std::int32_t m_MaxValue = 0;
    std::int32_t m_Value = 0;

    GoalAttribute() = default;
    GoalAttribute(std::int32_t minValue, std::int32_t maxValue)
        : m_MinValue(minValue), m_MaxValue(maxValue), m_Value(minValue) {}

    int Value() const { return m_Value; }
    // Seeds the shared generator from a new random identifier, then draws.
    void Generate();
    // Draws from `random` (bounds in either order).
    void Generate(engine::Random& random);
};

class Goal {
public:
    Goal(std::string id, std::string translationKey)
        : m_TranslationKey(std::move(translationKey)), m_ID(std::move(id)) {}
    virtual ~Goal() = default;

    // Sets the type and draws every attribute.
    virtual void Generate() = 0;
    virtual std::string GetTranslation() const { return m_TranslationKey; }
    virtual int GetNeeded() const { return 1; }
    // -1: no move limit.
    virtual int GetMoves() const { return -1; }
    virtual int GetNumSuits() const { return 1; }
    // Minutes; -1: no time limit.
    virtual int GetTime() const { return -1; }
    virtual int GetDifficulty() const { return 1; }
    // -1: no undo limit.
    virtual int GetUndos() const { return -1; }

    GoalType Type() const { return m_GoalType; }
    const std::string& ID() const { return m_ID; }

protected:
    GoalType m_GoalType = GoalType::None;
    std::string m_TranslationKey;
    std::string m_ID;
};

class GoalWinDealInXMoves final : public Goal {
public:
    GoalWinDealInXMoves(std::string id, std::string key, GoalAttribute moves)
        : Goal(std::move(id), std::move(key)), m_Moves(moves) {}
    void Generate() override;
    int GetMoves() const override { return m_Moves.Value(); }

private:
    GoalAttribute m_Moves;
};

class GoalWinDifficulty final : public Goal {
public:
    GoalWinDifficulty(std::string id, std::string key, GoalAttribute difficulty,
                      GoalAttribute quantity)
        : Goal(std::move(id), std::move(key)), m_Difficulty(difficulty), m_Quantity(quantity) {}
    void Generate() override;
    int GetDifficulty() const override { return m_Difficulty.Value(); }
    int GetNeeded() const override { return m_Quantity.Value(); }

private:
    GoalAttribute m_Difficulty;
    GoalAttribute m_Quantity;
};

class GoalWinDealXWithoutHelp final : public Goal {
public:
    using Goal::Goal;
    void Generate() override { m_GoalType = GoalType::WinDealXWithoutHelp; }
};

class GoalWinDailyChallenge final : public Goal {
public:
    using Goal::Goal;
    void Generate() override { m_GoalType = GoalType::WinDailyChallenge; }
};

class GoalUseMagicWand final : public Goal {
public:
    GoalUseMagicWand(std::string id, std::string key, GoalAttribute quantity)
        : Goal(std::move(id), std::move(key)), m_Quantity(quantity) {}
    void Generate() override;
    int GetNeeded() const override { return m_Quantity.Value(); }

private:
    GoalAttribute m_Quantity;
};

class GoalWinDeal final : public Goal {
public:
    GoalWinDeal(std::string id, std::string key, GoalAttribute quantity)
        : Goal(std::move(id), std::move(key)), m_Quantity(quantity) {}
    void Generate() override;
    int GetNeeded() const override { return m_Quantity.Value(); }

private:
    GoalAttribute m_Quantity;
};

class GoalWinDealXMinutes final : public Goal {
public:
    GoalWinDealXMinutes(std::string id, std::string key, GoalAttribute minutes)
        : Goal(std::move(id), std::move(key)), m_Minutes(minutes) {}
    void Generate() override;
    int GetTime() const override { return m_Minutes.Value(); }

private:
    GoalAttribute m_Minutes;
};

class GoalWinDealUndo final : public Goal {
public:
    GoalWinDealUndo(std::string id, std::string key, GoalAttribute undos, GoalAttribute quantity)
        : Goal(std::move(id), std::move(key)), m_Undos(undos), m_Quantity(quantity) {}
    void Generate() override;
    int GetUndos() const override { return m_Undos.Value(); }
    int GetNeeded() const override { return m_Quantity.Value(); }

private:
    GoalAttribute m_Undos;
    GoalAttribute m_Quantity;
};

class GoalWinDealHints final : public Goal {
public:
    GoalWinDealHints(std::string id, std::string key, GoalAttribute quantity)
        : Goal(std::move(id), std::move(key)), m_Quantity(quantity) {}
    void Generate() override;
    int GetNeeded() const override { return m_Quantity.Value(); }

private:
    GoalAttribute m_Quantity;
};

class GoalWinDealStreak final : public Goal {
public:
    GoalWinDealStreak(std::string id, std::string key, GoalAttribute quantity)
        : Goal(std::move(id), std::move(key)), m_Quantity(quantity) {}
    void Generate() override;
    int GetNeeded() const override { return m_Quantity.Value(); }

private:
    GoalAttribute m_Quantity;
};

// The goal of the day built from a definition as it stands now.
GoalData MakeGoalData(const Goal& goal, int reward, int number, bool special);

}  // namespace quillory::lindrel::goals
