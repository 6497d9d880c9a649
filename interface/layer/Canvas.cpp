/*
 * Drives one tree of elements through a frame and routes gestures back into it. Drawing and touch
 * layout are separate recursive walks that visit parents before children, so whatever is drawn
 * later also gets the higher touch order. Two maps, rebuilt by each sync, tie touch areas to
 * elements, and gestures look their element up through them on arrival. Raw pointers to the drag's
 * elements and the focused input live across frames, so Update clears stale ones straight after
 * removal. InterfaceLayer sizes, updates and syncs its canvases in turn and hooks their drawing
 * into the layer.
 */
#include "interface/layer/Canvas.h"

#include <algorithm>
#include <limits>

#include "engine/sdl/LayerStack.h"
#include "interface/layer/TextInput.h"

namespace quillory::lindrel::ui {

namespace {

// Alpha and clip are put back on the way out so that siblings do not inherit them, while the
// context's order keeps counting up across the whole walk.
void DrawWalk(const Element& element, DrawContext& context) {
    if (!element.ActiveSelf() || element.Destroyed() || !element.Presented()) return;
    const float savedAlpha = context.alpha;
    const std::optional<Rect> savedClip = context.clip;
    context.alpha *= element.Alpha();
    if (context.alpha > 0.0f) {
        // Only the element's own shapes are culled here; its children are still walked, because
        // they may lie outside its rectangle.
        if (context.Visible(element.Rect().WorldRect())) element.Draw(context);
        // Taken after Draw, so the clip cuts the children but not the element's own shapes.
        if (std::optional<Rect> own = element.ChildClip()) {
            context.clip = context.clip ? context.clip->Intersect(*own) : *own;
        }
        for (const auto& child : element.Children()) DrawWalk(*child, context);
    }
    context.alpha = savedAlpha;
    context.clip = savedClip;
}

// Destroyed and unpresented elements are still updated here. An Update may add children to its own
// element, since the loop over them starts afterwards, but not siblings: that could reallocate the
// vector being walked.
void UpdateWalk(Element& element, float dt) {
    if (!element.ActiveSelf()) return;
    element.Update(dt);
    for (const auto& child : element.Children()) UpdateWalk(*child, dt);
}

double DueWalk(const Element& element) {
    if (!element.ActiveSelf()) return std::numeric_limits<double>::infinity();
    double due = element.UpdateDueIn();
    for (const auto& child : element.Children()) {
        // Zero means work is due this frame, and nothing can be sooner, so the remaining children
        // need no visit.
        if (due <= 0.0) break;
        due = std::min(due, DueWalk(*child));
    }
    return due;
}

// Compares addresses without dereferencing `wanted`, so it can be asked about an element that was
// just freed. Null is not found.
bool InTree(const Element& root, const Element* wanted) {
    if (&root == wanted) return true;
    for (const auto& child : root.Children()) {
        if (InTree(*child, wanted)) return true;
    }
    return false;
}

}  // namespace

Canvas::Canvas(int sortOrder) : m_Root(std::make_unique<Element>("Root")), m_SortOrder(sortOrder) {
    // Element::GetCanvas climbs to the root and reads this pointer, so descendants need none of
    // their own.
    m_Root->m_Canvas = this;
    m_Root->Rect().SetPivot({0.0f, 0.0f});
    m_Root->Rect().SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    // Screens and the HUD are authored at the reference resolution and must stay whole on a
    // window of any shape.
    m_Scaler.fitWhole = true;
    // Gives the canvas a usable scale and root size before the first real size arrives; at the
    // reference size the factor is 1.
    SetScreenSize(CanvasScaler::PortraitReference);
}

Canvas::~Canvas() {
    // The registered handlers capture this canvas, so they must go before it does. The tree still
    // exists here, so a drag owner can be told that its drag ended.
    ClearPointers();
}

void Canvas::SetScreenSize(Vec2 pixels) {
    m_Screen = pixels;
    m_Scale = m_Scaler.ScaleFactor(pixels);
    RectTransform& rt = m_Root->Rect();
    rt.SetAnchoredPosition({0.0f, 0.0f});
    // A 540x1920 screen fits by 0.5 in width and 1 in height, so the scale is 0.5 and the root
    // becomes 1080x3840 reference pixels. The scaler returns 1 for an empty screen, which keeps
    // this division valid.
    rt.SetSizeDelta({pixels.x / m_Scale, pixels.y / m_Scale});
    rt.SetLocalScale({m_Scale, m_Scale});
}

void Canvas::Update(float dt) {
    // The frame's one point for structural changes: nothing walks the tree here but this.
    if (!m_Root->RemoveDestroyed()) {
        UpdateWalk(*m_Root, dt);
        return;
    }
    // These pointers may now refer to freed elements, so they are only compared, and are reset
    // without callbacks; SetFocus would call into the old input. This must come before the sync
    // and the update walk, which can use them.
    if (m_DragOwner != nullptr && !Holds(m_DragOwner)) m_DragOwner = nullptr;
    if (m_DragSource != nullptr && !Holds(m_DragSource)) m_DragSource = nullptr;
    if (m_Focused != nullptr && !Holds(m_Focused)) m_Focused = nullptr;
    // Touch areas may name elements that are gone; drop them before any gesture can reach them.
    if (m_Targets != nullptr) SyncPointers(*m_Targets);
    UpdateWalk(*m_Root, dt);
}

double Canvas::UpdateDueIn() const {
    return DueWalk(*m_Root);
}

bool Canvas::Holds(const Element* element) const {
    return InTree(*m_Root, element);
}

void Canvas::BuildDrawList(engine::DrawList& list, TextMeasure& text) const {
    DrawContext context{list, text, m_SortOrder * OrderStride, 1.0f, std::nullopt};
    DrawWalk(*m_Root, context);
}

void Canvas::SyncWalk(Element& element, std::optional<Rect> clip, int& index,
                      std::map<Element*, engine::PointerTargetId>& seen) {
    if (!element.ActiveSelf() || element.Destroyed() || !element.Presented() ||
        !element.BlocksPointer()) {
        return;
    }
    // Every visited element uses up an index, even one that takes no pointer. With sort order 2,
    // the sixth element visited gets 200005; a canvas must visit fewer than OrderStride elements
    // to stay below the next one.
    const int order = m_SortOrder * OrderStride + index++;
    if (element.TakesPointer()) {
        Rect area = element.Rect().WorldRect();
        if (clip) area = clip->Intersect(area);
        // An element clipped away entirely is left out of `seen`, and SyncPointers then removes
        // its old area.
        if (area.width > 0.0f && area.height > 0.0f) {
            engine::PointerTargetId id = 0;
            // An element that already has an area keeps its id and handlers; only the rectangle
            // and order are refreshed.
            if (auto it = m_TargetOf.find(&element); it != m_TargetOf.end()) {
                id = it->second;
                m_Targets->SetArea(id, area.ToCentered());
                m_Targets->SetOrder(id, order);
            } else {
                engine::PointerHandlers handlers;
                // The handlers look their element up afresh (the topmost area under the press),
                // so a gesture never reaches an element that has been removed since.
                handlers.onTap = [this](const engine::PointerEvent& e) {
                    OnTapFromTargets(e);
                };
                handlers.onDragStart = [this](const engine::PointerEvent& e) {
                    OnDragStartFromTargets(e);
                };
                handlers.onDrag = [this](const engine::PointerEvent& e) {
                    OnDrag(e);
                };
                handlers.onDragEnd = [this](const engine::PointerEvent& e) {
                    OnDragEnd(e);
                };
                id = m_Targets->Add(area.ToCentered(), order, std::move(handlers));
            }
            seen[&element] = id;
        }
    }
    if (std::optional<Rect> own = element.ChildClip()) clip = clip ? clip->Intersect(*own) : *own;
    for (const auto& child : element.Children()) SyncWalk(*child, clip, index, seen);
}

void Canvas::SyncPointers(engine::PointerTargets& targets) {
    // Ids mean something only to the targets that issued them, so the old set is emptied before
    // switching.
    if (m_Targets != nullptr && m_Targets != &targets) ClearPointers();
    m_Targets = &targets;
    std::map<Element*, engine::PointerTargetId> seen;
    int index = 0;
    SyncWalk(*m_Root, std::nullopt, index, seen);
    for (const auto& [element, id] : m_TargetOf) {
        if (seen.contains(element)) continue;
        // The source of a live drag keeps its area, with its last rectangle, even when scrolled
        // out of the clip. Holds comes before ActiveInHierarchy because the map key may point to a
        // removed element.
        if (element == m_DragSource && m_DragOwner != nullptr && Holds(element) &&
            element->ActiveInHierarchy()) {
            seen[element] = id;
            continue;
        }
        m_Targets->Remove(id);
        if (element == m_DragSource) CancelDrag();
    }
    m_TargetOf = std::move(seen);
    m_ElementOf.clear();
    for (const auto& [element, id] : m_TargetOf) m_ElementOf[id] = element;
}

// Both fields are cleared before the owner is called, so a handler that comes back into the canvas
// finds no drag in progress.
void Canvas::CancelDrag() {
    Element* owner = m_DragOwner;
    m_DragOwner = nullptr;
    m_DragSource = nullptr;
    // The pointer targets drop the rest of a drag whose area went away; the owner still hears
    // that it ended, so that it does not wait for a release that never comes.
    if (owner != nullptr && Holds(owner)) {
        engine::PointerEvent event;
        event.gesture.type = engine::GestureType::DragEnd;
        event.gesture.cancelled = true;
        owner->OnDragEnd(event);
    }
}

// Calling this again is harmless, since the maps are empty by then. `m_Targets` is kept, and the
// next sync registers fresh areas.
void Canvas::ClearPointers() {
    if (m_Targets != nullptr) {
        for (const auto& [element, id] : m_TargetOf) m_Targets->Remove(id);
    }
    m_TargetOf.clear();
    m_ElementOf.clear();
    CancelDrag();
}

Element* Canvas::ElementOf(engine::PointerTargetId id) const {
    auto it = m_ElementOf.find(id);
    return it == m_ElementOf.end() ? nullptr : it->second;
}

Element* Canvas::HitElement(Vec2 world) const {
    if (m_Targets == nullptr) return nullptr;
    // Canvases of one layer share these targets, so the topmost id may belong to another canvas;
    // ElementOf then gives null.
    const std::optional<engine::PointerTargetId> id = m_Targets->HitTest(world);
    return id ? ElementOf(*id) : nullptr;
}

void Canvas::OnTapFromTargets(const engine::PointerEvent& event) {
    Element* element = HitElement(event.worldPressPosition);
    if (element == nullptr || element->Destroyed()) return;
    // The old input loses focus before the tap is delivered, so a newly tapped input can take it
    // in OnTap. Tapping the focused input leaves its focus alone.
    if (m_Focused != nullptr && element != m_Focused) SetFocus(nullptr);
    element->OnTap(event);
}

void Canvas::OnDragStartFromTargets(const engine::PointerEvent& event) {
    m_DragOwner = nullptr;
    m_DragSource = HitElement(event.worldPressPosition);
    // For a press on a button inside a list, the button declines by default and the list may
    // accept: the list becomes the owner while the button stays the source.
    for (Element* node = m_DragSource; node != nullptr; node = node->Parent()) {
        if (node->Destroyed()) break;
        if (node->OnDragStart(event)) {
            m_DragOwner = node;
            return;
        }
    }
    // Nobody took the drag, so no area has to be kept alive for it.
    m_DragSource = nullptr;
}

void Canvas::OnDrag(const engine::PointerEvent& event) {
    if (m_DragOwner != nullptr && !m_DragOwner->Destroyed()) m_DragOwner->OnDrag(event);
}

void Canvas::OnDragEnd(const engine::PointerEvent& event) {
    Element* owner = m_DragOwner;
    m_DragOwner = nullptr;
    m_DragSource = nullptr;
    if (owner != nullptr && !owner->Destroyed()) owner->OnDragEnd(event);
}

void Canvas::PressOperation(std::string_view operation) {
    if (m_OperationHandler) m_OperationHandler(operation);
}

void Canvas::SetFocus(TextInput* input) {
    if (m_Focused == input) return;
    TextInput* previous = m_Focused;
    // Changed before the callbacks run, so FocusedInput already reports the new input inside them.
    m_Focused = input;
    if (previous != nullptr) previous->OnFocusChanged(false);
    if (input != nullptr) input->OnFocusChanged(true);
}

bool Canvas::FeedText(std::string_view utf8) {
    if (m_Focused == nullptr) return false;
    m_Focused->InsertText(utf8);
    return true;
}

bool Canvas::FeedBackspace() {
    if (m_Focused == nullptr) return false;
    m_Focused->Backspace();
    return true;
}

bool Canvas::FeedSubmit() {
    if (m_Focused == nullptr) return false;
    m_Focused->Submit();
    return true;
}

InterfaceLayer::InterfaceLayer(engine::DrawLayer& layer, TextMeasure& text)
    : m_Layer(layer), m_Text(text) {
    m_Layer.drawer = [this](engine::DrawList& list) {
        BuildDrawList(list);
    };
}

InterfaceLayer::~InterfaceLayer() {
    // The drawer captures this object, so the layer must still exist here and must not call it
    // afterwards.
    m_Layer.drawer = nullptr;
    for (Canvas* canvas : m_Canvases) canvas->ClearPointers();
}

void InterfaceLayer::AddCanvas(Canvas& canvas) {
    // A canvas listed twice would be updated and drawn twice per frame.
    if (std::find(m_Canvases.begin(), m_Canvases.end(), &canvas) == m_Canvases.end())
        m_Canvases.push_back(&canvas);
}

void InterfaceLayer::RemoveCanvas(Canvas& canvas) {
    canvas.ClearPointers();
    std::erase(m_Canvases, &canvas);
}

void InterfaceLayer::Update(float dt) {
    const Vec2 screen{static_cast<float>(m_Layer.camera.ViewportWidth()),
                      static_cast<float>(m_Layer.camera.ViewportHeight())};
    for (Canvas* canvas : m_Canvases) {
        // Sizing comes first so that Update sees the new layout, and syncing last so that touch
        // areas match the rectangles Update leaves behind.
        if (canvas->ScreenSize() != screen) canvas->SetScreenSize(screen);
        canvas->Update(dt);
        canvas->SyncPointers(m_Layer.pointers);
    }
}

double InterfaceLayer::UpdateDueIn() const {
    double due = std::numeric_limits<double>::infinity();
    for (const Canvas* canvas : m_Canvases) due = std::min(due, canvas->UpdateDueIn());
    return due;
}

void InterfaceLayer::BuildDrawList(engine::DrawList& list) const {
    std::vector<Canvas*> sorted = m_Canvases;
    // Sorts a copy, leaving the update order as added; canvases with equal sort orders draw in the
    // order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Canvas* a, const Canvas* b) {
        return a->SortOrder() < b->SortOrder();
    });
    for (const Canvas* canvas : sorted) canvas->BuildDrawList(list, m_Text);
}

}  // namespace quillory::lindrel::ui
