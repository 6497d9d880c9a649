/*
 * Turns the mascot's running clip into sprites in a draw list. Attach gives the mascot clips that
 * write into one pose shared with the drawer, and Draw reads that pose back while the mascot is
 * visible. DrawPose does the placing and drawing for a pose from elsewhere too, with or without a
 * mascot.
 */
#include "effects/mascot/MascotDrawer.h"

#include <string>

#include "effects/mascot/KingMascot.h"
#include "essentials/textures/BundleTextures.h"

namespace quillory::lindrel {

namespace {

struct ClipPose {
    const char* name;
    float length;
    bool loop;
    art::MascotPose (*pose)(float);
};

// Lengths and looping as the mascot's built-in clips have them, which its tests pin.
constexpr ClipPose kClipPoses[] = {
    {"Splash", KingMascot::SplashLength, false, art::SplashPose},
    {"Message", KingMascot::MessageLength, true, art::MessagePose},
    {"Victory", KingMascot::VictoryLength, true, art::VictoryPose},
    {"Idle", KingMascot::IdleLength, true, art::IdlePose},
};

const std::array<std::string, art::kMascotPartCount>& PartAssets() {
    // Built on the first call and then reused, so drawing does not rebuild the strings.
    static const auto assets = [] {
        std::array<std::string, art::kMascotPartCount> names;
        for (std::size_t i = 0; i < names.size(); ++i)
            names[i] = art::MascotPartAsset(art::kMascotParts[i].name);
        return names;
    }();
    return assets;
}

}  // namespace

MascotDrawer::MascotDrawer() : m_Pose(std::make_shared<art::MascotPose>(art::RestPose())) {}

void MascotDrawer::Attach(KingMascot& mascot) {
    for (const ClipPose& clip : kClipPoses) {
        // Each clip holds its own share of the pose instead of the drawer's address, so the pose
        // lives on if the drawer goes first.
        mascot.Clips().AddClip(
            {clip.name, clip.length, clip.loop, [pose = m_Pose, sample = clip.pose](float seconds) {
                 *pose = sample(seconds);
             }});
    }
    std::vector<MascotSprite>& sprites = mascot.Sprites();
    // Emptied first so that attaching again does not double the parts.
    sprites.clear();
    for (const art::MascotPart& part : art::kMascotParts)
        sprites.push_back({std::string(part.name), part.sortingOrder});
}

void MascotDrawer::Draw(const KingMascot& mascot, engine::DrawList& list, engine::Vec2 feet,
                        float height, int baseOrder,
                        brackenkit::essentials::BundleTextures* textures) const {
    if (!mascot.IsVisible()) return;
    DrawPose(*m_Pose, list, feet, height, baseOrder, textures, &mascot);
}

void MascotDrawer::DrawPose(const art::MascotPose& pose, engine::DrawList& list, engine::Vec2 feet,
                            float height, int baseOrder,
                            brackenkit::essentials::BundleTextures* textures,
                            const KingMascot* ordersFrom, float alpha) {
    if (textures == nullptr) textures = brackenkit::essentials::BundleTextures::Shared();
    // A height of 181 gives 181 / 362 = 0.5 per rig unit, so the resting 210 by 184 body is drawn
    // 105 by 92.
    const auto placed = art::PlaceMascot(pose, feet, height / art::kMascotHeight);
    const auto& assets = PartAssets();
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const art::MascotPart& part = art::kMascotParts[i];
        int order = part.sortingOrder;
        if (ordersFrom != nullptr) {
            const auto& sprites = ordersFrom->Sprites();
            // The mascot's order counts only where place and name both match the table. After a
            // Show with base layer 100 the head has 104, and a baseOrder of 10 then draws it at
            // 114.
            if (i < sprites.size() && sprites[i].name == part.name) order = sprites[i].sortingOrder;
        }
        engine::SpriteDraw sprite;
        // With no texture source the sprite is still added, just without a texture.
        if (textures != nullptr) sprite.texture = textures->Get("mascot", assets[i]);
        sprite.position = placed[i].center;
        sprite.size = placed[i].size;
        sprite.rotation = placed[i].rotation;
        sprite.alpha = alpha;
        list.Add(baseOrder + order, sprite);
    }
}

}  // namespace quillory::lindrel
