#pragma once
// The timer disc of a stealable item, on the item's world-space timer canvas.
// It shows only while the hand is near enough for the timer to matter (or the
// timer still shows some fill), growing in and shrinking out, and it sits
// beside the item as the camera sees it: off the item's bounding sphere on the
// side towards the middle of the view, never over the item itself.
//
// The item calls Place once per frame, after the frame's movement (LateUpdate).

#include <Engine/Core/Component.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Object.h>

namespace Game::Components {

class Player;

class TimerDisc : public Engine::Component {
public:
    // Scene set-up: the item's bounding sphere in the item's own space (the
    // canvas's parent), the disc's radius, and the hand's distance from the
    // sphere's centre within which the disc shows; metres.
    void SetUp(Engine::Vector3 itemCenter, float itemRadius, float discRadius, float showWithin);
    // The hand whose distance counts; without one (tests, tools) the disc always shows.
    void OnInject(Player& player);

    // Positions and faces the canvas for this frame's camera, and shows or hides it.
    // `fill` is the timer's fill, 0..1.
    void Place(const Engine::Transform& camera, float fill);

    // 0 hidden .. 1 fully shown.
    float Shown() const { return _shown; }
    // Seconds the disc takes to grow in or shrink out.
    static constexpr float GrowTime = 0.15f;
    // Air between the item's sphere and the disc's edge, metres.
    static constexpr float Gap = 0.04f;

protected:
    void Awake() override;

private:
    Engine::Ref<Player> _player;
    Engine::Vector3 _itemCenter{0.f};
    float _itemRadius = 0.15f;
    float _discRadius = 0.13f;
    float _showWithin = 2.f;
    float _shown = 0.f;
    float _side = 1.f;           // +1: to the camera's right of the item, -1: to its left
    Engine::Vector3 _scale{1.f}; // the canvas's set-up scale, at full size
};

} // namespace Game::Components
