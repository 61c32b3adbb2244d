#pragma once
// UrlButton: a button that opens one of the game's links through the
// system's URL opener when clicked. A value that names no link opens nothing.

#include "ui/ButtonBase.h"
#include "ui/UrlType.h"

namespace Game::UI {

class UrlButton : public ButtonBase {
public:
    Game::UI::UrlType UrlType{0}; // which link; 0 (the default) opens nothing

protected:
    void Awake() override;

private:
    void OpenLink();
};

} // namespace Game::UI
