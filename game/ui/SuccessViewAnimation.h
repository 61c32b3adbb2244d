#pragma once
// SuccessViewAnimation: one celebration effect of the success screen. The
// scene picks its type; the component owns the four behaviours, each with its
// own settings, and runs the one named by the type: Show starts it afresh,
// Hide stops it. The behaviours' tasks run on this component.

#include "ui/CommentBehaviour.h"
#include "ui/SuccessAnimBehaviours.h"

#include <Engine/Core/Component.h>

namespace Game::Views {

class SuccessViewAnimation : public Engine::Component {
public:
    enum class Type { Comment = 0, Rotate = 1, TextIncrease = 2, Emoji = 3 };

    void SetType(Type type) { _type = type; }
    Type GetType() const { return _type; }
    // The behaviours, for the scene to set up.
    CommentBehaviour& Comments() { return _comment; }
    RotateBehaviour& Rotation() { return _rotate; }
    TextIncreaseBehaviour& TextIncrease() { return _textIncrease; }
    EmojiBehaviour& Emoji() { return _emoji; }

    virtual void Show();
    virtual void Hide();

private:
    SuccessAnimBehaviour& Current();

    Type _type = Type::Comment;
    CommentBehaviour _comment;
    RotateBehaviour _rotate;
    TextIncreaseBehaviour _textIncrease;
    EmojiBehaviour _emoji;
};

} // namespace Game::Views
