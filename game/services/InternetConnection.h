#pragma once
// InternetConnection: watches whether the device has any network and says so
// when it changes. A component of the opening scene that survives scene loads;
// its first check is on its first frame, then one every CheckDuration seconds
// of game time for the life of the run (one task on the task host), so a change shorter
// than one interval can go unnoticed. Headless runs pin the reachability, so
// their logs do not follow this machine's network.

#include <Engine/Core/Component.h>
#include <Engine/Core/Object.h>
#include <Engine/Core/Task.h>
#include <functional>

namespace Helpers::Utils {
class ZephTaskHost;
}

namespace Game::Components {

class InternetConnection : public Engine::Component {
public:
    // Seconds of game time between checks (a tuning choice).
    float CheckDuration = 3.f;
    // Called when reachability goes from yes to no / from no to yes; may be empty.
    std::function<void()> OnInternetConnectionLost;
    std::function<void()> OnInternetReconnected;

    bool CurrentInternetStatus() const { return _currentInternetStatus; }
    // One check now; the checks every CheckDuration go on as scheduled.
    void CheckInternetConnection();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Schedule();
    Engine::Task Checks();
    void Check();
    bool _currentInternetStatus = false;
    Engine::TaskHandle _timer;
    Engine::Ref<Helpers::Utils::ZephTaskHost> _host; // runs _timer
};

} // namespace Game::Components
