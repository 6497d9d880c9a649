#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/sdl/DrawList.h"
#include "engine/sdl/PointerTargets.h"
#include "interface/layer/RectTransform.h"

namespace quillory::lindrel::ui {

class Canvas;
class Element;
class TextMeasure;

// What an element draws with during one walk of the tree. Every shape added takes the next
// drawing order, so the tree's order is the drawing order: a parent under its children, an
// earlier sibling under a later one.
struct DrawContext {
    engine::DrawList& list;
    TextMeasure& text;
    int order = 0;
    // The product of the canvas-group alphas above the element being drawn.
    float alpha = 1.0f;
    // The clip of the nearest clipping ancestor (world pixels), if any.
    std::optional<Rect> clip;

    void Add(engine::SpriteDraw sprite);
    void Add(engine::RectDraw rect);
    void Add(engine::TextDraw text);
    void Add(engine::FanDraw fan);
    // Whether a world rectangle can show at all under the current clip.
    bool Visible(const Rect& world) const;
};

// A node of the interface tree: a layout rectangle, children it owns, and the canvas-group
// values that pass down to them (alpha, interactable, blocks pointer).
//
// Elements are removed with Destroy(), which takes effect at the canvas's next Update: a tap
// handler may close the panel that holds its own button.
class Element {
public:
    explicit Element(std::string name = {});
    virtual ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& Name() const { return m_Name; }
    RectTransform& Rect() { return m_Rect; }
    const RectTransform& Rect() const { return m_Rect; }

    // Keeps this element and its subtree in their authored places in a mirrored
    // (right-to-left) tree; see RectTransform::SetMirrorable.
    void SetMirrorable(bool mirrorable) { m_Rect.SetMirrorable(mirrorable); }

    Element* Parent() const { return m_Parent; }
    const std::vector<std::unique_ptr<Element>>& Children() const { return m_Children; }
    // Creates a child as the last (topmost) one.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Element, T>);
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        Adopt(std::move(child));
        return ref;
    }
    // Takes ownership of an element made elsewhere (a row template's instance).
    Element& Adopt(std::unique_ptr<Element> child);
    // The descendant at a '/'-separated path of names ("Header/Title"), or null.
    Element* Find(std::string_view path);
    template <class T>
    T* FindAs(std::string_view path) {
        return dynamic_cast<T*>(Find(path));
    }
    // The canvas whose tree holds this element, or null.
    Canvas* GetCanvas() const;

    // Marks this element for removal at the canvas's next Update; it stops drawing and taking
    // pointers at once.
    void Destroy() { m_Destroyed = true; }
    bool Destroyed() const { return m_Destroyed; }
    // Removes destroyed descendants now (the canvas calls this at its frame point); whether
    // there were any.
    bool RemoveDestroyed();

    void SetActive(bool active) { m_Active = active; }
    bool ActiveSelf() const { return m_Active; }
    bool ActiveInHierarchy() const;

    // Canvas group: alpha multiplies this element's and its descendants' drawing; an element
    // that is not interactable turns its descendants' controls off (they draw as disabled and
    // ignore taps, but still shield what is under them); one that does not block the pointer
    // lets taps through to what is under it, children included.
    float Alpha() const { return m_Alpha; }
    void SetAlpha(float alpha) { m_Alpha = alpha; }
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable) { m_Interactable = interactable; }
    bool BlocksPointer() const { return m_BlocksPointer; }
    void SetBlocksPointer(bool blocks) { m_BlocksPointer = blocks; }
    // False when this element or an ancestor is not interactable.
    bool InteractableInHierarchy() const;
    // The product of the alphas from the root to this element.
    float AlphaInHierarchy() const;

    // Whether the element and its children are drawn and take the pointer now; unlike an
    // inactive element, one not presented still gets its Update (a hidden window waiting for
    // its show animation).
    virtual bool Presented() const { return true; }

    // Per-frame work (inertia, pressed flashes, animations); `dt` in seconds.
    virtual void Update(float dt) { (void)dt; }
    // Seconds until Update next changes something on its own, while nothing else happens: 0
    // while it moves the element every frame, infinity (the default) when it has nothing to do
    // until something else gives it work. Lets the window sleep while the interface is still.
    virtual double UpdateDueIn() const { return std::numeric_limits<double>::infinity(); }
    // Adds this element's own shapes (children are drawn after it, over it).
    virtual void Draw(DrawContext& context) const { (void)context; }
    // A clip for the children (world pixels), such as a scrolling list's frame.
    virtual std::optional<ui::Rect> ChildClip() const { return std::nullopt; }

    // Pointer input. An element that takes the pointer gets a touch area over its rectangle.
    virtual bool TakesPointer() const { return false; }
    virtual void OnTap(const engine::PointerEvent& event) { (void)event; }
    // A drag is offered to the element under the press, then to its ancestors, until one
    // accepts it (returns true from OnDragStart); that one gets the rest of the drag.
    virtual bool OnDragStart(const engine::PointerEvent& event) {
        (void)event;
        return false;
    }
    virtual void OnDrag(const engine::PointerEvent& event) { (void)event; }
    virtual void OnDragEnd(const engine::PointerEvent& event) { (void)event; }

protected:
    // Lets the canvas mark its root.
    friend class Canvas;
    Canvas* m_Canvas = nullptr;

private:
    std::string m_Name;
    RectTransform m_Rect;
    Element* m_Parent = nullptr;
    std::vector<std::unique_ptr<Element>> m_Children;
    bool m_Active = true;
    bool m_Destroyed = false;
    float m_Alpha = 1.0f;
    bool m_Interactable = true;
    bool m_BlocksPointer = true;
};

// Colour helpers for the elements' tints.
engine::Color WithAlpha(engine::Color color, float alphaFactor);
engine::Color Multiply(engine::Color a, engine::Color b);
engine::Color Lerp(engine::Color a, engine::Color b, float t);

}  // namespace quillory::lindrel::ui
