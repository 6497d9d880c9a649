/*
 * Sets up the layers over the board, moves them on and finds controls on them for scripted presses
 * and typing. The constructor fills in missing layers, Connect routes store callbacks to the HUD,
 * and FillGameScene makes the goals, the HUD, the screens, the celebration's drawer and the
 * Driver. From then on the Driver calls Update, while the celebration is drawn through the Win
 * layer's own callback. Much of this may be absent (no store, no screen manager, no celebration),
 * so the methods test each part before using it.
 */
#include "app/game/GameInterface.h"

#include <algorithm>
#include <string>

#include "core/analytics/FirebaseManager.h"
#include "core/goals/GoalManager.h"
#include "core/images/ImageProvider.h"
#include "core/startup/DeviceHandler.h"
#include "core/store/LindrelStore.h"
#include "effects/win/WinAnimationDrawer.h"
#include "effects/win/WinAnimationRenderer.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/sdl/LayerStack.h"
#include "essentials/flux/SDispatcher.h"
#include "essentials/textures/BundleTextures.h"
#include "interface/layer/Button.h"
#include "interface/layer/Canvas.h"
#include "interface/layer/TextInput.h"
#include "interface/layer/TextMeasure.h"
#include "interface/manager/UIManager.h"
#include "localization/LocalizationManager.h"
#include "ui/daily/UIDailyGiftRenderer.h"
#include "ui/hud/HudLayer.h"
#include "ui/hud/UIGame.h"
#include "ui/hud/UIItems.h"
#include "ui/hud/UITooltipManager.h"
#include "ui/screens/ScreenLayer.h"
#include "ui/screens/WindowView.h"

