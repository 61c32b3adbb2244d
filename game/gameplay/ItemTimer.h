#pragma once
// The fill timer shown beside a stealable item: an image whose fill amount is the timer.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/UI/Image.h>

namespace Game::Components {

class ItemTimer : public Engine::Component {
public:
    // Scene set-up: the image that fills.
    void SetUp(Engine::UI::Image& filler) { _filler = &filler; }

    // 0..1: the filler's fill amount.
    float Fill() const { return _filler ? _filler->FillAmount() : 0.f; }
    void SetFill(float fill) {
        if (Engine::UI::Image* image = _filler.Get())
            image->SetFillAmount(fill);
    }

private:
    Engine::Ref<Engine::UI::Image> _filler;
};

} // namespace Game::Components
