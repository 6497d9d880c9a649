#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/sdl/DrawList.h"

namespace quillory::engine {
class Renderer2D;
}

namespace brackenkit::essentials {

// Textures made from PNG assets of the asset bundles, each decoded once and kept by
// (bundle, asset) until Clear. Built over the renderer that draws them; without one (a headless
// run) every texture is none, so drawing code needs no second path.
//
// Missing assets and bytes that do not decode give none, are logged once and are not retried.
class BundleTextures {
public:
    explicit BundleTextures(quillory::engine::Renderer2D* renderer) : m_Renderer(renderer) {}
    ~BundleTextures();
    BundleTextures(const BundleTextures&) = delete;
    BundleTextures& operator=(const BundleTextures&) = delete;

    bool HasRenderer() const { return m_Renderer != nullptr; }
    // The renderer the textures are made on (null headless), for pictures made elsewhere.
    quillory::engine::Renderer2D* Renderer() const { return m_Renderer; }
    quillory::engine::TextureId Get(const std::string& bundle, const std::string& asset);
    // A texture of a PNG asset drawn from copies made at the sizes it is shown at
    // (Renderer2D::CreateSizedTexture): for large images shown much smaller, as the card faces,
    // backs and board images are. Only the PNG's header is read now; the asset stays mapped
    // and its full image is decoded only while a copy is made. Kept apart from Get's textures
    // (the same asset may be asked for both ways), with the same logging and no retries.
    quillory::engine::TextureId GetSized(const std::string& bundle, const std::string& asset);
    // Pixel size of a texture this cache made; nothing for none or an unknown one.
    std::optional<std::pair<int, int>> Size(quillory::engine::TextureId texture) const;
    // Destroys every texture made so far.
    void Clear();

    // The application's cache, or null (headless runs and tests that set none). Not owned.
    static BundleTextures* Shared();
    static void SetShared(BundleTextures* textures);

private:
    quillory::engine::Renderer2D* m_Renderer;
    std::map<std::pair<std::string, std::string>, quillory::engine::TextureId> m_Textures;
    std::map<std::pair<std::string, std::string>, quillory::engine::TextureId> m_Sized;
};

}  // namespace brackenkit::essentials
