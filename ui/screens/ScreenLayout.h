#pragma once

#include "interface/layer/Element.h"

namespace quillory::lindrel::screens {

// Places `e` with its top-left corner `x` right of and `top` below its parent's top-left
// corner, `width` × `height` large: the way the windows are drawn up, from the top down.
inline void PlaceBox(ui::Element& e, float x, float top, float width, float height) {
    e.Rect().SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    e.Rect().SetPivot({0.0f, 1.0f});
    e.Rect().SetSizeDelta({width, height});
    e.Rect().SetAnchoredPosition({x, -top});
}

// Stretched across the parent with `inset` on both sides, `top` below its top edge.
inline void PlaceRow(ui::Element& e, float top, float height, float inset) {
    e.Rect().Stretch({0, 1}, {1, 1}, inset, 0, inset, 0);
    e.Rect().SetPivot({0.5f, 1.0f});
    e.Rect().SetSizeDelta({e.Rect().SizeDelta().x, height});
    e.Rect().SetAnchoredPosition({0.0f, -top});
}

}  // namespace quillory::lindrel::screens
