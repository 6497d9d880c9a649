#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects/art/MascotPose.h"
#include "effects/art/MascotRig.h"

namespace quillory::lindrel::art {
namespace {

using engine::Vec2;

void ExpectSamePose(const MascotPose& a, const MascotPose& b, float tolerance = 1e-3f) {
    for (std::size_t i = 0; i < kMascotPartCount; ++i) {
        SCOPED_TRACE(std::string(kMascotParts[i].name));
        EXPECT_NEAR(a.parts[i].offset.x, b.parts[i].offset.x, tolerance);
        EXPECT_NEAR(a.parts[i].offset.y, b.parts[i].offset.y, tolerance);
        EXPECT_NEAR(a.parts[i].rotation, b.parts[i].rotation, tolerance);
        EXPECT_NEAR(a.parts[i].scale.x, b.parts[i].scale.x, tolerance);
        EXPECT_NEAR(a.parts[i].scale.y, b.parts[i].scale.y, tolerance);
    }
}

const PlacedPart& At(const std::array<PlacedPart, kMascotPartCount>& placed, MascotPartId id) {
    return placed[static_cast<std::size_t>(id)];
}

TEST(MascotRig, EveryParentIsPlacedBeforeItsChildren) {
    for (std::size_t i = 0; i < kMascotParts.size(); ++i) {
        SCOPED_TRACE(std::string(kMascotParts[i].name));
        EXPECT_LT(kMascotParts[i].parent, static_cast<int>(i));
    }
}

TEST(MascotPose, LoopingClipsEndWhereTheyStartAndTheSplashEndsAtRest) {
    struct Case {
        const char* name;
        MascotPose (*pose)(float);
        float length;
        MascotPose end;
    };
    const Case cases[] = {{"Splash", SplashPose, 1.5f, RestPose()},
                          {"Message", MessagePose, 2.0f, MessagePose(0.0f)},
                          {"Victory", VictoryPose, 2.0f, VictoryPose(0.0f)},
                          {"Idle", IdlePose, 2.0f, IdlePose(0.0f)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSamePose(c.pose(c.length), c.end);
    }
}

TEST(MascotPose, AtRestThePartsStandWhereTheRigPutsThem) {
    const auto placed = PlaceMascot(RestPose(), {0.0f, 0.0f}, 1.0f);
    // The feet on the ground, the shadow under them.
    EXPECT_NEAR(At(placed, MascotPartId::Body).pivot.y, 0.0f, 1e-4f);
    EXPECT_NEAR(At(placed, MascotPartId::Shadow).center.x, 0.0f, 1e-4f);
    // The crown's top edge is the figure's height.
    const PlacedPart& crown = At(placed, MascotPartId::Crown);
    EXPECT_NEAR(crown.center.y + crown.size.y * 0.5f, kMascotHeight, 12.0f);
    // Head over body, beard under the eyes, crown over the head.
    EXPECT_GT(At(placed, MascotPartId::Head).center.y, At(placed, MascotPartId::Body).center.y);
    EXPECT_GT(At(placed, MascotPartId::Eyes).center.y, At(placed, MascotPartId::Beard).center.y);
    EXPECT_GT(crown.center.y, At(placed, MascotPartId::Head).center.y);
    // The sceptre stands upright in the front hand.
    const PlacedPart& arm = At(placed, MascotPartId::ArmFront);
    const PlacedPart& sceptre = At(placed, MascotPartId::Sceptre);
    EXPECT_NEAR(sceptre.rotation, 0.0f, 1e-4f);
    const float turn = arm.rotation * 3.14159265f / 180.0f;
    const Vec2 hand{arm.pivot.x + std::sin(turn) * kMascotHandDrop,
                    arm.pivot.y - std::cos(turn) * kMascotHandDrop};
    EXPECT_NEAR(sceptre.pivot.x, hand.x, 1e-3f);
    EXPECT_NEAR(sceptre.pivot.y, hand.y, 1e-3f);
}

TEST(MascotPose, PlacingScalesAndMovesTheWholeFigure) {
    const auto unit = PlaceMascot(VictoryPose(0.5f), {0.0f, 0.0f}, 1.0f);
    const auto moved = PlaceMascot(VictoryPose(0.5f), {100.0f, 40.0f}, 2.0f);
    for (std::size_t i = 0; i < kMascotPartCount; ++i) {
        SCOPED_TRACE(std::string(kMascotParts[i].name));
        EXPECT_NEAR(moved[i].center.x, 100.0f + 2.0f * unit[i].center.x, 1e-2f);
        EXPECT_NEAR(moved[i].center.y, 40.0f + 2.0f * unit[i].center.y, 1e-2f);
        EXPECT_NEAR(moved[i].size.x, 2.0f * unit[i].size.x, 1e-3f);
        EXPECT_NEAR(moved[i].rotation, unit[i].rotation, 1e-4f);
    }
}

TEST(MascotPose, GesturesReachTheirMarks) {
    const auto rest = PlaceMascot(RestPose(), {0.0f, 0.0f}, 1.0f);
    const auto headOf = [](const auto& p) {
        return At(p, MascotPartId::Head).center.y;
    };

    // Victory: high in the jump both hands are above the head's middle and the feet are off
    // the ground; late in the jump the crown has lifted off the head.
    const auto jump = PlaceMascot(VictoryPose(0.5f), {0.0f, 0.0f}, 1.0f);
    EXPECT_GT(At(jump, MascotPartId::Body).pivot.y, 30.0f);
    for (MascotPartId arm : {MascotPartId::ArmFront, MascotPartId::ArmBack}) {
        const PlacedPart& a = At(jump, arm);
        EXPECT_GT(a.center.y, a.pivot.y) << "an arm hangs upwards from its shoulder";
    }
    const auto lift = PlaceMascot(VictoryPose(0.62f), {0.0f, 0.0f}, 1.0f);
    const auto crownOverHead = [](const auto& p) {
        return At(p, MascotPartId::Crown).pivot.y - At(p, MascotPartId::Head).pivot.y;
    };
    EXPECT_GT(crownOverHead(lift), crownOverHead(rest) + 10.0f);

    // Splash: starts below the ground and small, and waves with the back arm in its middle.
    const auto start = PlaceMascot(SplashPose(0.0f), {0.0f, 0.0f}, 1.0f);
    EXPECT_LT(headOf(start), headOf(rest) - 100.0f);
    EXPECT_LT(At(start, MascotPartId::Body).size.y, At(rest, MascotPartId::Body).size.y * 0.5f);
    EXPECT_LT(SplashPose(0.9f)[MascotPartId::ArmBack].rotation, -120.0f);

    // The shadow shrinks while the king is in the air, and never grows past its size at rest.
    EXPECT_LT(At(jump, MascotPartId::Shadow).size.x, At(rest, MascotPartId::Shadow).size.x * 0.9f);
    EXPECT_FLOAT_EQ(At(start, MascotPartId::Shadow).size.x, At(rest, MascotPartId::Shadow).size.x);

    // Message: the head dips on the nod and the front arm points out.
    const auto nod = PlaceMascot(MessagePose(0.5f), {0.0f, 0.0f}, 1.0f);
    EXPECT_LT(headOf(nod), headOf(rest) - 5.0f);
    EXPECT_GT(MessagePose(0.5f)[MascotPartId::ArmFront].rotation, 60.0f);

    // Idle: eyes shut on the blink, open otherwise.
    EXPECT_LT(IdlePose(1.38f)[MascotPartId::Eyes].scale.y, 0.2f);
    EXPECT_FLOAT_EQ(IdlePose(0.5f)[MascotPartId::Eyes].scale.y, 1.0f);
}

TEST(MascotRig, PartsTableNamesEveryPartWithItsParent) {
    const std::string json = MascotPartsJson();
    for (const MascotPart& part : kMascotParts) {
        SCOPED_TRACE(std::string(part.name));
        const std::string entry = "{\"name\":\"" + std::string(part.name) + "\",\"image\":\"" +
                                  MascotPartAsset(part.name) + "\"";
        ASSERT_NE(json.find(entry), std::string::npos);
        const std::string parent =
            part.parent < 0 ? "null" : "\"" + std::string(kMascotParts[part.parent].name) + "\"";
        EXPECT_NE(json.find("\"parent\":" + parent, json.find(entry)), std::string::npos);
    }
}

}  // namespace
}  // namespace quillory::lindrel::art
