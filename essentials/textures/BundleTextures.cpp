/*
 * Turns PNG assets from bundles into renderer textures and remembers each answer by bundle and
 * asset name, failures included. Get has the renderer load the image at once, while GetSized hands
 * it a decoder to run later; each fills its own map, so one asset asked for both ways makes two
 * textures. The destructor gives the textures back through Clear, so the renderer must outlive
 * this object.
 */
#include "essentials/textures/BundleTextures.h"

#include <cstdint>
#include <span>

#include "engine/sdl/PngCodec.h"
#include "engine/sdl/Renderer2D.h"
#include "essentials/assets/AssetBundleManager.h"
#include "essentials/log/Log.h"

namespace brackenkit::essentials {
namespace {
BundleTextures* g_Shared = nullptr;
}

BundleTextures::~BundleTextures() {
    Clear();
    // Only the registered cache withdraws itself; destroying another one leaves the shared pointer
    // as it is.
    if (g_Shared == this) g_Shared = nullptr;
}

quillory::engine::TextureId BundleTextures::Get(const std::string& bundle,
                                                const std::string& asset) {
    // Leaves before the map is touched, so a headless run stores no entry and logs no warning.
    if (!m_Renderer) return {};
    auto key = std::make_pair(bundle, asset);
    if (auto found = m_Textures.find(key); found != m_Textures.end()) return found->second;

    quillory::engine::TextureId texture{};
    auto* bundles = AssetBundleManager::Instance();
    std::shared_ptr<const Asset> bytes;
    try {
        if (bundles) bytes = bundles->LoadAsset(bundle, asset);
    } catch (const std::exception&) {
        // The manager has logged the bundle it could not open; the texture stays none.
    }
    if (bytes) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->bytes.data());
        texture = m_Renderer->LoadPng(std::span(data, bytes->bytes.size()));
    }
    // No manager, an exception, a missing asset and unusable bytes all end up here as none.
    if (!texture) LogWarning("[BundleTextures] no image " + bundle + "/" + asset);
    // None is stored as well: the next call finds it above and neither loads nor warns again until
    // Clear.
    m_Textures.emplace(std::move(key), texture);
    return texture;
}

quillory::engine::TextureId BundleTextures::GetSized(const std::string& bundle,
                                                     const std::string& asset) {
    if (!m_Renderer) return {};
    auto key = std::make_pair(bundle, asset);
    if (auto found = m_Sized.find(key); found != m_Sized.end()) return found->second;

    quillory::engine::TextureId texture{};
    auto* bundles = AssetBundleManager::Instance();
    std::shared_ptr<const Asset> bytes;
    try {
        if (bundles) bytes = bundles->LoadAsset(bundle, asset);
    } catch (const std::exception&) {
        // The manager has logged the bundle it could not open; the texture stays none.
    }
    if (bytes) {
        // The span only views the asset's memory, so the decoder below must capture `bytes` along
        // with it.
        const std::span<const std::uint8_t> png(
            reinterpret_cast<const std::uint8_t*>(bytes->bytes.data()), bytes->bytes.size());
        // Without a readable header there is no size to create the texture with, and it stays
        // none.
        if (const auto size = quillory::engine::PngSize(png))
            texture = m_Renderer->CreateSizedTexture(
                size->first, size->second,
                // The asset keeps its bundle file mapped for as long as the texture may decode.
                [bytes, png] { return quillory::engine::DecodePng(png); });
    }
    if (!texture) LogWarning("[BundleTextures] no image " + bundle + "/" + asset);
    m_Sized.emplace(std::move(key), texture);
    return texture;
}

std::optional<std::pair<int, int>> BundleTextures::Size(quillory::engine::TextureId texture) const {
    if (!m_Renderer || !texture) return std::nullopt;
    return m_Renderer->TextureSize(texture);
}

void BundleTextures::Clear() {
    if (m_Renderer) {
        for (const auto* textures : {&m_Textures, &m_Sized})
            for (const auto& [key, texture] : *textures)
                if (texture) m_Renderer->DestroyTexture(texture);
    }
    // The ids destroyed above must not be handed out again; a later request loads its asset anew.
    m_Textures.clear();
    m_Sized.clear();
}

BundleTextures* BundleTextures::Shared() {
    return g_Shared;
}
void BundleTextures::SetShared(BundleTextures* textures) {
    g_Shared = textures;
}

}  // namespace brackenkit::essentials
