#pragma once
// One cell of the shop's grid: the accessory's picture, its price or its
// advertisement count, a highlight on the previewed cell, and a locked look
// for the filler cells that close the grid's last row.
//
// Cell states: filler (locked, button off); coin item not owned (price);
// advertisement item not owned ("watched/needed"); owned (neither). The
// highlight is independent of them and marks the previewed accessory.

#include "foundation/ZephEvent.h"

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <memory>

namespace Engine::UI {
class Image;
class Text;
} // namespace Engine::UI
namespace Helpers::User {
struct ShopItemData;
}
namespace Game::Components {
class HandAccessory;
}

namespace Game::UI {

class ButtonBase;

class ShopItemUi : public Engine::Component {
public:
    struct Parts {
        Engine::UI::Image* icon = nullptr;
        Engine::GameObject* priceArea = nullptr;
        Engine::GameObject* rewardArea = nullptr;
        Engine::UI::Text* priceText = nullptr;
        Engine::UI::Text* rewardText = nullptr;
        Engine::GameObject* highlight = nullptr;
        Engine::GameObject* locked = nullptr;
        ButtonBase* button = nullptr;
    };
    // Scene set-up (the cell template fills it).
    void SetUp(const Parts& parts);

    // With an accessory: the button raises OnTapEvent with this cell and the
    // cell shows the accessory's state. Without one: a locked filler cell.
    void Initialize(Components::HandAccessory* handAccessory);
    // Reads the accessory's data again; nothing for a filler cell.
    void UpdateState();

    Components::HandAccessory* HandAccessory() const { return _handAccessory.Get(); }
    bool IsFiller() const { return !_handAccessory; }
    ButtonBase* Button() const { return _button.Get(); }
    std::shared_ptr<Helpers::User::ShopItemData> Data;
    Helpers::Utils::ZephEvents::ZephEvent<ShopItemUi*> OnTapEvent;

protected:
    void OnDestroy() override;

private:
    void Tapped() { OnTapEvent.SafeInvoke(this); }

    Engine::Ref<Engine::UI::Image> _icon;
    Engine::Ref<Engine::GameObject> _priceArea, _rewardArea, _highlight, _locked;
    Engine::Ref<Engine::UI::Text> _priceText, _rewardText;
    Engine::Ref<ButtonBase> _button;
    Engine::Ref<Components::HandAccessory> _handAccessory;
};

} // namespace Game::UI
