#include "effects/art/MascotPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillory::lindrel::art {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kArmRest = 12.0f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Smooth(float v) {
    v = Clamp01(v);
    return v * v * (3.0f - 2.0f * v);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Rises from 0 to 1 and overshoots a little before settling: a pop.
float EaseOutBack(float v) {
    v = Clamp01(v);
    const float c = 1.7f;
    const float u = v - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}
// 0 at the start and end of one period of `period` seconds, 1 in its middle.
float Hump(float seconds, float period) {
    const float s = std::sin(kPi * std::fmod(seconds, period) / period);
    return s * s;
}

// The sceptre keeps upright (give or take `lean`) whatever the front arm does.
void HoldSceptre(MascotPose& pose, float lean) {
    pose[MascotPartId::Sceptre].rotation = -pose[MascotPartId::ArmFront].rotation + lean;
}

// A jump of `height` units over the air time; the shadow shrinks as the king rises (and keeps
// its size while he comes up from below the ground line).
void Lift(MascotPose& pose, float height) {
    pose[MascotPartId::Body].offset.y += height;
    const float shrink = 1.0f - std::clamp(height / 160.0f, 0.0f, 0.5f);
    pose[MascotPartId::Shadow].scale = {shrink, shrink};
}

}  // namespace

MascotPose RestPose() {
    MascotPose pose;
    pose[MascotPartId::ArmFront].rotation = kArmRest;
    pose[MascotPartId::ArmBack].rotation = -kArmRest;
    HoldSceptre(pose, 0.0f);
    return pose;
}

MascotPose SplashPose(float t) {
    MascotPose pose = RestPose();
    // 0 to 0.5 s: pops up from below the ground line in an arc and lands with a squash.
    const float jump = Clamp01(t / 0.5f);
    const float arc = std::sin(kPi * jump);
    Lift(pose, Lerp(-120.0f, 0.0f, Smooth(jump * 1.6f)) + 70.0f * arc);
    const float grow = Lerp(0.35f, 1.0f, EaseOutBack(jump * 1.25f));
    const float landing = Hump(Clamp01((t - 0.45f) / 0.2f), 1.0f);
    pose[MascotPartId::Body].scale = {grow * (1.0f + 0.06f * landing),
                                      grow * (1.0f - 0.08f * landing)};
    // 0.55 to 1.5 s: the back arm comes up, waves three times and comes down for the end.
    const float raise = Smooth((t - 0.55f) / 0.2f) * (1.0f - Smooth((t - 1.25f) / 0.25f));
    const float wave = std::sin(2.0f * kPi * 3.0f * Clamp01((t - 0.65f) / 0.6f));
    pose[MascotPartId::ArmBack].rotation = Lerp(-kArmRest, -150.0f + 18.0f * wave, raise);
    pose[MascotPartId::Head].rotation = -6.0f * raise;
    return pose;
}

MascotPose MessagePose(float t) {
    MascotPose pose = RestPose();
    // Two nods, one per second.
    const float nod = Hump(t, 1.0f);
    pose[MascotPartId::Head].offset.y = -12.0f * nod;
    pose[MascotPartId::Head].rotation = -7.0f * nod;
    // The front arm points the sceptre out towards the message, moving a little.
    pose[MascotPartId::ArmFront].rotation = 72.0f + 8.0f * std::sin(kPi * t);
    HoldSceptre(pose, -38.0f);
    pose[MascotPartId::Body].scale.y = 1.0f + 0.012f * std::sin(kPi * t);
    return pose;
}

