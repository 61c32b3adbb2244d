#pragma once
// Small static helpers: random choice, vector conversion, UI alpha, device queries.

#include <Engine/Core/Math.h>
#include <Engine/Core/Random.h>
#include <Engine/UI/Graphic.h>
#include <string>
#include <vector>

namespace Helpers::Utils {

class ZephUtils {
public:
    // A uniformly chosen element, drawn from the engine's shared generator; the
    // empty value (and no draw) when the list is empty.
    template <class T> static T RandomElement(const std::vector<T>& list) {
        if (list.empty())
            return T{};
        return list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
    }

    static Engine::Vector2 ToVector2(const Engine::Vector3& v) { return {v.x, v.y}; }

    // Sets the alpha of a graphic's colour, keeping red, green and blue.
    static void SetAlpha(Engine::UI::Graphic& graphic, float alpha) {
        Engine::Color c = graphic.GetColor();
        c.a = alpha;
        graphic.SetColor(c);
    }

    // True unless the platform reports the network as not reachable; no request is made.
    static bool HasInternetConnection();
    // The device identifier. On Android the secure setting "android_id"; elsewhere
    // the platform's stand-in, a random id kept in the data folder.
    static std::string GetDeviceId();
};

} // namespace Helpers::Utils
