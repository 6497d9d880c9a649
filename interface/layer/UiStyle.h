#pragma once

#include <cstdint>

#include "engine/core/Color.h"
#include "interface/layer/AnimatedGroup.h"
#include "interface/layer/Button.h"

// The interface's look in one place, so that screens use names and not numbers. Every value
// here is described, with its reason, in docs/ui-style.md; change both together. Sizes are
// reference pixels (1080 × 1920 portrait, 1920 × 1080 landscape).
namespace quillory::lindrel::ui::style {

// 0xRRGGBB with an alpha of 0..1.
constexpr engine::Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

// Palette.
inline constexpr engine::Color Ink = Hex(0x1F2A30);          // titles and body text
inline constexpr engine::Color InkMuted = Hex(0x5A666B);     // secondary text, captions
inline constexpr engine::Color Paper = Hex(0xFBF8F2);        // window surface
inline constexpr engine::Color PaperSunken = Hex(0xF0EADF);  // rows, tracks, fields
inline constexpr engine::Color Line = Hex(0xDED5C5);         // outlines, dividers
inline constexpr engine::Color Felt = Hex(0x1E5B47);         // the table behind everything
inline constexpr engine::Color FeltDeep = Hex(0x143F32);     // headers on the table
inline constexpr engine::Color Accent = Hex(0x276B54);       // primary actions, "on"
inline constexpr engine::Color AccentPressed = Hex(0x1D5442);
inline constexpr engine::Color Gold = Hex(0xE2A93B);          // coins, rewards, progress
inline constexpr engine::Color GoldDeep = Hex(0x8C5E14);      // counts beside gold, on paper
inline constexpr engine::Color Danger = Hex(0xB34A35);        // destructive choices
inline constexpr engine::Color Sky = Hex(0x3F7FBF);           // links, information
inline constexpr engine::Color Disabled = Hex(0xD6CFC2);      // disabled faces
inline constexpr engine::Color DisabledInk = Hex(0x6E685E);   // text on disabled faces
inline constexpr engine::Color OnAccent = Hex(0xFFFFFF);      // text on accent and danger
inline constexpr engine::Color OnGold = Ink;                  // text on gold chips
inline constexpr engine::Color Shade = Hex(0x0B1A15, 0.55f);  // modal backdrop
inline constexpr engine::Color ShadowColor = Hex(0x0B1A15, 0.22f);

// Type scale.
inline constexpr float TitleSize = 64.0f;
inline constexpr float HeadingSize = 48.0f;
inline constexpr float BodySize = 38.0f;
inline constexpr float ButtonSize = 42.0f;
inline constexpr float CounterSize = 44.0f;
inline constexpr float CaptionSize = 30.0f;
// Best fit never shrinks text below this share of its size: smaller stops being readable.
inline constexpr float MinFitShare = 0.6f;

// Spacing, on an 8-pixel grid.
inline constexpr float Unit = 8.0f;
inline constexpr float SpaceXS = 1 * Unit;
inline constexpr float SpaceS = 2 * Unit;
inline constexpr float SpaceM = 3 * Unit;
inline constexpr float SpaceL = 5 * Unit;
inline constexpr float SpaceXL = 8 * Unit;

// Corner radii.
inline constexpr float RadiusS = 12.0f;  // fields, small chips
inline constexpr float RadiusM = 24.0f;  // buttons, rows
inline constexpr float RadiusL = 40.0f;  // windows

// Control sizes.
inline constexpr float ButtonHeight = 120.0f;
inline constexpr float ButtonMinWidth = 320.0f;
inline constexpr float RowHeight = 112.0f;
inline constexpr float BarHeight = 36.0f;
inline constexpr float FieldHeight = 104.0f;
inline constexpr float ToggleWidth = 120.0f;
inline constexpr float ToggleHeight = 68.0f;
// The largest window: portrait (one column), landscape (two columns side by side).
inline constexpr float WindowWidthPortrait = 920.0f;
inline constexpr float WindowHeightPortrait = 1480.0f;
inline constexpr float WindowWidthLandscape = 1560.0f;
inline constexpr float WindowHeightLandscape = 900.0f;

// Timings, seconds.
inline constexpr float ShowSeconds = 0.25f;
inline constexpr float HideSeconds = 0.2f;
inline constexpr float BackdropFadeSeconds = 0.2f;
inline constexpr float PopDelaySeconds = 0.5f;
inline constexpr float HideDelaySeconds = 0.25f;

inline constexpr Shadow WindowShadow{{0.0f, -12.0f}, 36.0f, ShadowColor};
inline constexpr Shadow ButtonShadow{{0.0f, -6.0f}, 10.0f, Hex(0x0B1A15, 0.18f)};

// The filled button of a window's main action.
inline ButtonLook PrimaryButton() {
    ButtonLook look;
    look.normal = Accent;
    look.pressed = AccentPressed;
    look.disabled = Disabled;
    look.label = OnAccent;
    look.disabledLabel = DisabledInk;
    look.cornerRadius = RadiusM;
    look.shadow = ButtonShadow;
    return look;
}

// The outlined button of the other choices.
inline ButtonLook SecondaryButton() {
    ButtonLook look;
    look.normal = Paper;
    look.pressed = PaperSunken;
    look.disabled = Disabled;
    look.label = Ink;
    look.disabledLabel = DisabledInk;
    look.cornerRadius = RadiusM;
    look.outlineWidth = 3.0f;
    look.outline = Line;
    look.shadow = ButtonShadow;
    return look;
}

// The button of a choice that loses something (quit, reset).
inline ButtonLook DangerButton() {
    ButtonLook look = PrimaryButton();
    look.normal = Danger;
    look.pressed = Hex(0x963C2A);
    return look;
}

inline ShowHideMotion WindowMotion() {
    return {ShowHidePreset::FadeScale, ShowSeconds, HideSeconds, 0.92f, 80.0f};
}

inline ShowHideMotion BalloonMotion() {
    return {ShowHidePreset::SlideUp, ShowSeconds, HideSeconds, 1.0f, 60.0f};
}

}  // namespace quillory::lindrel::ui::style
