/*
 * Writes the whole JSON body of a score report at construction and keeps no reference to the game,
 * so later moves do not change a report already made.
 */
#include "services/ReportScoreService.h"

#include <cmath>
#include <limits>

#include "engine/json/Writer.h"
#include "game/GameState.h"

namespace quillory::lindrel {

int ReportScoreService::TimeMilliseconds(float gameTimeSeconds) {
    if (!(gameTimeSeconds > 0.0f)) return 1000;  // also a NaN time
    // A time too long for the field is sent as the longest it can hold rather than wrapping.
    constexpr double kMaxSeconds = std::numeric_limits<int>::max() / 1000;
    // Fractions are dropped: 83.7 seconds become 83 and are sent as 83000.
    const double seconds = std::floor(static_cast<double>(gameTimeSeconds));
    if (seconds >= kMaxSeconds) return static_cast<int>(kMaxSeconds) * 1000;
    return static_cast<int>(seconds) * 1000;
}

ReportScoreService::ReportScoreService(const GameState& gameState, bool success) {
    engine::json::Writer writer;
    writer.BeginObject();
    writer.PlainKey("deck_id");
    writer.Int(gameState.DealID());
    writer.PlainKey("deck_type_id");
    // Every deal type other than Daily is sent as 1.
    writer.Int(gameState.GetDealType() == DealType::Daily ? 2 : 1);
    writer.PlainKey("time");
    writer.Int(TimeMilliseconds(gameState.GameTime()));
    writer.PlainKey("points");
    writer.Int(gameState.GetScoring().Score());
    writer.PlainKey("number_suits");
    writer.Int(static_cast<int>(gameState.GetDealSuitType()));
    writer.PlainKey("moves");
    writer.Int(gameState.Moves());
    writer.PlainKey("platform");
    writer.String("0");
    writer.PlainKey("success");
    writer.Bool(success);
    writer.PlainKey("is_debug");
    writer.Bool(false);
    writer.EndObject();
    // GetJson of the base class returns this text.
    m_DataJson = writer.Take();
}

}  // namespace quillory::lindrel
