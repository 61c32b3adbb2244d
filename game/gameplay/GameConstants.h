#pragma once
// Tuning of the steering and the physics layers the gameplay uses. Set once
// when the game scene is composed (Initialize); afterwards only the debug
// options panel changes the tuning values (each float is marked for it).

#include "foundation/DebugOption.h"

namespace Engine {
class PhysicsWorld;
}

namespace Game {

class GameConstants {
public:
    HALLPASS_ADD_TO_DEBUG_OPTIONS(GameConstants);

    // Degrees of turn per inch of horizontal finger travel. Default 70.
    static inline float XTouchMultiplier = 70.f;
    HALLPASS_DEBUG_OPTION(XTouchMultiplier);
    // Height change = inches of vertical finger travel × this × frame delta time. Default 60.
    static inline float YTouchMultiplier = 60.f;
    HALLPASS_DEBUG_OPTION(YTouchMultiplier);
    // Top forward speed, world units per second. Default 3.
    static inline float PlayerSpeed = 3.f;
    HALLPASS_DEBUG_OPTION(PlayerSpeed);
    // Highest and lowest allowed height of the player, world units. Defaults 2 and 0.5.
    static inline float PlayerMaxY = 2.f;
    HALLPASS_DEBUG_OPTION(PlayerMaxY);
    static inline float PlayerMinY = 0.5f;
    HALLPASS_DEBUG_OPTION(PlayerMinY);
    // Speed limit while turning: target speed ≤ this / (degrees still to turn). Default 5.
    static inline float SpeedOmegaCoeff = 5.f;
    HALLPASS_DEBUG_OPTION(SpeedOmegaCoeff);
    // Per-frame interpolation factors (at 30 frames per second) of speed and heading. Defaults 0.2, 0.3.
    static inline float SpeedLerp = 0.2f;
    HALLPASS_DEBUG_OPTION(SpeedLerp);
    static inline float OmegaLerp = 0.3f;
    HALLPASS_DEBUG_OPTION(OmegaLerp);
    // Degrees per second of turning while the finger rests near a side edge. Default 120.
    static inline float AutoRotateSpeed = 120.f;
    HALLPASS_DEBUG_OPTION(AutoRotateSpeed);
    // Width of each side edge zone, as a fraction of the screen width. Default 0.1.
    static inline float AutoRotatePaddingPercent = 0.1f;
    HALLPASS_DEBUG_OPTION(AutoRotatePaddingPercent);
    // Pull of an item's trigger on the heading: used as this × 0.01 per frame. Default 5.
    static inline float ItemGravity = 5.f;
    HALLPASS_DEBUG_OPTION(ItemGravity);

    // Physics layers, resolved from their names by Initialize; -1 until then.
    static inline int PlayerLayer = -1;        // "Player": the player body
    static inline int PlayerTriggerLayer = -1; // "PlayerTrigger": the player's steal trigger
    static inline int ObstacleLayer = -1;      // "Object": obstacles
    static inline int WallLayer = -1;          // "Wall": room walls the camera checks
    static inline int ItemTriggerLayer = -1;   // "ItemTrigger": the volumes round the items

    // Resolves the layer numbers from the engine's layer names.
    static void Initialize();
    // The only trigger pair the gameplay reacts to is an item's volume meeting the
    // player's steal trigger: the two trigger layers meet each other and nothing
    // else, so Bullet never tests them against walls, floors or obstacles.
    static void ApplyCollisionMatrix(Engine::PhysicsWorld& physics);
};

} // namespace Game
