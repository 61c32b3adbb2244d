#pragma once
// A text label inside its rectangle: font size in canvas units, alignment,
// regular or bold, wrapped at the rectangle's width. The drawing module lays
// it out with the system font (DejaVu Sans) and draws it.

#include <Engine/UI/Graphic.h>
#include <string>
#include <string_view>

namespace Engine::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
public:
    // Dark grey by default; hit-testable like every graphic unless the scene says otherwise.
    Text() { _color = Color::Hex(0x323232); }

    const std::string& GetText() const { return _text; }
    // Copies into the label's own storage: a label that is set again and again
    // (counters, reused list cells) allocates nothing once it has held its longest text.
    void SetText(std::string_view text) {
        if (text != _text)
            _text.assign(text);
    }
    float FontSize =
        36.f; // canvas units, default 36: height from the lowest descender to the highest ascender
    TextAnchor Alignment = TextAnchor::MiddleCenter;
    bool Bold = false;
    bool Wrap = true;        // break lines at the rectangle's width
    float LineSpacing = 1.f; // factor on the line height

private:
    std::string _text;
};

} // namespace Engine::UI
