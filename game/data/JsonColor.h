#pragma once
// A colour as it appears in JSON documents: four channels "r_val", "g_val",
// "b_val", "a_val" from 0 to 1, turned into an engine colour on demand.

#include <Engine/Core/Math.h>

namespace Helpers::Config {

class JsonColor {
public:
    JsonColor() = default;
    JsonColor(float r, float g, float b, float a) : R(r), G(g), B(b), A(a) {}

    float R = 0.f; // "r_val"
    float G = 0.f; // "g_val"
    float B = 0.f; // "b_val"
    float A = 0.f; // "a_val"

    // The colour; built from R, G, B, A whenever it is still all zeros, so a
    // transparent black record builds it again on every call.
    Engine::Color GetValue();

    // Conversions between engine colours and the JSON record.
    static JsonColor FromColor(const Engine::Color& color) {
        return JsonColor(color.r, color.g, color.b, color.a);
    }
    static Engine::Color ToColor(JsonColor json) { return json.GetValue(); }

private:
    Engine::Color _value{0.f, 0.f, 0.f, 0.f}; // runtime only, never written
};

} // namespace Helpers::Config
