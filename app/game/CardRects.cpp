/*
 * Builds one JSON object that tells a process driving the window where the cards are drawn.
 * CardRectsJson takes the cards and their order from the board, finds the matching view by card
 * ID, and converts the view's world position through the camera to pixels and then to window
 * points. A card without a view has no place on screen and is left out. Nothing is changed or
 * kept, so the answer describes the moment of the call.
 */
#include "app/game/CardRects.h"

#include "core/boardview/BoardView.h"
#include "engine/json/Writer.h"
#include "engine/sdl/OrthoCamera.h"
#include "game/GameBoard.h"

namespace quillory::lindrel::app {

namespace {

namespace json = engine::json;

struct ScreenRect {
    float x, y, width, height;
};

// Writes four keys into an object that the caller has opened and will close, which lets a column
// card put its rectangle next to its other fields.
void WriteRect(json::Writer& w, const ScreenRect& r) {
    w.Key("x");
    w.Float(r.x);
    w.Key("y");
    w.Float(r.y);
    w.Key("width");
    w.Float(r.width);
    w.Key("height");
    w.Float(r.height);
}

}  // namespace

std::string CardRectsJson(const BoardView& view, const GameBoard& board,
                          const engine::OrthoCamera& camera, float dpiScale) {
    // At scale 2 a length of 300 pixels becomes 150 points. A scale of 0 or less is treated as 1
    // to avoid a division by zero.
    const float toPoints = dpiScale > 0.0f ? 1.0f / dpiScale : 1.0f;
    const engine::Vec2 cell = view.Layout().CellSize();
    const engine::Vec3 scale = view.Layout().GetCardScale();
    // Size depends on the layout's cell and card scale, not on the single card, so it is computed
    // once and shared by the rectangles.
    const float width = camera.WorldToPixels(cell.x * scale.x) * toPoints;
    const float height = camera.WorldToPixels(cell.y * scale.y) * toPoints;
    auto rectOf = [&](const CardView& card) {
        const engine::Vec3 p = card.GetTransformPosition();
        const engine::Vec2 s = camera.WorldToScreen({p.x, p.y});
        return ScreenRect{s.x * toPoints, s.y * toPoints, width, height};
    };

    json::Writer w;
    w.BeginObject();
    w.Key("window");
    w.BeginObject();
    w.Key("width");
    w.Float(static_cast<float>(camera.ViewportWidth()) * toPoints);
    w.Key("height");
    w.Float(static_cast<float>(camera.ViewportHeight()) * toPoints);
    w.EndObject();

    // The card a tap on the stock deals from, as the stock's own tap finds it.
    w.Key("stock");
    const CardView* stockCard = nullptr;
    for (const Pile& packet : board.Stocks()) {
        if (packet.IsEmpty()) continue;
        stockCard = view.FindCardView(packet.GetTopCard()->ID());
        // The search ends at the first filled packet even if its top card has no view; stock is
        // then null, as it is when the packets are empty.
        break;
    }
    if (stockCard != nullptr) {
        w.BeginObject();
        WriteRect(w, rectOf(*stockCard));
        w.EndObject();
    } else {
        w.Null();
    }

    w.Key("columns");
    w.BeginArray();
    for (int column = 0; column < GameBoard::NumTableaus; ++column) {
        // The array is opened before the pile is looked up, so a missing pile still yields an
        // empty array and the position in columns stays equal to the column number.
        w.BeginArray();
        if (const Pile* pile = board.FindPile(PileType::Tableau, column)) {
            for (int row = 0; row < pile->GetSize(); ++row) {
                const Card* card = pile->PeekAt(row);
                const CardView* cardView = view.FindCardView(card->ID());
                // Skipping a card shortens the array, so an entry's position matches its row only
                // while the cards below it have views; the id identifies a card in either case.
                if (cardView == nullptr) continue;
                w.BeginObject();
                w.Key("id");
                w.Int(card->ID());
                w.Key("rank");
                w.Int(card->RankNumber());
                w.Key("suit");
                w.Int(static_cast<int>(card->Suit()));
                w.Key("faceUp");
                // A status other than Hidden counts as face up.
                w.Bool(card->Status() != CardStatus::Hidden);
                WriteRect(w, rectOf(*cardView));
                w.EndObject();
            }
        }
        w.EndArray();
    }
    w.EndArray();
    w.EndObject();
    return w.Take();
}

}  // namespace quillory::lindrel::app
