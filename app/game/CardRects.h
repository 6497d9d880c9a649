#pragma once

#include <string>

namespace quillory::engine {
class OrthoCamera;
}

namespace quillory::lindrel {
class BoardView;
class GameBoard;
}  // namespace quillory::lindrel

namespace quillory::lindrel::app {

// Where the board's cards are on screen, for a process that drives the window with a real
// pointer: one compact JSON object in window points (origin at the window's top-left corner,
// y down), each rectangle given by its centre and size:
//   {"window":{"width":W,"height":H},
//    "stock":{"x":X,"y":Y,"width":W,"height":H} or null (the card a tap on the stock deals from),
//    "columns":[[{"id":N,"rank":R,"suit":S,"faceUp":B,"x":X,"y":Y,"width":W,"height":H},...],...]}
// `columns` lists the ten columns bottom card first; ranks count 1 (Ace) to 13 (King), suits
// are the `CardSuit` numbers. `dpiScale` is drawable pixels per window point.
std::string CardRectsJson(const BoardView& view, const GameBoard& board,
                          const engine::OrthoCamera& camera, float dpiScale);

}  // namespace quillory::lindrel::app
