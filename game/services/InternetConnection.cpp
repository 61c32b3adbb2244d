#include "services/InternetConnection.h"

#include "foundation/ZephTaskHost.h"
#include "foundation/ZephUtils.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>

#include <chrono>

namespace Game::Components {

void InternetConnection::Start() {
    GetWorld().DontDestroyOnLoad(GetTransform().Root().GetGameObject());
    _currentInternetStatus = Helpers::Utils::ZephUtils::HasInternetConnection();
    Schedule();
}

void InternetConnection::OnDestroy() {
    if (Helpers::Utils::ZephTaskHost* host = _host.Get())
        host->StopTimer(_timer);
    _timer = {};
}

void InternetConnection::Schedule() {
    Helpers::Utils::ZephTaskHost& host = Helpers::Utils::ZephTaskHost::Instance();
    _host = &host;
    _timer = host.Timer(std::chrono::duration<double>(CheckDuration),
                                                             [this] { CheckInternetConnection(); });
}

void InternetConnection::CheckInternetConnection() {
    const bool now = Helpers::Utils::ZephUtils::HasInternetConnection();
    if (now != _currentInternetStatus) {
        _currentInternetStatus = now;
        if (now) {
            Engine::Log::Info("==> [INTERNET] Internet Reconnected!!");
            if (OnInternetReconnected)
                OnInternetReconnected();
        } else {
            Engine::Log::Info("==> [INTERNET] Internet Connection Lost!!");
            if (OnInternetConnectionLost)
                OnInternetConnectionLost();
        }
    }
    Schedule();
}

} // namespace Game::Components
