#include "gameplay/TimerDisc.h"

#include "gameplay/Player.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/UI/Canvas.h>
#include <algorithm>

namespace Game::Components {

void TimerDisc::SetUp(Engine::Vector3 itemCenter, float itemRadius, float discRadius, float showWithin) {
    _itemCenter = itemCenter;
    _itemRadius = itemRadius;
    _discRadius = discRadius;
    _showWithin = showWithin;
    _scale = GetTransform().LocalScale();
}

void TimerDisc::Awake() {
    _scale = GetTransform().LocalScale();
}

void TimerDisc::OnInject(Player& player) {
    _player = &player;
}

void TimerDisc::Place(const Engine::Transform& camera, float fill) {
    Engine::Transform& canvas = GetTransform();
    const Engine::Transform* item = canvas.Parent();
    const Engine::Vector3 center = item ? item->TransformPoint(_itemCenter) : canvas.Position();

    bool near = true;
    if (const Player* player = _player.Get())
        near = glm::length(player->GetTransform().Position() - center) <= _showWithin;
    const float step = Engine::Time::DeltaTime() / GrowTime;
    if (_shown <= 0.f) // the side towards the middle of the view, kept while the disc shows
        _side = glm::dot(center - camera.Position(), camera.Right()) > 0.f ? -1.f : 1.f;
    _shown = std::clamp(_shown + ((near || fill > 0.f) ? step : -step), 0.f, 1.f);

    if (auto* c = GetGameObject().GetComponent<Engine::UI::Canvas>(); c && c->Enabled() != (_shown > 0.f))
        c->SetEnabled(_shown > 0.f);
    if (_shown <= 0.f)
        return;
    // Beside the item's sphere as the camera sees it, a little above its middle, facing the camera.
    const Engine::Vector3 toCamera = Engine::Math::Normalized(camera.Position() - center);
    const float aside = _itemRadius + _discRadius + Gap;
    canvas.SetPosition(center + camera.Right() * (aside * _side) + camera.Up() * (_itemRadius * 0.35f));
    canvas.SetForward(-toCamera);
    const float t = 1.f - _shown;
    canvas.SetLocalScale(_scale * (1.f - t * t * t)); // eases out as it grows
}

} // namespace Game::Components
