#pragma once

#include <cstdint>
#include <string>

#include "interface/layer/Element.h"

namespace quillory::lindrel::ui {

enum class ImageType : std::uint8_t {
    Simple,  // the texture stretched over the rectangle (or fitted, with PreserveAspect)
    Sliced,  // nine-slice: corners keep their size, edges and centre stretch
    Filled,  // only `FillAmount` of the texture shows, from `FillOrigin` (bars)
};
// Radial fills sweep round the centre from twelve o'clock, clockwise (origin Start) or
// counter-clockwise (End), like a clock's hand.
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial };
// Where a fill starts: the left or bottom end, or the right or top end. A mirrored image (see
// RectTransform) swaps the ends of a horizontal fill; vertical and radial fills keep theirs (a
// clock runs clockwise in every language).
enum class FillOrigin : std::uint8_t { Start, End };

// Borders of a nine-slice texture, in texture pixels from each edge.
struct SliceBorders {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

// A texture (or, without one, a plain colour) drawn over the element's rectangle, tinted by
// `Color`.
class Image : public Element {
public:
    explicit Image(std::string name = {}) : Element(std::move(name)) {}

    // `pixelSize`: the texture's size in pixels (for aspect and slicing).
    void SetTexture(engine::TextureId texture, Vec2 pixelSize);
    // A texture of the asset bundles, through the shared bundle texture cache (none headless).
    void SetSprite(const std::string& bundle, const std::string& asset);
    // The same for a large picture shown much smaller (card art): drawn from copies reduced by
    // area to the size shown (BundleTextures::GetSized). The whole picture is drawn: slices,
    // fills and regions do not apply.
    void SetSpriteAtSizeShown(const std::string& bundle, const std::string& asset);
    engine::TextureId Texture() const { return m_Texture; }

    engine::Color Color() const { return m_Color; }
    void SetColor(engine::Color color) { m_Color = color; }
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool on) { m_PreserveAspect = on; }

    ImageType Type() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }
    // `scale`: reference pixels per texture pixel of the borders.
    void SetSliceBorders(SliceBorders borders, float scale = 1.0f);

    void SetFill(FillMethod method, FillOrigin origin) {
        m_FillMethod = method;
        m_FillOrigin = origin;
    }
    float FillAmount() const { return m_FillAmount; }
    // Clamped to 0..1.
    void SetFillAmount(float amount);

    void Draw(DrawContext& context) const override;

private:
    void SetBundleSprite(const std::string& bundle, const std::string& asset, bool sized);
    void DrawPiece(DrawContext& context, const ui::Rect& own, engine::TextureRegion source,
                   engine::Color color) const;
    void DrawRadial(DrawContext& context, const ui::Rect& own, engine::Color color) const;

    engine::TextureId m_Texture{};
    Vec2 m_TextureSize{};
    engine::Color m_Color{};
    bool m_PreserveAspect = false;
    ImageType m_Type = ImageType::Simple;
    SliceBorders m_Borders{};
    float m_BorderScale = 1.0f;
    FillMethod m_FillMethod = FillMethod::Horizontal;
    FillOrigin m_FillOrigin = FillOrigin::Start;
    float m_FillAmount = 1.0f;
};

}  // namespace quillory::lindrel::ui
