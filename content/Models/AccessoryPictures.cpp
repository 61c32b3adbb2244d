/*
 * Renders each catalogue accessory to sprites by building a temporary hand, posing and dressing
 * it, taking a software snapshot and destroying it again. A second pass can turn such a filled
 * picture into a white icon with a solid rim and a faint inside. Registration ties both steps to
 * sprite names; the white icon looks up the filled one by name, so both must get their names from
 * the same functions.
 */
#include "AccessoryPictures.h"

#include "Accessories.h"
#include "Models.h"
#include "Palette.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/World.h>
#include <Engine/Render/SoftwareSnapshot.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace Content::Models {

std::string ShopSpriteName(std::string_view id) {
    return "accessory/" + std::string(id) + "/shop";
}
std::string ProgressIconName(std::string_view id) {
    return "accessory/" + std::string(id) + "/progress";
}
std::string ProgressIconWhiteName(std::string_view id) {
    return "accessory/" + std::string(id) + "/progress_white";
}

Engine::Render::SpritePixels RenderAccessoryPicture(std::string_view id, int size, bool wholeHand) {
    Engine::World* world = Engine::World::Current();
    Engine::GameObject& studio = Engine::GameObject::Create("AccessoryStudio");
    const HandModel hand = BuildHand(studio.GetTransform(), true);
    AccessoryShot shot = AccessoryShotFor(id);
    // Only ever widens the view: a shot already at least this tall keeps its own focus and height.
    // The pose stays the accessory's own either way.
    if (wholeHand && shot.viewHeight < WholeHandShot.viewHeight) {
        shot.focus = WholeHandShot.focus;
        shot.viewHeight = WholeHandShot.viewHeight;
    }
    const auto pose = HandPoseRotations(shot.pose);
    for (std::size_t i = 0; i < hand.joints.size() && i < pose.size(); ++i)
        hand.joints[i]->SetLocalRotation(pose[i]);
    // An id without a model skips the build, which would log an error, and gives a picture of the
    // bare hand with the default framing.
    if (HasAccessoryModel(id)) {
        const AccessoryModel model = BuildAccessory(id, hand.root->GetTransform(), hand.root->GetTransform());
        // Parts are built inactive, so they must be switched on before the snapshot.
        for (Engine::GameObject* part : model.parts)
            part->SetActive(true);
        if (model.coversHand && hand.geometry)
            hand.geometry->SetActive(false);
    }
    // From above the back of the hand, a little to the side and behind, the
    // fingers pointing up the picture.
    Engine::Render::SnapshotSettings settings;
    settings.width = settings.height = size;
    // The shot's focus is in the hand root's space; w = 1 makes the root's translation count too.
    const Engine::Vector3 focus(hand.root->GetTransform().LocalToWorldMatrix() *
                                Engine::Vector4(shot.focus, 1.f));
    // Flipping x and y moves the eye to the palm side, while z stays negative so the view still
    // comes from the wrist end.
    const Engine::Vector3 toEye =
        glm::normalize(Engine::Vector3(shot.palmSide ? -0.28f : 0.28f, shot.palmSide ? -1.f : 1.f, -0.42f));
    settings.eye = focus + toEye;
    settings.rotation = Engine::Math::LookRotation(-toEye, Engine::Math::Forward);
    settings.viewHeight = shot.viewHeight;
    settings.lighting = Palette::SceneLighting();
    // A key light from over the viewer's shoulder, so the side shown is lit whichever it is.
    const Engine::Vector3 camUp = settings.rotation * Engine::Math::Up,
                          camRight = settings.rotation * Engine::Math::Right;
    // Built from the camera's own axes, the light comes from above and to the camera's left on
    // either side of the hand.
    settings.lighting.direction = -glm::normalize(toEye + camUp * 0.6f - camRight * 0.4f);
    settings.lighting.sun = Engine::Color(0.62f, 0.6f, 0.57f); // softer than the sun: the side shown faces it
    const Engine::Color line = Palette::SkinLine;
    settings.ink = Engine::Color(line.r * 0.55f, line.g * 0.55f, line.b * 0.55f, 1.f);
    settings.inkWidth = 2.5f;
    Engine::Render::SpritePixels pixels = Engine::Render::Snapshot(studio.GetTransform(), settings);
    if (world)
        world->DestroyImmediate(studio);
    return pixels;
}

Engine::Render::SpritePixels OutlinePicture(const Engine::Render::SpritePixels& filled) {
    Engine::Render::SpritePixels out;
    out.width = filled.width;
    out.height = filled.height;
    // Every pixel is white, even the transparent ones; only alpha carries the shape.
    out.rgba.assign(filled.rgba.size(), 255);
    const int w = filled.width, h = filled.height;
    const auto alphaAt = [&](int x, int y) {
        // Outside the picture counts as empty, so a shape cut off by the border gets a rim there
        // too.
        if (x < 0 || y < 0 || x >= w || y >= h)
            return 0;
        return static_cast<int>(
            filled.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4 + 3]);
    };
    // The rim: inside pixels within `rim` of the outside.
    const int rim = std::max(2, w / 48);
    // The rim grows with the width: 192 pixels give 4, and anything under 144 gives 2.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = alphaAt(x, y);
            int edge = 0;
            if (a > 0)
                for (int dy = -rim; dy <= rim && edge < 255; ++dy)
                    for (int dx = -rim; dx <= rim; ++dx)
                        if (dx * dx + dy * dy <= rim * rim && alphaAt(x + dx, y + dy) < 128) {
                            // The break leaves only the dx loop; the edge < 255 test ends the dy
                            // loop. The search includes the pixel itself, so one with alpha below
                            // 128 is always rim.
                            edge = 255;
                            break;
                        }
            // Rim pixels keep their alpha, which preserves soft edges, and the inside drops to
            // 70/255 of it: 255 becomes 70, 200 becomes 54.
            const int value = a == 0 ? 0 : std::max(edge == 255 ? a : 0, a * 70 / 255);
            out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + x) * 4 + 3] =
                static_cast<std::uint8_t>(value);
        }
    return out;
}

void RegisterAccessoryPictures() {
    // Each picture is rendered the first time a screen draws it: a start that
    // never opens the shop or the progress screen renders none of them.
    for (std::string_view id : AccessoryIds()) {
        // The generators run later, so each captures its own copy of the string instead of the
        // view.
        const std::string name(id);
        Engine::Render::Sprites::RegisterGenerator(ProgressIconName(id), [name] {
            return RenderAccessoryPicture(name, AccessoryPictureSize, true);
        });
        // The outline follows the filled picture, painted (once) if it was not yet.
        Engine::Render::Sprites::RegisterGenerator(ProgressIconWhiteName(id), [name] {
            const Engine::Render::SpritePixels* filled =
                Engine::Render::Sprites::Find(ProgressIconName(name));
            return filled ? OutlinePicture(*filled)
                          : OutlinePicture(RenderAccessoryPicture(name, AccessoryPictureSize, true));
        });
        Engine::Render::Sprites::RegisterGenerator(
            ShopSpriteName(id), [name] { return RenderAccessoryPicture(name, ShopIconSize, false); });
    }
}

} // namespace Content::Models
