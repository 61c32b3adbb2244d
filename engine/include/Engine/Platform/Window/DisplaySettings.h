#pragma once
// How frames reach the display, as the game sets it at start-up (the opening
// scene caps the frame rate at 30 and switches vertical sync off). The frame
// cap itself is Time::SetTargetFrameRate; the window back end paces to it and
// applies the sync setting before the next frame is shown. No SDL here.

namespace Engine {

class DisplaySettings {
public:
    // Display refreshes to wait per shown frame: 0 (default) never waits, 1 waits for each.
    static int VSyncCount() { return s_vSyncCount; }
    static void SetVSyncCount(int count) { s_vSyncCount = count < 0 ? 0 : count; }

private:
    static int s_vSyncCount;
};

} // namespace Engine
