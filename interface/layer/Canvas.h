#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/DrawList.h"
#include "engine/sdl/PointerTargets.h"
#include "interface/layer/CanvasScaler.h"
#include "interface/layer/Element.h"

namespace quillory::engine {
struct DrawLayer;
}

namespace quillory::lindrel::ui {

class TextInput;

// A drawing surface of the interface: a tree of elements laid over the screen, scaled from the
// reference resolution, drawn in tree order and hit-tested in the same order.
//
// The root element covers the screen and is as large as the screen in reference pixels
// (screen size / scale factor), so children anchored to its corners stay in the corners on any
// aspect ratio. Canvases with a higher `SortOrder` draw over lower ones and take taps first.
//
// Frame order: gestures are routed (they may Destroy elements, press operations, move a
// scrolling list); Update removes destroyed elements, then runs every active element's Update;
// SyncPointers lays out the touch areas from the rectangles as they are now; BuildDrawList
// draws. Drawing reads the tree and never changes it.
class Canvas {
public:
    // Drawing orders of one canvas stay within [sortOrder·OrderStride, (sortOrder+1)·OrderStride).
    static constexpr int OrderStride = 100000;

    explicit Canvas(int sortOrder = 0);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Element& Root() { return *m_Root; }
    const Element& Root() const { return *m_Root; }

    int SortOrder() const { return m_SortOrder; }
    void SetSortOrder(int order) { m_SortOrder = order; }
    CanvasScaler& Scaler() { return m_Scaler; }
    const CanvasScaler& Scaler() const { return m_Scaler; }

    // Lays the root over a screen of this many pixels (and re-applies the scaler).
    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const { return m_Screen; }
    // Screen pixels per reference pixel.
    float ScaleFactor() const { return m_Scale; }
    // The root's size in reference pixels.
    Vec2 RootSize() const { return m_Root->Rect().SizeDelta(); }
    bool IsPortrait() const { return m_Screen.y >= m_Screen.x; }

    // A right-to-left interface: the whole tree under the root is laid out mirrored (see
    // RectTransform); takes effect at once, and touch areas follow at the next SyncPointers.
    void SetMirrored(bool mirrored) { m_Root->Rect().SetMirrorsSubtree(mirrored); }
    bool Mirrored() const { return m_Root->Rect().MirrorsSubtree(); }

    // Removes destroyed elements, then updates the active ones, parents before children.
    void Update(float dt);
    // The soonest any active element's Update is due (Element::UpdateDueIn).
    double UpdateDueIn() const;

    // Adds every active element's shapes to `list` in tree order.
    void BuildDrawList(engine::DrawList& list, TextMeasure& text) const;

    // Gives every active element that takes the pointer a touch area over its world rectangle
    // (cut by its clip) in `targets`, ordered as drawn; removes areas of elements that are gone,
    // hidden, clipped away or under a group that lets the pointer through.
    void SyncPointers(engine::PointerTargets& targets);
    // Removes every area this canvas registered.
    void ClearPointers();
    // The element a touch area belongs to (null for an unknown id).
    Element* ElementOf(engine::PointerTargetId id) const;

    // What buttons and toggles call with their operation name ("UIMenuScreen.PlayClick").
    using OperationHandler = std::function<void(std::string_view operation)>;
    void SetOperationHandler(OperationHandler handler) { m_OperationHandler = std::move(handler); }
    void PressOperation(std::string_view operation);

    // The text input that takes typed text (set by a tap on it; a tap elsewhere clears it).
    TextInput* FocusedInput() const { return m_Focused; }
    void SetFocus(TextInput* input);
    // The platform's text-input events, handed to the focused input: typed UTF-8 text, the
    // erase key and the enter key. False (nothing happens) when no input has the focus.
    bool FeedText(std::string_view utf8);
    bool FeedBackspace();
    bool FeedSubmit();

private:
    void SyncWalk(Element& element, std::optional<Rect> clip, int& index,
                  std::map<Element*, engine::PointerTargetId>& seen);
    // The element whose touch area is topmost at a world point.
    Element* HitElement(Vec2 world) const;
    void OnTapFromTargets(const engine::PointerEvent& event);
    void OnDragStartFromTargets(const engine::PointerEvent& event);
    void OnDrag(const engine::PointerEvent& event);
    void OnDragEnd(const engine::PointerEvent& event);
    bool Holds(const Element* element) const;
    // Ends the drag in progress as cancelled (its touch area is gone).
    void CancelDrag();

    std::unique_ptr<Element> m_Root;
    int m_SortOrder;
    CanvasScaler m_Scaler;
    Vec2 m_Screen{};
    float m_Scale = 1.0f;

    engine::PointerTargets* m_Targets = nullptr;
    std::map<Element*, engine::PointerTargetId> m_TargetOf;
    std::map<engine::PointerTargetId, Element*> m_ElementOf;
    Element* m_DragOwner = nullptr;
    // The element under the press of the drag in progress: its touch area carries the drag and
    // is kept while the drag lasts, even when the drag scrolls it out of view.
    Element* m_DragSource = nullptr;
    TextInput* m_Focused = nullptr;
    OperationHandler m_OperationHandler;
};

// Canvases drawn into one pixel-space draw layer and taking its gestures. Each frame, Update
// sizes every canvas to the layer's viewport, updates it and syncs its touch areas; the layer's
// drawer then draws the canvases by sort order.
class InterfaceLayer {
public:
    // The layer should be pixel-space; `text` measures and resolves the fonts of text elements.
    InterfaceLayer(engine::DrawLayer& layer, TextMeasure& text);
    ~InterfaceLayer();
    InterfaceLayer(const InterfaceLayer&) = delete;
    InterfaceLayer& operator=(const InterfaceLayer&) = delete;

    // Not owned; a canvas must be removed before it is destroyed.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    void Update(float dt);
    // The soonest any canvas's Update is due.
    double UpdateDueIn() const;
    // The draw list of every canvas, as the layer's drawer builds it.
    void BuildDrawList(engine::DrawList& list) const;

private:
    engine::DrawLayer& m_Layer;
    TextMeasure& m_Text;
    std::vector<Canvas*> m_Canvases;
};

}  // namespace quillory::lindrel::ui
