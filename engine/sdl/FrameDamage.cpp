#include "engine/sdl/FrameDamage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace quillory::engine {

// At least one area is allowed, so the joining loop in Add runs only while two or more rectangles
// exist and its starting pair 0 and 1 is valid.
DamageRegion::DamageRegion(int outputWidth, int outputHeight, std::size_t mostAreas,
                           double wholeShare)
    : m_Output{0, 0, std::max(outputWidth, 0), std::max(outputHeight, 0)},
      m_MostAreas(std::max<std::size_t>(mostAreas, 1)),
      m_WholeShare(wholeShare) {}

void DamageRegion::AddWhole() {
    m_Whole = true;
    m_Areas.assign(1, m_Output);
    m_Uncut.assign(1, true);
}

namespace {

// The parts of `r` outside `cut`, as at most four rectangles: the full-width bands above and
// below it, then the pieces left and right of it between them.
void AddOutside(const PixelRect& r, const PixelRect& cut, std::vector<PixelRect>& out) {
    if (!Overlaps(r, cut)) {
        out.push_back(r);
        return;
    }
    if (cut.y > r.y) out.push_back({r.x, r.y, r.width, cut.y - r.y});
    if (cut.Bottom() < r.Bottom())
        out.push_back({r.x, cut.Bottom(), r.width, r.Bottom() - cut.Bottom()});
    const int top = std::max(r.y, cut.y), bottom = std::min(r.Bottom(), cut.Bottom());
    if (cut.x > r.x) out.push_back({r.x, top, cut.x - r.x, bottom - top});
    if (cut.Right() < r.Right())
        out.push_back({cut.Right(), top, r.Right() - cut.Right(), bottom - top});
}

}  // namespace

void DamageRegion::Add(PixelRect box) {
    if (m_Whole) return;
    box = Intersection(box, m_Output);
    if (box.Empty()) return;
    // A box sharing half or more of the smaller one's pixels with what it meets is joined with
    // it: a card's places before and after a step are drawn as one. Otherwise only what no
    // rectangle holds yet is added: cards flying along a diagonal damage their own boxes, where the
    // box around the overlapping ones would take most of the output.
    bool uncut = false;
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < m_Areas.size(); ++i) {
            if (!Overlaps(m_Areas[i], box)) continue;
            const long long shared = Intersection(box, m_Areas[i]).Area();
            if (shared * 2 < std::min(box.Area(), m_Areas[i].Area())) continue;
            box = Union(box, m_Areas[i]);
            uncut = uncut || m_Uncut[i];
            Remove(i);
            joined = true;
            break;
        }
    }
    if (uncut) {
        AddUncut(box);
        return;
    }
    std::vector<PixelRect> pieces{box}, next;
    for (const PixelRect& area : m_Areas) {
        next.clear();
        for (const PixelRect& piece : pieces) AddOutside(piece, area, next);
        pieces.swap(next);
        if (pieces.empty()) return;
    }
    m_Areas.insert(m_Areas.end(), pieces.begin(), pieces.end());
    m_Uncut.insert(m_Uncut.end(), pieces.size(), false);
    Settle();
}

void DamageRegion::AddUncut(PixelRect box) {
    if (m_Whole) return;
    box = Intersection(box, m_Output);
    if (box.Empty()) return;
    // Joined with the other uncut rectangles it meets (they must stay whole too); the rest
    // give up what the joined box holds.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < m_Areas.size(); ++i) {
            if (!m_Uncut[i] || !Overlaps(m_Areas[i], box)) continue;
            box = Union(box, m_Areas[i]);
            Remove(i);
            joined = true;
            break;
        }
    }
    std::vector<PixelRect> kept;
    std::vector<bool> uncut;
    for (std::size_t i = 0; i < m_Areas.size(); ++i) {
        const std::size_t before = kept.size();
        AddOutside(m_Areas[i], box, kept);
        uncut.insert(uncut.end(), kept.size() - before, m_Uncut[i]);
    }
    kept.push_back(box);
    uncut.push_back(true);
    m_Areas.swap(kept);
    m_Uncut.swap(uncut);
    Settle();
}

void DamageRegion::Settle() {
    while (m_Areas.size() > m_MostAreas) {
        // The pair whose box adds the fewest pixels to what the two cover.
        std::size_t bestA = 0, bestB = 1;
        long long bestGrowth = std::numeric_limits<long long>::max();
        for (std::size_t a = 0; a < m_Areas.size(); ++a)
            for (std::size_t b = a + 1; b < m_Areas.size(); ++b) {
                const long long growth =
                    Union(m_Areas[a], m_Areas[b]).Area() - m_Areas[a].Area() - m_Areas[b].Area();
                if (growth < bestGrowth) bestGrowth = growth, bestA = a, bestB = b;
            }
        const PixelRect joined = Union(m_Areas[bestA], m_Areas[bestB]);
        Remove(bestB);
        Remove(bestA);
        JoinOverlapping(joined);
    }
    long long covered = 0;
    for (const PixelRect& area : m_Areas) covered += area.Area();
    if (static_cast<double>(covered) > m_WholeShare * static_cast<double>(m_Output.Area()))
        AddWhole();
}

