/*
 * Keeps the name of one orientation's background image in step with the store's theme and draws it
 * over the screen. Awake registers with the store and loads the first theme, Refresh reloads it
 * when the background theme changes, and OnDestroy ends the registration. The orientation
 * callbacks only switch the root object on and off, and Draw does nothing while it is off.
 */
#include "ui/background/UIBG.h"

#include "core/events/StoreEvents.h"
#include "core/store/IStoreView.h"
#include "core/themes/ThemeLoader.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/DrawList.h"
#include "essentials/textures/BundleTextures.h"
#include "ui/background/CoverFit.h"

namespace quillory::lindrel {

namespace flux = brackenkit::essentials::flux;

UIBG::UIBG(engine::SceneObject& root, IStoreView* store, bool portrait)
    : m_Root(&root), m_Portrait(portrait), m_Store(store) {
    m_Root->SetActive(false);
}

void UIBG::Awake() {
    // Registering refreshes at once with a full refresh, which this observer ignores; the theme
    // is shown right after instead.
    if (m_Store != nullptr) {
        m_Store->RegisterObserver(this);
        // Lets OnDestroy tell whether the store still exists before it uses the raw pointer.
        m_StoreLife = m_Store->Lifetime();
        m_Registered = true;
    }
    ShowTheme();
}

void UIBG::ShowTheme() {
    if (m_Store == nullptr) return;
    // An id naming no background theme (a card theme, or nothing at all) leaves the image.
    if (auto theme = LoadBGTheme(m_Store->ConfigData().CurBGTheme()))
        m_BG = theme->GetTheme(m_Portrait);
}

void UIBG::Refresh(const flux::IFluxEvent* evt) {
    if (flux::As<ChangedBGThemeEvent>(evt) != nullptr) ShowTheme();
}

void UIBG::OnOrientationEnabled() {
    m_Root->SetActive(true);
}

// The registration stays, so a theme changed while hidden is already in place when this
// orientation returns.
void UIBG::OnOrientationDisabled() {
    m_Root->SetActive(false);
}

bool UIBG::IsShowing() const {
    return m_Root->ActiveSelf();
}

void UIBG::Draw(engine::DrawList& list, engine::CenteredRect screen, int order) const {
    if (!IsShowing()) return;
    auto* textures = brackenkit::essentials::BundleTextures::Shared();
    const engine::TextureId texture =
        textures != nullptr && !m_BG.empty() ? textures->Get("themes", m_BG) : engine::TextureId{};
    const auto size = textures != nullptr ? textures->Size(texture) : std::nullopt;
    // The plain colour fills in when there is no shared texture store, no image name or no known
    // size.
    if (!texture || !size) {
        list.Add(order, engine::RectDraw{screen, 0.0f, PlainColour});
        return;
    }
    engine::SpriteDraw sprite;
    sprite.texture = texture;
    sprite.position = screen.center;
    // A 1000 x 2000 image over a 10 x 10 screen becomes 10 x 20, with 5 units overflowing at the
    // top and at the bottom.
    sprite.size = CoverFit(size->first, size->second, screen.size);
    list.Add(order, sprite);
}

void UIBG::OnDestroy() {
    if (!m_Unregistered && m_Registered && !m_StoreLife.expired())
        m_Store->UnregisterObserver(this);
    // Set even if nothing was registered, so a repeated call does not unregister twice.
    m_Unregistered = true;
}

}  // namespace quillory::lindrel
