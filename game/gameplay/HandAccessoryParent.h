#pragma once
// Where a hand wears its accessories. The shop and the progress screen put the
// accessory models under it; until they exist the hand wears nothing.

#include <Engine/Core/Component.h>

#include <string>

namespace Game::Components {

class HandAccessoryParent : public Engine::Component {
public:
    // The accessory id worn ("empty": the bare hand).
    const std::string& WornId() const { return _wornId; }

private:
    std::string _wornId = "empty";
};

} // namespace Game::Components
