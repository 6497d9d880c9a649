/*
 * Works out one screen orientation from the player's setting and the device's report, and tells
 * listeners about it. Set-up, the per-frame check and a changed setting all end in
 * ApplyOrientation, which updates the current orientation, reports a change to analytics and calls
 * the listeners. Device facts and allowed orientations wait in static storage and are read once in
 * Initialize, so they must be given before the handler is created. The timer is shared:
 * LockRotation raises it, Update runs it down and ApplyOrientation clears it.
 */
#include "core/startup/DeviceHandler.h"

#include <algorithm>

#include "core/analytics/FirebaseManager.h"
#include "core/constants/CoreConstants.h"

namespace quillory::lindrel {

namespace {

// Read once by Initialize; a later change does not reach a handler that already exists.
const engine::IDeviceFacts*& PendingFacts() {
    static const engine::IDeviceFacts* facts = nullptr;
    return facts;
}

std::vector<DeviceOrientation>& PendingAllowed() {
    static std::vector<DeviceOrientation> allowed;
    return allowed;
}

const engine::IDeviceFacts& BuiltInPhone() {
    static const engine::FixedDeviceFacts phone(1080, 1920);
    return phone;
}

}  // namespace

// 1536 x 2048 gives 1.333 and is Traditional, 1080 x 1920 gives 1.778 and is still Wide, 1080 x
// 2400 gives 2.22 and is UltraWide. The zero test comes before the division.
DeviceRatio RatioForScreen(int width, int height) {
    const int shorter = std::min(width, height);
    const int longer = std::max(width, height);
    if (shorter <= 0) return DeviceRatio::None;
    const float ratio = static_cast<float>(longer) / static_cast<float>(shorter);
    if (ratio < DeviceHandler::MaxTraditionalRatio) return DeviceRatio::Traditional;
    if (ratio < DeviceHandler::MaxWideRatio) return DeviceRatio::Wide;
    return DeviceRatio::UltraWide;
}

std::string_view OrientationName(DeviceOrientation orientation) {
    switch (orientation) {
        case DeviceOrientation::Unknown:
            return "Unknown";
        case DeviceOrientation::Portrait:
            return "Portrait";
        case DeviceOrientation::PortraitUpsideDown:
            return "PortraitUpsideDown";
        case DeviceOrientation::LandscapeLeft:
            return "LandscapeLeft";
        case DeviceOrientation::LandscapeRight:
            return "LandscapeRight";
        case DeviceOrientation::FaceUp:
            return "FaceUp";
        case DeviceOrientation::FaceDown:
            return "FaceDown";
    }
    return "Unknown";
}

DeviceHandler::DeviceHandler() : SceneSingleton(UpdateMode::EveryFrame) {}

void DeviceHandler::SetDeviceFacts(const engine::IDeviceFacts* facts) {
    PendingFacts() = facts;
}

void DeviceHandler::SetAllowedOrientations(std::vector<DeviceOrientation> allowed) {
    PendingAllowed() = std::move(allowed);
}

const engine::IDeviceFacts& DeviceHandler::Facts() const {
    return m_Facts != nullptr ? *m_Facts : BuiltInPhone();
}

void DeviceHandler::Initialize() {
    m_Facts = PendingFacts();
    // An empty pending list leaves the member's default, Portrait alone, so the list is never
    // empty.
    if (!PendingAllowed().empty()) m_AllowedOrientations = PendingAllowed();
    m_Data = DeviceData::Load(Constants::DeviceData);
    // Where Auto can turn the screen, a new player's screen follows the device.
    m_Data.Init(m_AllowedOrientations.size() > 1 ? OrientationType::Auto
                                                 : OrientationType::Portrait);
    Setup();
    m_PrevOrientation = m_CurrentOrientation;
}

void DeviceHandler::Setup() {
    const DeviceOrientation wanted = WantedOrientation();
    ApplyOrientation(IsAllowed(wanted) ? wanted : DeviceOrientation::Portrait);
    RefreshRatio();
}

void DeviceHandler::RefreshRatio() {
    m_Ratio = RatioForScreen(Facts().ScreenWidth(), Facts().ScreenHeight());
}

// An explicit setting ignores the device. Under Auto the raw report comes back, which may be
// Unknown or FaceUp, so callers pass it through IsAllowed.
DeviceOrientation DeviceHandler::WantedOrientation() const {
    switch (m_Data.Orientation()) {
        case OrientationType::Landscape:
            return DeviceOrientation::LandscapeLeft;
        case OrientationType::Portrait:
            return DeviceOrientation::Portrait;
        case OrientationType::Auto:
            break;
    }
    return Facts().Orientation();
}

bool DeviceHandler::IsAllowed(DeviceOrientation orientation) const {
    return std::find(m_AllowedOrientations.begin(), m_AllowedOrientations.end(), orientation) !=
           m_AllowedOrientations.end();
}

// The argument counts only under Auto; an explicit setting decides by itself. That is how
// Landscape still gives LandscapeLeft when only Portrait is allowed and the caller passes
// Portrait.
void DeviceHandler::ApplyOrientation(DeviceOrientation orientation) {
    // Any apply ends a running lock, including one caused by SetOrientation.
    m_Timer = 0.0f;
    switch (m_Data.Orientation()) {
        case OrientationType::Auto:
            m_CurrentOrientation = orientation;
            break;
        case OrientationType::Landscape:
            m_CurrentOrientation = DeviceOrientation::LandscapeLeft;
            break;
        case OrientationType::Portrait:
            m_CurrentOrientation = DeviceOrientation::Portrait;
            break;
    }
    m_ScreenOrientation = m_CurrentOrientation;
    if (m_CurrentOrientation != m_PrevOrientation) {
        if (FirebaseManager::HasInstance())
            FirebaseManager::Instance()->SetUserProperty("Orientation",
                                                         OrientationName(m_CurrentOrientation));
        // From here on the previous orientation equals the current one, so the listeners below
        // receive the new value.
        m_PrevOrientation = m_CurrentOrientation;
    }
    // A listener may subscribe or unsubscribe while it is called: walk a copy, and skip those
    // that left in the meantime.
    const std::vector<Listener> listeners = m_OnDeviceOrientationChanged;
    for (const Listener& listener : listeners) {
        const bool stillThere =
            std::any_of(m_OnDeviceOrientationChanged.begin(), m_OnDeviceOrientationChanged.end(),
                        [&](const Listener& l) { return l.id == listener.id; });
        if (stillThere) listener.call(m_PrevOrientation);
    }
}

void DeviceHandler::Update() {
    if (m_Timer > 0.0f) {
        // The frame that brings the timer to 0 still returns; the check resumes with the next
        // update.
        m_Timer = std::max(0.0f, m_Timer - GetEngine().FrameTime().DeltaTime());
        return;
    }
    const DeviceOrientation wanted = WantedOrientation();
    // The difference test matters because ApplyOrientation calls the listeners even when nothing
    // changed. A report that is not allowed keeps the present orientation.
    if (IsAllowed(wanted) && wanted != m_CurrentOrientation) ApplyOrientation(wanted);
}

int DeviceHandler::SubscribeOrientationChanged(OrientationListener listener) {
    // Ids start at 1 and count up without reuse, so an old id cannot remove a newer listener.
    const int id = m_NextListenerID++;
    m_OnDeviceOrientationChanged.push_back({id, std::move(listener)});
    return id;
}

void DeviceHandler::UnsubscribeOrientationChanged(int id) {
    std::erase_if(m_OnDeviceOrientationChanged, [id](const Listener& l) { return l.id == id; });
}

void DeviceHandler::LockRotation(float duration) {
    m_Timer = std::max(m_Timer, duration);
}

void DeviceHandler::SetOrientation(OrientationType t) {
    // An unchanged setting returns before anything is saved, applied or announced.
    if (t == m_Data.Orientation()) return;
    m_Data.SetOrientation(t);
    // The allowed list filters here as at set-up: applying the device's own orientation under
    // Auto would turn the screen to one no later check would ever turn back.
    const DeviceOrientation wanted = WantedOrientation();
    ApplyOrientation(IsAllowed(wanted) ? wanted : DeviceOrientation::Portrait);
}

}  // namespace quillory::lindrel
