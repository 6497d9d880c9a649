/*
 * Keeps the ownership tree of elements and passes their shapes to the draw list under the current
 * clip. Parents own children through unique pointers, children point back with raw ones, and Adopt
 * links the layout transforms alongside. Active, interactable and alpha values are stored per node
 * and combined by climbing to the root on request, so a change to an ancestor needs no update of
 * its descendants.
 */
#include "interface/layer/Element.h"

#include <algorithm>

#include "interface/layer/Canvas.h"

namespace quillory::lindrel::ui {

namespace {

engine::CenteredRect ToEngine(const Rect& r) {
    return r.ToCentered();
}

}  // namespace

void DrawContext::Add(engine::SpriteDraw sprite) {
    std::optional<engine::CenteredRect> c;
    // The shape takes the clip in force at this moment; later changes to the context do not affect
    // it.
    if (clip) c = ToEngine(*clip);
    list.Add(order++, std::move(sprite), c);
}

void DrawContext::Add(engine::RectDraw rect) {
    std::optional<engine::CenteredRect> c;
    if (clip) c = ToEngine(*clip);
    list.Add(order++, std::move(rect), c);
}

void DrawContext::Add(engine::TextDraw text) {
    std::optional<engine::CenteredRect> c;
    if (clip) c = ToEngine(*clip);
    list.Add(order++, std::move(text), c);
}

void DrawContext::Add(engine::FanDraw fan) {
    std::optional<engine::CenteredRect> c;
    if (clip) c = ToEngine(*clip);
    list.Add(order++, std::move(fan), c);
}

bool DrawContext::Visible(const Rect& world) const {
    if (!clip) return true;
    const Rect overlap = clip->Intersect(world);
    // Rectangles that merely share an edge overlap with zero size and count as not visible.
    return overlap.width > 0.0f && overlap.height > 0.0f;
}

Element::Element(std::string name) : m_Name(std::move(name)) {}

Element::~Element() {
    // Children go first so that their transforms leave this one's child list while it exists.
    m_Children.clear();
}

Element& Element::Adopt(std::unique_ptr<Element> child) {
    // Taken before the move below empties `child`, which must not be null.
    Element& ref = *child;
    child->m_Parent = this;
    child->m_Rect.SetParent(&m_Rect);
    m_Children.push_back(std::move(child));
    return ref;
}

// For "Header/Title" the first pass looks for "Header" among the direct children and the second
// for "Title" under it. The first child with a matching name wins, with no return to a later
// namesake, and an empty path gives this element itself.
Element* Element::Find(std::string_view path) {
    Element* node = this;
    while (!path.empty() && node != nullptr) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        Element* next = nullptr;
        for (const auto& child : node->m_Children) {
            if (child->m_Name == name) {
                next = child.get();
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

Canvas* Element::GetCanvas() const {
    const Element* node = this;
    while (node->m_Parent != nullptr) node = node->m_Parent;
    return node->m_Canvas;
}

bool Element::RemoveDestroyed() {
    const std::size_t before = m_Children.size();
    // Erasing a marked child frees its whole subtree, so the recursion below visits only
    // survivors.
    std::erase_if(m_Children,
                  [](const std::unique_ptr<Element>& child) { return child->m_Destroyed; });
    bool removed = m_Children.size() != before;
    // The call stands left of the `||` so that it runs for every child, even once `removed` is
    // true.
    for (const auto& child : m_Children) removed = child->RemoveDestroyed() || removed;
    return removed;
}

bool Element::ActiveInHierarchy() const {
    for (const Element* node = this; node != nullptr; node = node->m_Parent) {
        if (!node->m_Active || node->m_Destroyed) return false;
    }
    return true;
}

bool Element::InteractableInHierarchy() const {
    for (const Element* node = this; node != nullptr; node = node->m_Parent) {
        if (!node->m_Interactable) return false;
    }
    return true;
}

float Element::AlphaInHierarchy() const {
    float alpha = 1.0f;
    for (const Element* node = this; node != nullptr; node = node->m_Parent) alpha *= node->m_Alpha;
    return alpha;
}

engine::Color WithAlpha(engine::Color color, float alphaFactor) {
    color.a *= alphaFactor;
    return color;
}

engine::Color Multiply(engine::Color a, engine::Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// `t` is not clamped: going from 0.2 to 0.6 with a `t` of 1.5 gives 0.8.
engine::Color Lerp(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace quillory::lindrel::ui
