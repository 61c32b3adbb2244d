/*
 * Polls the network state from one endless coroutine on the shared task host and reports only
 * transitions. Start stores the first reading as a baseline, so neither callback runs for it. The
 * coroutine and CheckInternetConnection both go through Check, which compares a new reading with
 * the stored one.
 */
#include "services/InternetConnection.h"

#include "foundation/ZephTaskHost.h"
#include "foundation/ZephUtils.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>

namespace Game::Components {

void InternetConnection::Start() {
    GetWorld().DontDestroyOnLoad(GetTransform().Root().GetGameObject());
    _currentInternetStatus = Helpers::Utils::ZephUtils::HasInternetConnection();
    Schedule();
}

void InternetConnection::OnDestroy() {
    // The host may already be gone at shutdown; then there is no timer left to stop.
    if (Helpers::Utils::ZephTaskHost* host = _host.Get())
        host->StopTimer(_timer);
    _timer = {};
}

void InternetConnection::Schedule() {
    // One task for the life of the run: a check every interval, with no allocation per check.
    Helpers::Utils::ZephTaskHost& host = Helpers::Utils::ZephTaskHost::Instance();
    _host = &host;
    _timer = host.RunTask(Checks());
}

Engine::Task InternetConnection::Checks() {
    for (;;) {
        // CheckDuration is read again each round, so a new value counts from the next wait.
        co_await Engine::WaitForSeconds(CheckDuration);
        Check();
    }
}

void InternetConnection::CheckInternetConnection() {
    Check();
    // The next check stays on the running schedule.
}

void InternetConnection::Check() {
    const bool now = Helpers::Utils::ZephUtils::HasInternetConnection();
    if (now != _currentInternetStatus) {
        // Stored before the callback, so a handler that asks for the status or another check sees
        // the new state.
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
}

} // namespace Game::Components
