#include "ui/UrlButton.h"

#include "ui/UrlSettings.h"

#include <Engine/Platform/Platform.h>

namespace Game::UI {

void UrlButton::Awake() {
    OnClickEvent += {this, &UrlButton::OpenLink};
}

void UrlButton::OpenLink() {
    const std::string address = UrlSettings::Current().AddressOf(UrlType);
    if (!address.empty())
        Engine::Platform::OpenURL(address);
}

} // namespace Game::UI
