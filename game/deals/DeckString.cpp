/*
 * Converts between a deck text and a list of cards. ParseDeck cuts the text into trimmed tokens,
 * keeps the last DeckCardCount of them and checks each one before it hands over the result.
 * FormatDeck writes the two-field form, which ParseDeck can read back.
 */
#include "game/deals/DeckString.h"

#include <charconv>

namespace quillory::lindrel::deals {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\r' ||
                             text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' ||
                             text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The whole field must be one number. It is trimmed first because from_chars does not skip blanks,
// and the end is compared because from_chars stops at the first foreign character: "12x" would
// otherwise read as 12.
bool ParseInt(std::string_view text, int& out) {
    text = Trim(text);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

bool ParseDeck(std::string_view deck, std::vector<Card>& cards, std::string* error) {
    // Empty tokens (a trailing "*", blank lines in authored data) carry no card and are passed
    // over.
    std::vector<std::string_view> tokens;
    tokens.reserve(DeckCardCount + 1);
    std::size_t start = 0;
    // The bound includes deck.size() so that the empty piece after a trailing "*" is a normal
    // round; start then becomes size + 1 and ends the loop.
    while (start <= deck.size()) {
        std::size_t end = deck.find('*', start);
        if (end == std::string_view::npos) end = deck.size();
        std::string_view token = Trim(deck.substr(start, end - start));
        if (!token.empty()) tokens.push_back(token);
        start = end + 1;
    }
    if (static_cast<int>(tokens.size()) < DeckCardCount) {
        SetError(error, "deck string holds " + std::to_string(tokens.size()) +
                            " cards, 104 are needed: fix the deal in the deal database");
        return false;
    }
    // With 106 tokens this is 2: the first two are passed over unread, and the third becomes card
    // 0.
    const std::size_t first = tokens.size() - DeckCardCount;
    std::vector<Card> parsed;
    parsed.reserve(DeckCardCount);
    for (int k = 0; k < DeckCardCount; ++k) {
        std::string_view token = tokens[first + static_cast<std::size_t>(k)];
        std::string_view fields[3];
        int count = 0;
        std::size_t from = 0;
        while (count < 3) {
            std::size_t dash = token.find('-', from);
            // Without a further dash, npos as the length takes the rest of the token.
            fields[count++] =
                token.substr(from, dash == std::string_view::npos ? dash : dash - from);
            if (dash == std::string_view::npos) break;
            from = dash + 1;
        }
        int rank = 0;
        int suit = 0;
        const bool shapeOk = count >= 2;
        // "7-12-3" gives rank 12 and suit 3 with the 7 ignored; "12-3" gives the same card.
        const std::string_view rankText = count >= 3 ? fields[1] : fields[0];
        const std::string_view suitText = count >= 3 ? fields[2] : fields[1];
        if (!shapeOk || !ParseInt(rankText, rank) || !ParseInt(suitText, suit) || rank < 1 ||
            rank > BoardDimensions::KingRankNumber || suit < 0 ||
            suit >= BoardDimensions::NumSuits) {
            SetError(error, "deck string card " + std::to_string(k) + " \"" + std::string(token) +
                                "\" is not rank-suit (rank 1 to 13, suit 0 to 3)");
            return false;
        }
        parsed.emplace_back(k, static_cast<CardSuit>(suit), rank);
    }
    // The caller's list is replaced only here, so it keeps its old content when parsing fails.
    cards = std::move(parsed);
    return true;
}

std::string FormatDeck(const std::vector<Card>& cardsById) {
    std::string text;
    for (std::size_t i = 0; i < cardsById.size(); ++i) {
        if (i) text += '*';
        text += std::to_string(cardsById[i].RankNumber());
        text += '-';
        text += std::to_string(static_cast<int>(cardsById[i].Suit()));
    }
    return text;
}

}  // namespace quillory::lindrel::deals
