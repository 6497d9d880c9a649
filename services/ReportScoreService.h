#pragma once

#include "services/ServiceRequest.h"

namespace quillory::lindrel {

class GameState;

// The score report sent when a game ends: the deal, the time in milliseconds, the score,
// the suit count, the moves and whether the game was won.
class ReportScoreService : public brackenkit::gameservices::BaseServiceRequest {
public:
    ReportScoreService(const GameState& gameState, bool success);

    brackenkit::gameservices::TokenType GetTokenType() const override {
        return brackenkit::gameservices::TokenType::SESSION;
    }
    brackenkit::gameservices::HttpMethod GetHttpMethod() const override {
        return brackenkit::gameservices::HttpMethod::POST;
    }
    int MaximumTimeoutRetries() const override { return 0; }
    int Timeout() const override { return 5000; }
    std::string URL() const override { return "game/solitairelindrel/log/score"; }

    // The game time as sent: whole seconds times 1000, and 1000 for a time of 0 or less.
    static int TimeMilliseconds(float gameTimeSeconds);
};

}  // namespace quillory::lindrel
