/*
 * Builds a canvas with one Image child and lets tests step the world while they read whether the
 * overlay is active and how opaque it is. The constructor runs OnInstaller, so derived fixtures
 * get an overlay that is ready to use.
 */
#pragma once
// A headless world with the transition overlay set up as the opening scene does.

#include "flow/TransitionCanvas.h"

#include <Engine/Core/World.h>
#include <Engine/UI/Image.h>
#include <gtest/gtest.h>

class OverlayFixture : public ::testing::Test {
protected:
    // Six of these frames make 0.2 seconds, the length of a default fade.
    static constexpr float Frame = 1.f / 30.f;

    OverlayFixture() {
        auto& root = Engine::GameObject::Create("TransitionCanvas");
        Engine::GameObject::Create("Image", &root.GetTransform()).AddComponent<Engine::UI::Image>();
        overlay = &root.AddComponent<SceneUtils::TransitionCanvas>();
        overlay->OnInstaller();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            world.Step(Frame);
    }
    bool OverlayActive() const { return overlay->GetGameObject().ActiveSelf(); }
    float OverlayAlpha() const { return overlay->Image()->Alpha(); }

    Engine::World world;
    SceneUtils::TransitionCanvas* overlay = nullptr;
};
