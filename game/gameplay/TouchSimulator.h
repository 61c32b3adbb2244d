#pragma once
// TouchSimulator: one touch made from the primary mouse button, for desktop
// builds, so that every subscriber of TouchInteractor works unchanged.
// Pressed this frame: Began; released: Ended; held: Moved (even without
// movement); otherwise the record stays, and after every frame its phase
// becomes Canceled — so frames without the button raise the canceled event.

#include "gameplay/TouchInteractor.h"

namespace TouchSystem {

class TouchSimulator : public TouchInteractor {
public:
    int TouchCount() const override { return 1; }
    const std::vector<Engine::Touch>& Touches() const override;
    Engine::Touch GetTouch(int index) const override;
    Engine::Vector2 GetTouchPosition(int index) const override;

    // Sets a record's phase to Canceled.
    static void ResetTouch(Engine::Touch& touch) { touch.phase = Engine::TouchPhase::Canceled; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void SimulateTouch();
    Engine::Touch _tempTouch{0, {0, 0}, {0, 0}, Engine::TouchPhase::Canceled};
};

} // namespace TouchSystem
