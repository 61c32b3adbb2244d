/*
 * Makes the opening image transparent, then fades it in together with the canvas group on its
 * object, if there is one.
 */
#include "ui/SplashScreen.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Time.h>
#include <Engine/UI/CanvasGroup.h>
#include <Engine/UI/Graphic.h>
#include <Engine/UI/UITweens.h>

namespace Game::UI {

void SplashScreen::Start() {
    if (Engine::UI::Graphic* image = _image.Get()) {
        Engine::Color c = image->GetColor();
        c.a = 0.f;
        image->SetColor(c);
        _anim = Engine::Tweens::Fade(*image, 1.f, FadeSeconds);
        // What is drawn on the image (the title) fades with it.
        if (auto* group = image->GetGameObject().GetComponent<Engine::UI::CanvasGroup>()) {
            group->SetAlpha(0.f);
            _groupAnim = Engine::Tweens::Fade(*group, 1.f, FadeSeconds);
        }
    }
    // Set after the fades are started, and also when no image was assigned, so OpenTime is
    // meaningful once Start has run.
    _openTime = Engine::Time::Now();
}

} // namespace Game::UI
