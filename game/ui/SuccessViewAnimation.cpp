/*
 * Forwards Show and Hide to the one behaviour chosen by the type, so the type must stay the same
 * between a Show and its Hide.
 */
#include "ui/SuccessViewAnimation.h"

namespace Game::Views {

SuccessAnimBehaviour& SuccessViewAnimation::Current() {
    switch (_type) {
    case Type::Comment:
        return _comment;
    case Type::Rotate:
        return _rotate;
    case Type::TextIncrease:
        return _textIncrease;
    case Type::Emoji:
        return _emoji;
    }
    // Reached only by a value outside the enum.
    return _comment;
}

void SuccessViewAnimation::Show() {
    Current().Show(*this);
}

void SuccessViewAnimation::Hide() {
    Current().Hide(*this);
}

} // namespace Game::Views
