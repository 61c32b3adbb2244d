#pragma once
// The back key of a desktop (Esc) and of a phone (its back button, which SDL reports as one):
// it closes what lies on top (a popup, the shop; each registers a back handler), and otherwise
// pauses the game with a small panel (resume, settings, quit). Esc again, or Resume, goes on.
//
// Paused, scaled time stands still (time scale 0) and the panel holds the pointer, so no touch
// reaches the game underneath. The panel is drawn with the immediate-mode GUI, above everything.
//
// Runs in Update: the Esc of this frame is read from the frame's input.

#include <Engine/Core/Component.h>
#include <functional>
#include <string>

namespace Game::Views {

class PauseMenu : public Engine::Component {
public:
    // Asked newest first on Esc: close what you show and return true, or return false.
    static int AddBackHandler(std::function<bool()> handler);
    static void RemoveBackHandler(int id);
    // The panel's "Settings" button opens this; without it the panel shows none.
    static void SetSettingsOpener(std::function<void()> open);

    bool Paused() const { return _paused; }
    void Pause();
    void Resume();
    // What Esc does: close the top-most thing that answers, else pause or resume.
    void Back();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnGui();

    bool _paused = false;
    float _timeScaleBefore = 1.f;
    std::uint32_t _panel = 0;
};

} // namespace Game::Views