void DamageRegion::JoinOverlapping(PixelRect box) {
    // A joined box may reach rectangles that neither part met: join until none is met. Each
    // join takes one rectangle away, so the count only falls. What it holds stays whole.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < m_Areas.size(); ++i) {
            if (!Overlaps(m_Areas[i], box)) continue;
            box = Union(box, m_Areas[i]);
            Remove(i);
            joined = true;
            break;
        }
    }
    m_Areas.push_back(box);
    m_Uncut.push_back(true);
}

void DamageRegion::Remove(std::size_t i) {
    m_Areas.erase(m_Areas.begin() + static_cast<std::ptrdiff_t>(i));
    m_Uncut.erase(m_Uncut.begin() + static_cast<std::ptrdiff_t>(i));
}

namespace {

struct Hasher {
    std::size_t value = 0x9e3779b97f4a7c15ull;

    void Mix(std::uint64_t v) { value = (value ^ v) * 0x100000001b3ull + (value >> 29); }
    void Mix(float f) {
        // Equal floats hash alike: -0 is +0.
        if (f == 0.0f) f = 0.0f;
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        Mix(std::uint64_t{bits});
    }
    void Mix(Vec2 v) { Mix(v.x), Mix(v.y); }
    void Mix(Color c) { Mix(c.r), Mix(c.g), Mix(c.b), Mix(c.a); }
    void Mix(const CenteredRect& r) { Mix(r.center), Mix(r.size); }
    void Mix(std::string_view s) { Mix(std::uint64_t{std::hash<std::string_view>{}(s)}); }
};

}  // namespace

std::size_t HashOf(const DrawList::Item& item) {
    Hasher h;
    h.Mix(static_cast<std::uint64_t>(static_cast<std::int64_t>(item.order)));
    h.Mix(std::uint64_t{item.shape.index()});
    if (item.clip) h.Mix(*item.clip);
    if (const auto* s = std::get_if<SpriteDraw>(&item.shape)) {
        h.Mix(std::uint64_t{s->texture.value});
        h.Mix(s->position), h.Mix(s->size), h.Mix(s->scale), h.Mix(s->rotation);
        h.Mix(s->tint), h.Mix(s->alpha);
        h.Mix(s->source.x), h.Mix(s->source.y), h.Mix(s->source.width), h.Mix(s->source.height);
    } else if (const auto* r = std::get_if<RectDraw>(&item.shape)) {
        h.Mix(r->rect), h.Mix(r->cornerRadius), h.Mix(r->color);
        h.Mix(r->outlineWidth), h.Mix(r->outlineColor);
        h.Mix(r->shadowOffset), h.Mix(r->shadowSpread), h.Mix(r->shadowColor);
    } else if (const auto* t = std::get_if<TextDraw>(&item.shape)) {
        h.Mix(std::uint64_t{t->font.value}), h.Mix(t->text), h.Mix(t->position), h.Mix(t->height),
            h.Mix(t->color);
        h.Mix(std::uint64_t{static_cast<std::uint8_t>(t->align)}), h.Mix(t->script),
            h.Mix(std::uint64_t{t->rightToLeft});
    } else {
        const auto& f = std::get<FanDraw>(item.shape);
        h.Mix(std::uint64_t{f.texture.value}), h.Mix(f.position), h.Mix(f.color);
        h.Mix(std::uint64_t{f.points.size()});
        for (Vec2 p : f.points) h.Mix(p);
        for (Vec2 uv : f.uvs) h.Mix(uv);
    }
    return h.value;
}

namespace {

void AddItem(const DrawList::Item& item,
             const std::function<ItemDamage(const DrawList::Item&)>& bounds, DamageRegion& damage) {
    const ItemDamage d = bounds(item);
    if (d.keepWhole)
        damage.AddUncut(d.box);
    else
        damage.Add(d.box);
}

}  // namespace

void AddListDamage(std::span<const DrawList::Item> before, std::span<const DrawList::Item> after,
                   const std::function<ItemDamage(const DrawList::Item&)>& bounds,
                   DamageRegion& damage) {
    // The runs both lists start and end with draw alike and in the same order against the
    // rest; only the middles are matched.
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const std::span<const DrawList::Item> old = before.subspan(head, before.size() - head - tail);
    const std::span<const DrawList::Item> now = after.subspan(head, after.size() - head - tail);
    if (old.empty() && now.empty()) return;

    // Each new item takes the first old item equal to it not taken yet.
    std::unordered_multimap<std::size_t, std::size_t> byHash;
    byHash.reserve(old.size());
    for (std::size_t i = 0; i < old.size(); ++i) byHash.emplace(HashOf(old[i]), i);
    std::vector<char> taken(old.size(), 0);
    // An item drawn after one that came later in the old list changed place against it: where
    // the two overlap, the picture changes, and that is within the moved item's bounds.
    std::size_t latestOld = 0;
    bool anyTaken = false;
    for (const DrawList::Item& item : now) {
        std::size_t match = old.size();
        auto [first, last] = byHash.equal_range(HashOf(item));
        for (auto it = first; it != last; ++it) {
            const std::size_t i = it->second;
            if (!taken[i] && i < match && old[i] == item) match = i;
        }
        if (match == old.size()) {
            AddItem(item, bounds, damage);
            continue;
        }
        taken[match] = 1;
        if (anyTaken && match < latestOld) AddItem(item, bounds, damage);
        latestOld = anyTaken ? std::max(latestOld, match) : match;
        anyTaken = true;
    }
    for (std::size_t i = 0; i < old.size(); ++i)
        if (!taken[i]) AddItem(old[i], bounds, damage);
}

}  // namespace quillory::engine