MascotPose VictoryPose(float t) {
    MascotPose pose = RestPose();
    // One jump a second: 0.2 s crouched, 0.6 s in the air, 0.2 s landing.
    const float phase = std::fmod(t, 1.0f);
    const float air = Clamp01((phase - 0.2f) / 0.6f);
    const float height = 46.0f * std::sin(kPi * air);
    Lift(pose, height);
    const float crouch = phase < 0.2f   ? Hump(phase, 0.4f)
                         : phase > 0.8f ? Hump(1.0f - phase, 0.4f)
                                        : 0.0f;
    pose[MascotPartId::Body].scale = {1.0f + 0.07f * crouch, 1.0f - 0.09f * crouch};
    // Both arms up, swinging with the jump.
    const float swing = std::sin(2.0f * kPi * phase);
    pose[MascotPartId::ArmFront].rotation = 150.0f + 10.0f * swing;
    pose[MascotPartId::ArmBack].rotation = -150.0f - 10.0f * swing;
    HoldSceptre(pose, 18.0f);
    // The crown lags the head: it lifts off as the king comes down and drops back on landing.
    const float lag = Clamp01((phase - 0.35f) / 0.55f);
    pose[MascotPartId::Crown].offset.y = 16.0f * std::sin(kPi * lag);
    pose[MascotPartId::Crown].rotation = 7.0f * std::sin(2.0f * kPi * lag);
    pose[MascotPartId::Head].rotation = 4.0f * std::sin(2.0f * kPi * t / 2.0f);
    return pose;
}

MascotPose IdlePose(float t) {
    MascotPose pose = RestPose();
    const float breath = std::sin(2.0f * kPi * t / 2.0f);
    pose[MascotPartId::Body].scale = {1.0f - 0.008f * breath, 1.0f + 0.022f * breath};
    pose[MascotPartId::Head].offset.y = 2.5f * breath;
    pose[MascotPartId::ArmFront].rotation = kArmRest + 2.0f * breath;
    pose[MascotPartId::ArmBack].rotation = -kArmRest - 2.0f * breath;
    HoldSceptre(pose, 0.0f);
    // One blink, 1.3 to 1.46 s.
    const float blink = Hump(Clamp01((t - 1.3f) / 0.16f), 1.0f);
    pose[MascotPartId::Eyes].scale.y = 1.0f - 0.9f * blink;
    return pose;
}

std::array<PlacedPart, kMascotPartCount> PlaceMascot(const MascotPose& pose, engine::Vec2 feet,
                                                     float unitsToSpace) {
    struct Frame {
        engine::Vec2 pivot;
        float rotation;  // degrees
        engine::Vec2 scale;
    };
    std::array<Frame, kMascotPartCount> frames{};
    std::array<PlacedPart, kMascotPartCount> placed{};
    auto rotate = [](engine::Vec2 v, float degrees) {
        const float r = degrees * kPi / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        return engine::Vec2{v.x * c - v.y * s, v.x * s + v.y * c};
    };
    for (std::size_t i = 0; i < kMascotParts.size(); ++i) {
        const MascotPart& part = kMascotParts[i];
        const PartPose& p = pose.parts[i];
        const engine::Vec2 local = part.offset + p.offset;
        Frame frame;
        if (part.parent < 0) {
            frame.pivot = feet + local * unitsToSpace;
            frame.rotation = p.rotation;
            frame.scale = {p.scale.x * unitsToSpace, p.scale.y * unitsToSpace};
        } else {
            const Frame& up = frames[static_cast<std::size_t>(part.parent)];
            const engine::Vec2 scaled{local.x * up.scale.x, local.y * up.scale.y};
            frame.pivot = up.pivot + rotate(scaled, up.rotation);
            frame.rotation = up.rotation + p.rotation;
            frame.scale = {up.scale.x * p.scale.x, up.scale.y * p.scale.y};
        }
        frames[i] = frame;
        // The image's centre seen from its pivot (image y runs down, the space's up).
        const engine::Vec2 fromPivot{(0.5f - part.pivot.x) * part.size.x,
                                     (part.pivot.y - 0.5f) * part.size.y};
        const engine::Vec2 scaled{fromPivot.x * frame.scale.x, fromPivot.y * frame.scale.y};
        placed[i] = {frame.pivot + rotate(scaled, frame.rotation),
                     {part.size.x * frame.scale.x, part.size.y * frame.scale.y},
                     frame.rotation,
                     frame.pivot};
    }
    return placed;
}

}  // namespace quillory::lindrel::art
