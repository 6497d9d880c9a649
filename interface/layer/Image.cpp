/*
 * Turns a texture, or a plain colour when there is none, into draw commands for the element's
 * rectangle. The setters store state; Draw reads it and takes one of three paths: nine pieces for
 * a slice, a fan for a radial fill, or a single quad that may first be fitted to the aspect and
 * then cut by a fill. Rectangles are worked out in the element's own units with y growing upwards
 * and are moved to world space last. Texture regions count pixels from the top, so vertical
 * coordinates are flipped between the two.
 */
#include "interface/layer/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "essentials/textures/BundleTextures.h"

namespace quillory::lindrel::ui {

void Image::SetTexture(engine::TextureId texture, Vec2 pixelSize) {
    m_Texture = texture;
    m_TextureSize = pixelSize;
}

void Image::SetSprite(const std::string& bundle, const std::string& asset) {
    SetBundleSprite(bundle, asset, false);
}

void Image::SetSpriteAtSizeShown(const std::string& bundle, const std::string& asset) {
    SetBundleSprite(bundle, asset, true);
}

// Without a shared cache the image falls back to no texture and a zero size, which Draw paints as
// plain colour.
void Image::SetBundleSprite(const std::string& bundle, const std::string& asset, bool sized) {
    brackenkit::essentials::BundleTextures* textures =
        brackenkit::essentials::BundleTextures::Shared();
    if (textures == nullptr) {
        SetTexture({}, {});
        return;
    }
    const engine::TextureId id =
        sized ? textures->GetSized(bundle, asset) : textures->Get(bundle, asset);
    // When the cache has no size for the id, the size stays zero, and Draw then skips slicing and
    // aspect fitting.
    const auto size = textures->Size(id);
    SetTexture(id, size ? Vec2{static_cast<float>(size->first), static_cast<float>(size->second)}
                        : Vec2{});
}

void Image::SetSliceBorders(SliceBorders borders, float scale) {
    m_Borders = borders;
    m_BorderScale = scale;
}

void Image::SetFillAmount(float amount) {
    // Draw relies on this range: a cut never exceeds the whole rectangle and a sweep never exceeds
    // one turn.
    m_FillAmount = std::clamp(amount, 0.0f, 1.0f);
}

// `own` is in the element's units and `source` in texture pixels; the source is ignored when there
// is no texture.
void Image::DrawPiece(DrawContext& context, const ui::Rect& own, engine::TextureRegion source,
                      engine::Color color) const {
    if (own.width <= 0.0f || own.height <= 0.0f) return;
    const ui::Rect world = Rect().ToWorld(own);
    if (!context.Visible(world)) return;
    if (!m_Texture) {
        context.Add(engine::RectDraw{world.ToCentered(), 0.0f, color});
        return;
    }
    // Size and rotation go to the sprite separately, so the size is scaled along the element's own
    // axes and the centre alone goes through the full transform.
    const Vec2 scale = Rect().WorldScale();
    engine::SpriteDraw sprite;
    sprite.texture = m_Texture;
    sprite.source = source;
    sprite.position = Rect().LocalToWorld().Apply(own.Center());
    sprite.size = {own.width * scale.x, own.height * scale.y};
    sprite.rotation = Rect().WorldRotation();
    sprite.tint = color;
    context.Add(sprite);
}

void Image::DrawRadial(DrawContext& context, const ui::Rect& own, engine::Color color) const {
    if (own.width <= 0.0f || own.height <= 0.0f) return;
    const Vec2 c = own.Center();
    const float hw = own.width * 0.5f, hh = own.height * 0.5f;
    const float mirror = m_FillOrigin == FillOrigin::End ? -1.0f : 1.0f;
    // The point of the rectangle's edge seen from the centre at `angle` (0 up, growing
    // clockwise, or counter-clockwise when mirrored).
    auto edge = [&](float angle) {
        const Vec2 d{std::sin(angle) * mirror, std::cos(angle)};
        // The ray leaves through whichever side it reaches first, hence the smaller distance. The
        // huge value rules out the sides a ray runs parallel to: straight up in a 200 by 100
        // rectangle gives 1e30 and 50, so the top edge wins.
        const float tx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : 1e30f;
        const float ty = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : 1e30f;
        const float t = std::min(tx, ty);
        return Vec2{c.x + d.x * t, c.y + d.y * t};
    };
    constexpr float Turn = 6.28318530718f;
    const float sweep = m_FillAmount * Turn;
    // Angles start at the vertical, so the half width comes first: a 200 by 100 rectangle has its
    // first corner at atan2(100, 50), about 63 degrees, and the others follow by symmetry near
    // 117, 243 and 297.
    const float corner = std::atan2(hw, hh);
    // The edges are straight between corners, so the sweep's ends and the corners it passes are
    // all the outline needs.
    std::vector<Vec2> outline{c, edge(0.0f)};
    // The corners must stay in rising order to keep the outline in sequence. The strict comparison
    // keeps a corner at the very end of the sweep from being added twice.
    for (float a : {corner, Turn * 0.5f - corner, Turn * 0.5f + corner, Turn - corner}) {
        if (a < sweep) outline.push_back(edge(a));
    }
    outline.push_back(edge(sweep));

    const Affine2& world = Rect().LocalToWorld();
    engine::FanDraw fan;
    fan.texture = m_Texture;
    fan.color = color;
    // Fan points are offsets from this centre, so the first one is zero.
    fan.position = world.Apply(c);
    for (const Vec2& p : outline) {
        fan.points.push_back(world.Apply(p) - fan.position);
        // Texture coordinates count from the top-left corner.
        if (m_Texture)
            fan.uvs.push_back({(p.x - own.x) / own.width, 1.0f - (p.y - own.y) / own.height});
    }
    context.Add(std::move(fan));
}

void Image::Draw(DrawContext& context) const {
    const engine::Color color = WithAlpha(m_Color, context.alpha);
    if (color.a <= 0.0f) return;
    ui::Rect own = Rect().OwnRect();
    const Vec2 tex = m_TextureSize;
    const bool hasSize = tex.x > 0.0f && tex.y > 0.0f;

    // A sliced image without a texture or a known size falls through and is drawn as one piece.
    if (m_Type == ImageType::Sliced && hasSize && m_Texture) {
        float l = m_Borders.left * m_BorderScale, r = m_Borders.right * m_BorderScale;
        float b = m_Borders.bottom * m_BorderScale, t = m_Borders.top * m_BorderScale;
        // A rectangle smaller than its borders shrinks them alike, so the corners still meet.
        if (l + r > own.width && l + r > 0.0f) {
            // Borders of 30 and 10 in a width of 20 give k = 0.5 and become 15 and 5; the middle
            // column is then empty and DrawPiece drops it.
            const float k = own.width / (l + r);
            l *= k;
            r *= k;
        }
        if (b + t > own.height && b + t > 0.0f) {
            const float k = own.height / (b + t);
            b *= k;
            t *= k;
        }
        const float xs[4] = {own.Left(), own.Left() + l, own.Right() - r, own.Right()};
        const float ys[4] = {own.Bottom(), own.Bottom() + b, own.Top() - t, own.Top()};
        // Texture rows count from the top; the bottom border is at the texture's last rows.
        const float us[4] = {0.0f, m_Borders.left, tex.x - m_Borders.right, tex.x};
        // These borders are unscaled, unlike those in `ys`. With a height of 64, a bottom of 10
        // and a top of 8 the rows are 64, 54, 8 and 0, so the bottom row reads 10 pixels from 54
        // on.
        const float vs[4] = {tex.y, tex.y - m_Borders.bottom, m_Borders.top, 0.0f};
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                const ui::Rect piece{xs[col], ys[row], xs[col + 1] - xs[col],
                                     ys[row + 1] - ys[row]};
                const engine::TextureRegion source{us[col], vs[row + 1], us[col + 1] - us[col],
                                                   vs[row] - vs[row + 1]};
                if (source.Empty()) continue;
                DrawPiece(context, piece, source, color);
            }
        }
        return;
    }

    if (m_PreserveAspect && hasSize && own.width > 0.0f && own.height > 0.0f) {
        // The smaller ratio keeps the whole texture inside: 50 by 50 in 200 by 100 gives ratios 4
        // and 2, so it is drawn 100 by 100, centred.
        const float fit = std::min(own.width / tex.x, own.height / tex.y);
        const Vec2 size{tex.x * fit, tex.y * fit};
        own = {own.Center().x - size.x * 0.5f, own.Center().y - size.y * 0.5f, size.x, size.y};
    }

    engine::TextureRegion source{0.0f, 0.0f, tex.x, tex.y};
    // The fill works on the fitted rectangle, so its amount is a share of the visible picture.
    if (m_Type == ImageType::Filled) {
        if (m_FillAmount <= 0.0f) return;
        if (m_FillMethod == FillMethod::Radial) {
            DrawRadial(context, own, color);
            return;
        }
        bool fromEnd = m_FillOrigin == FillOrigin::End;
        if (m_FillMethod == FillMethod::Horizontal) {
            // A mirrored bar grows from the other side; the texture itself stays as drawn.
            if (Rect().Mirrored()) fromEnd = !fromEnd;
            // Rectangle and source are cut by the same share, so the texture is not squeezed. At
            // 0.25 from the end, a width of 200 keeps its last 50 units and the texture its last
            // quarter.
            const float w = own.width * m_FillAmount;
            // The origin has to move before the width shrinks, because Right() depends on the
            // width.
            if (fromEnd) own.x = own.Right() - w;
            own.width = w;
            source.width = tex.x * m_FillAmount;
            if (fromEnd) source.x = tex.x - source.width;
        } else {
            const float h = own.height * m_FillAmount;
            if (fromEnd) own.y = own.Top() - h;
            own.height = h;
            source.height = tex.y * m_FillAmount;
            // A fill from the bottom shows the texture's last rows.
            if (!fromEnd) source.y = tex.y - source.height;
        }
    }
    // A fill may have computed a partial region from an unknown size; it is reset here, while the
    // cut rectangle stays.
    if (!hasSize) source = {};
    DrawPiece(context, own, source, color);
}

}  // namespace quillory::lindrel::ui
