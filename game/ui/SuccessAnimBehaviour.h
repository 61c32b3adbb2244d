#pragma once
// Base of the success screen's celebration behaviours. Each behaviour is a
// plain object owned by a SuccessViewAnimation component, which hosts its
// tasks: they stop with that component's object.

namespace Game::Views {

class SuccessViewAnimation;

class SuccessAnimBehaviour {
public:
    virtual ~SuccessAnimBehaviour() = default;
    // Starts the effect from the beginning.
    virtual void Show(SuccessViewAnimation& /*sva*/) {}
    // Stops it.
    virtual void Hide(SuccessViewAnimation& /*sva*/) {}
};

} // namespace Game::Views