namespace quillory::lindrel::app {

namespace {

// The first control under `element` (in drawing order) that presses `operation`, a pressable
// one before one that is not.
void FindIn(const ui::Element& element, std::string_view operation, const ui::Button*& best) {
    // The walk is depth first, parent before children, and `best` is carried through the whole
    // recursion, so the caller must start it at null.
    if (const auto* button = dynamic_cast<const ui::Button*>(&element);
        button != nullptr && button->Operation() == operation) {
        // A found control is replaced only once, by the first pressable one after an unpressable
        // one. With three matches that are unpressable, pressable, pressable, `best` goes to the
        // first, then the second, and stays there.
        if (best == nullptr || (!best->CanPress() && button->CanPress())) best = button;
    }
    for (const auto& child : element.Children()) FindIn(*child, operation, best);
}

// Reduces a canvas to the one control FindIn settles on. The screen size comes from the same
// canvas as the rectangle, so a caller can scale one by the other whichever layer the control lies
// on.
std::optional<GameInterface::ControlArea> AreaIn(const ui::Canvas& canvas,
                                                 std::string_view operation) {
    const ui::Button* found = nullptr;
    FindIn(canvas.Root(), operation, found);
    if (found == nullptr) return std::nullopt;
    const ui::Rect rect = found->Rect().WorldRect();
    return GameInterface::ControlArea{rect.x,
                                      rect.y,
                                      rect.width,
                                      rect.height,
                                      canvas.ScreenSize().x,
                                      canvas.ScreenSize().y,
                                      found->CanPress()};
}

// The first shown text field under `element` that takes text, in drawing order.
ui::TextInput* FirstInput(ui::Element& element) {
    // An element switched off ends the search of its whole branch, since nothing below it can be
    // shown.
    if (!element.ActiveSelf()) return nullptr;
    // ActiveSelf above covers only this element. The hierarchy checks also take in its ancestors,
    // including those above the element where the search began.
    if (auto* input = dynamic_cast<ui::TextInput*>(&element);
        input != nullptr && input->ActiveInHierarchy() && input->InteractableInHierarchy())
        return input;
    // The first field found ends the loop and is passed straight up, so later siblings are not
    // visited.
    for (const auto& child : element.Children())
        if (ui::TextInput* found = FirstInput(*child)) return found;
    return nullptr;
}

}  // namespace

// Moves the HUD on in the component phase of every frame, so its elements are laid out before
// the frame draws them, in both drivers.
class GameInterface::Driver final : public engine::Component {
public:
    // Keeps a plain reference to the interface, so the interface must outlive the last update of
    // this component, which itself belongs to the game scene.
    explicit Driver(GameInterface& owner)
        : engine::Component(UpdateMode::EveryFrame), m_Owner(owner) {}

protected:
    // Unscaled time keeps the HUD and the screens moving at their normal rate when the game's time
    // is slowed or stopped.
    void Update() override { m_Owner.Update(GetEngine().FrameTime().UnscaledDeltaTime()); }
    // Tells the engine when the next update is needed, as worked out from the HUD and the screens.
    double UpdateDueIn() const override { return m_Owner.UpdateDueIn(); }

private:
    GameInterface& m_Owner;
};

// Works on its own copy of the layer pointers, and from here on none of the four layers nor the
// text measure is null, which is why the other methods use them without a test.
GameInterface::GameInterface(Layers layers) : m_Layers(layers) {
    if (m_Layers.Hud == nullptr || m_Layers.Win == nullptr || m_Layers.Screens == nullptr ||
        m_Layers.Raised == nullptr) {
        m_OwnLayers = std::make_unique<engine::LayerStack>();
        // Only the empty slots are filled, so layers handed in are kept even beside made ones. The
        // list runs from the lowest layer to the highest, and made layers are added in that order.
        for (engine::DrawLayer** layer :
             {&m_Layers.Hud, &m_Layers.Win, &m_Layers.Screens, &m_Layers.Raised})
            if (*layer == nullptr) *layer = &m_OwnLayers->Add(/*pixelSpace=*/true);
        // Gives the made layers a size of 1080 by 1920 pixels, as no window sets one for them.
        // Layout and the areas FindControl reports depend on it.
        m_OwnLayers->SetViewport(1080, 1920);
    }
    if (m_Layers.Text == nullptr) {
        m_OwnText = std::make_unique<ui::FixedAdvanceMeasure>();
        m_Layers.Text = m_OwnText.get();
    }
    // Can be installed this early because DrawWin returns at once until FillGameScene has made the
    // drawer. The callback holds `this`, so the destructor has to take it off again.
    m_Layers.Win->drawer = [this](engine::DrawList& list) {
        DrawWin(list);
    };
}

// The Win layer may belong to the caller and live on, so its callback into this object is cleared
// before anything is torn down. The screens and then the HUD go next, while the environment, the
// pictures and the layers they were made with still exist.
GameInterface::~GameInterface() {
    m_Layers.Win->drawer = nullptr;
    m_Screens.reset();
    m_Hud.reset();
}

void GameInterface::SetAppDetails(std::string version, std::string servicesAddress,
                                  engine::IUrlOpener* urls) {
    m_Environment.AppVersion = std::move(version);
    m_Environment.ServicesAddress = std::move(servicesAddress);
    m_Environment.Urls = urls;
}

// Each callback looks at m_Hud when it is called, not when it is set, so calls made before the HUD
// exists do nothing. They hold `this` and must not be called once the interface is gone.
void GameInterface::Connect(StoreEnvironment& environment) {
    environment.ShowTooltip = [this](std::string_view channel, std::string_view key,
                                     std::string_view color, int layer) {
        if (m_Hud) m_Hud->Tooltips().ShowBoardTooltip(channel, key, color, layer);
    };
    environment.StopAllTooltips = [this] {
        if (m_Hud) m_Hud->Tooltips().StopAllChannels();
    };
    // This is the end of the coin path: the store calls it, and it goes straight to the HUD's
    // counter. The screens' callback of the same name, set in ConnectScreens, goes to the store
    // instead.
    environment.AnimateCoins = [this](int from, int to, float seconds) {
        if (m_Hud) m_Hud->Items().ShowCoins(from, to, seconds);
    };
}

// Fills m_Environment with plain pointers into the store and the managers, none of them owned
// here. It has to run before the HUD, the daily gift and the screens are used, as they work from
// this environment.
void GameInterface::ConnectScreens(LindrelStore& store) {
    m_Environment.Store = &store;
    m_Environment.Dispatch = [](const brackenkit::essentials::flux::IFluxEvent& evt) {
        brackenkit::essentials::flux::SDispatcher::Instance().Dispatch(evt);
    };
    // The screen manager and the device are looked up once, here, and stay null if they do not
    // exist yet. The logging and text callbacks below look theirs up on every call.
    m_Environment.Screens = UIManager::HasInstance() ? UIManager::Instance() : nullptr;
    m_Environment.Device = DeviceHandler::HasInstance() ? DeviceHandler::Instance() : nullptr;
    m_Environment.Orientation = DeviceHandler::HasInstance() ? DeviceHandler::Instance() : nullptr;
    m_Environment.Media = &store.Media();
    m_Environment.Ads = store.Environment().Ads.get();
    m_Environment.Clock = store.Environment().Clock;
    m_Environment.LogEvent = [](std::string_view name) {
        if (FirebaseManager::HasInstance()) FirebaseManager::Instance()->LogEvent(name);
    };
    m_Environment.LogEventWith = [](std::string_view name, std::string_view parameter,
                                    std::string_view value) {
        if (FirebaseManager::HasInstance())
            FirebaseManager::Instance()->LogEvent(name, parameter, value);
    };
    m_Environment.LogException = [](std::string_view message) {
        if (FirebaseManager::HasInstance()) FirebaseManager::Instance()->LogException(message);
    };
    // Without a localization manager every key gives an empty string, so callers always get a
    // string and never a null.
    m_Environment.Text = [](std::string_view key) {
        auto* localization = brackenkit::localization::LocalizationManager::Existing();
        return localization != nullptr ? localization->GetTextValue(std::string(key))
                                       : std::string();
    };
    // Three things can be missing here: the manager, the language's font data and the font id in
    // it. Each falls through to an empty name.
    m_Environment.LanguageFont = [](std::string_view code, int fontId) {
        auto* localization = brackenkit::localization::LocalizationManager::Existing();
        const auto fonts = localization != nullptr ? localization->LanguageFontData(code) : nullptr;
        const auto* font = fonts != nullptr ? fonts->Fonts().Find(fontId) : nullptr;
        return font != nullptr ? font->Font() : std::string();
    };
    // Through the store: the HUD's counter counts, and the open screens show the new balance.
    m_Environment.AnimateCoins = [&store](int from, int to, float seconds) {
        store.ShowCoins(from, to, seconds);
    };
    // The thumbnails are made on the renderer the bundle textures use (none headless, where they
    // are still decoded and sized).
    if (!m_Images) {
        // Made once and kept if the game scene loads again. The provider takes its renderer at
        // creation, so a later call here does not change it.
        auto* textures = brackenkit::essentials::BundleTextures::Shared();
        m_Images =
            std::make_unique<ImageProvider>(textures != nullptr ? textures->Renderer() : nullptr);
    }
    m_Environment.Images = m_Images.get();
    m_Environment.AnimateWands = [this](int from, int to, float seconds) {
        if (m_Hud) m_Hud->Items().ShowWand(from, to, seconds);
    };
}

// Needs a current engine. The order matters: the environment is completed first, then the HUD and
// the rest are built from it, and the celebration's touch area is registered last.
void GameInterface::FillGameScene(engine::Scene& scene) {
    engine::Engine& engine = *engine::Engine::Current();
    LindrelStore* store = LindrelStore::Instance();
    // The day's goals take the board's reports through the store.
    auto& goals = engine.CreateObject("GoalManager", &scene).AddComponent<goals::GoalManager>();
    // Without a store only the goal manager is made. The HUD, the screens and the drawer stay
    // null, and updates, drawing and typing then do nothing.
    if (store == nullptr) return;
    goals.SetHost(&store->GoalHost());
    // The day changes by the store's clock, and the goals screen counts down by it.
    goals.SetClock(store->Environment().Clock);
    ConnectScreens(*store);
    // Set after ConnectScreens, which does not fill in the goals, and before the HUD is built with
    // the environment.
    m_Environment.Goals = &goals;

    // The HUD and the celebration make their objects in the active scene; they belong to the
    // game scene, which outlives the start-up scene.
    engine::Scene& active = engine.ActiveScene();
    // Objects made without naming a scene land in the active one, so the game scene is active only
    // for this stretch. The earlier scene is put back below, and any new exit in between would
    // have to put it back too.
    engine.SetActiveScene(scene);
    m_Hud = std::make_unique<ui::HudLayer>(engine, *m_Layers.Hud, *m_Layers.Raised, m_Environment,
                                           *m_Layers.Text);
    // The daily gift's button sits in each HUD's layout, shown and hidden with it.
    for (ui::UIGame* hud : {&m_Hud->Portrait(), &m_Hud->Landscape()})
        engine.CreateObject("UIDailyGiftRenderer", &scene)
            .AddComponent<UIDailyGiftRenderer>(hud->Root(), hud->IsPortrait(), m_Environment);
    UIDailyGiftRenderer::RegisterOperation();
    // Without a screen manager there is no screen layer: FindControl then searches the HUD alone,
    // and TypeText returns false.
    if (UIManager::HasInstance())
        m_Screens = std::make_unique<ScreenLayer>(*m_Layers.Screens, *m_Layers.Text,
                                                  *UIManager::Instance());
    engine.CreateObject("InterfaceDriver", &scene).AddComponent<Driver>(*this);

    // The celebration of the game scene, made now so that its drawing is attached before its
    // first show (its level-up coins are counted on the victory screen with the win's).
    WinAnimationRenderer& win = *WinAnimationRenderer::Instance();
    win.SetDevice(m_Environment.Device);
    win.SetTextSource(m_Environment.Text);
    m_WinDrawer = std::make_unique<WinAnimationDrawer>();
    m_WinDrawer->Attach(win);
    engine.SetActiveScene(active);

    engine::DrawLayer& layer = *m_Layers.Win;
    // Only while the celebration shows does it take the taps, and then all of them: the board
    // beneath must not move under it.
    engine::PointerHandlers handlers;
    // The instance is looked up at each tap, since the celebration may have gone or been replaced
    // after this was registered. The viewport is read then as well, so a resized window is
    // handled.
    handlers.onTap = [&layer](const engine::PointerEvent& event) {
        if (!WinAnimationRenderer::HasInstance()) return;
        WinAnimationDrawer::Tap(*WinAnimationRenderer::Instance(), event.worldPosition,
                                layer.camera.ViewportWidth(), layer.camera.ViewportHeight());
    };
    // A square centred on the origin and reaching 500,000 units each way, far past any real
    // viewport, so no tap misses it while it is enabled.
    m_WinTarget = layer.pointers.Add(engine::CenteredRect{{0.0f, 0.0f}, {1.0e6f, 1.0e6f}}, 0,
                                     std::move(handlers));
    // Starts disabled, otherwise it would swallow the board's taps before any celebration. Update
    // turns it on and off through the kept handle.
    layer.pointers.SetEnabled(m_WinTarget, false);
}

// Takes the sooner of the two, starting from "nothing due" so that a missing part has no say. If
// the HUD is due in 0.5 and the screens in 2.0, the result is 0.5.
double GameInterface::UpdateDueIn() const {
    double due = engine::Component::NoUpdateDue;
    if (m_Hud) due = std::min(due, m_Hud->UpdateDueIn());
    if (m_Screens) due = std::min(due, m_Screens->UpdateDueIn());
    return due;
}

void GameInterface::Update(float dt) {
    if (m_Hud) m_Hud->Update(dt);
    if (m_Screens) m_Screens->Update(dt);
    if (m_WinDrawer && WinAnimationRenderer::HasInstance()) {
        WinAnimationRenderer& win = *WinAnimationRenderer::Instance();
        // The drawer is bound to one particular renderer. When another instance has taken its
        // place, the drawer is attached again before it draws from it.
        if (!m_WinDrawer->IsAttachedTo(win)) m_WinDrawer->Attach(win);
        auto shown = [](const WinAnimationSet& set) {
            return set.Root != nullptr && set.Root->ActiveInHierarchy();
        };
        // Either orientation's set being shown is enough to take the taps. This is set afresh on
        // each update, so the touch area follows the celebration without being told of its show or
        // hide.
        m_Layers.Win->pointers.SetEnabled(m_WinTarget,
                                          shown(win.Portrait()) || shown(win.Landscape()));
    }
}

void GameInterface::DrawWin(engine::DrawList& list) const {
    if (!m_WinDrawer || !WinAnimationRenderer::HasInstance()) return;
    m_WinDrawer->Draw(*WinAnimationRenderer::Instance(), list, m_Layers.Win->camera.ViewportWidth(),
                      m_Layers.Win->camera.ViewportHeight(), m_Layers.Font);
}

// Searches from the top down: the celebration's hide button as a case of its own, then the
// screens, then the HUD. A pressable control returns at once, while the first unpressable one is
// kept in `fallback` and returned only if the search ends without a better one.
std::optional<GameInterface::ControlArea> GameInterface::FindControl(
    std::string_view operation) const {
    std::optional<ControlArea> fallback;
    // The celebration's hide button is drawn by the celebration's own drawer, not a screen.
    if (operation == "WinAnimationRenderer.Hide" && WinAnimationRenderer::HasInstance()) {
        const WinAnimationRenderer& win = *WinAnimationRenderer::Instance();
        const int width = m_Layers.Win->camera.ViewportWidth();
        const int height = m_Layers.Win->camera.ViewportHeight();
        const WinAnimationSet* sets[] = {&win.Portrait(), &win.Landscape()};
        for (int i = 0; i < 2; ++i) {
            // Index 0 is the portrait set and 1 the landscape one, and `i == 0` below passes that
            // on, so the array's order must not change.
            if (sets[i]->HideButton == nullptr || !sets[i]->HideButton->ActiveInHierarchy())
                continue;
            const engine::CenteredRect rect =
                WinAnimationDrawer::HideButtonRect(i == 0, width, height);
            return ControlArea{rect.Left(),
                               rect.Bottom(),
                               rect.size.x,
                               rect.size.y,
                               static_cast<float>(width),
                               static_cast<float>(height),
                               true};
        }
        return std::nullopt;
    }
    // Returns an area only when it can be pressed. If the top screen's match is disabled and the
    // screen below has an enabled one, the lower one is the answer; if both are disabled, the top
    // one stays as the fallback.
    auto consider = [&](const ui::Canvas& canvas) {
        auto area = AreaIn(canvas, operation);
        if (area && !area->pressable && !fallback) fallback = area;
        return area && area->pressable ? area : std::nullopt;
    };
    if (m_Screens != nullptr) {
        // The last entry is the topmost screen, so the list is walked backwards.
        const auto& shown = m_Screens->Shown();
        for (auto view = shown.rbegin(); view != shown.rend(); ++view)
            if (auto area = consider((*view)->GetCanvas())) return area;
    }
    if (m_Hud != nullptr)
        for (const ui::UIGame* hud : {&m_Hud->Portrait(), &m_Hud->Landscape()}) {
            const ui::Button* button = hud->ButtonFor(operation);
            // Controls placed in the HUD's layout from outside it (the daily gift) are found by
            // their operation.
            if (button == nullptr && hud->Root().ActiveInHierarchy())
                if (auto area = consider(*hud->HudCanvas())) return area;
            // Also ends the turn for a HUD whose canvas search above found nothing pressable. A
            // button that is not shown is passed over without becoming the fallback.
            if (button == nullptr || !button->ActiveInHierarchy()) continue;
            const ui::Rect rect = button->Rect().WorldRect();
            const ui::Canvas& canvas = *hud->HudCanvas();
            ControlArea area{rect.x,
                             rect.y,
                             rect.width,
                             rect.height,
                             canvas.ScreenSize().x,
                             canvas.ScreenSize().y,
                             button->CanPress()};
            if (area.pressable) return area;
            if (!fallback) fallback = area;
        }
    return fallback;
}

ui::Canvas* GameInterface::TopCanvas() const {
    if (m_Screens == nullptr || m_Screens->Shown().empty()) return nullptr;
    // The top screen's window is the last one shown.
    return &m_Screens->Shown().back()->GetCanvas();
}

// Sets the focus only when no field has it, so repeated calls go on in the same field. The focus
// has to be set before the text is fed, because the canvas gives text to its focused field.
bool GameInterface::TypeText(std::string_view utf8) {
    ui::Canvas* canvas = TopCanvas();
    if (canvas == nullptr) return false;
    if (canvas->FocusedInput() == nullptr) {
        ui::TextInput* input = FirstInput(canvas->Root());
        if (input == nullptr) return false;
        canvas->SetFocus(input);
    }
    return canvas->FeedText(utf8);
}

// Unlike TypeText, this never picks a field itself, so keys pressed with no field focused do not
// start typing somewhere.
void GameInterface::FeedText(std::string_view utf8) {
    if (ui::Canvas* canvas = TopCanvas()) canvas->FeedText(utf8);
}

void GameInterface::FeedBackspace() {
    if (ui::Canvas* canvas = TopCanvas()) canvas->FeedBackspace();
}

void GameInterface::FeedSubmit() {
    if (ui::Canvas* canvas = TopCanvas()) canvas->FeedSubmit();
}

}  // namespace quillory::lindrel::app
