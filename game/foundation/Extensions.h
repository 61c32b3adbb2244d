#pragma once
// Stateless helpers shared by every subsystem: text formatting, version
// comparison, list and tree helpers, transform and vector helpers.

#include "foundation/EnumNames.h"

#include <Engine/Core/GameObject.h>
#include <Engine/Core/Math.h>
#include <Engine/Core/Random.h>
#include <charconv>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Helpers::Utils {

// Text of one formatting argument: a name for an enumeration member, decimal for integers.
inline std::string ToText(std::string_view s) {
    return std::string(s);
}
inline std::string ToText(const std::string& s) {
    return s;
}
inline std::string ToText(const char* s) {
    return s ? s : "";
}
inline std::string ToText(bool b) {
    return b ? "True" : "False";
}
std::string ToText(double d);
inline std::string ToText(float f) {
    return ToText(static_cast<double>(f));
}
template <class T>
requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)std::string ToText(T v) {
    return std::to_string(v);
}
template <NamedEnum E> std::string ToText(E e) {
    return EnumToString(e);
}

// A version text that is not two to four dotted non-negative numbers.
class VersionFormatError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class Extensions {
public:
    // Replaces {0}, {1}, ... in `target` by the texts of the arguments. "{{" and "}}"
    // stand for braces. A placeholder with no argument is an error.
    template <class... A> static std::string Format(std::string_view target, const A&... args) {
        const std::string texts[] = {std::string(), ToText(args)...};
        return FormatTexts(target, texts + 1, sizeof...(A));
    }
    static std::string FormatTexts(std::string_view target, const std::string* args, std::size_t count);

    // Negative, zero or positive as `first` is lower than, equal to or higher than
    // `second`. Each holds 2 to 4 dotted numbers (major.minor[.build[.revision]]);
    // a missing part counts lower than any present one (1.2 < 1.2.0).
    // Throws VersionFormatError when either text is not of this form.
    static int CompareAsVersion(std::string_view first, std::string_view second);

    // Removes the element at `index` and returns it.
    template <class T> static T RemoveAndReturnAt(std::vector<T>& list, std::size_t index) {
        if (index >= list.size())
            throw std::out_of_range("RemoveAndReturnAt: index out of range");
        T value = std::move(list[index]);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return value;
    }

    // Index of the element with the smallest key; ties keep the earlier one. The list must not be empty.
    template <class T, class Key> static std::size_t MinIndex(const std::vector<T>& list, Key key) {
        if (list.empty())
            throw std::out_of_range("MinIndex of an empty list");
        std::size_t best = 0;
        auto bestKey = key(list[0]);
        for (std::size_t i = 1; i < list.size(); ++i) {
            auto k = key(list[i]);
            if (k < bestKey) {
                best = i;
                bestKey = k;
            }
        }
        return best;
    }

    // Every T on `parent` and all objects below it (inactive ones too), breadth first:
    // the parent, then its children, then grandchildren, each level in sibling order.
    template <class T> static std::vector<T*> FindDeepChildren(Engine::Transform& parent) {
        std::vector<T*> result;
        std::deque<Engine::Transform*> queue{&parent};
        while (!queue.empty()) {
            Engine::Transform* t = queue.front();
            queue.pop_front();
            if (T* c = t->GetGameObject().GetComponent<T>())
                result.push_back(c);
            for (Engine::Transform* child : t->Children())
                queue.push_back(child);
        }
        return result;
    }

    // World position, then world rotation of `target`.
    static void SyncGlobal(Engine::Transform& t, const Engine::Transform& target) {
        t.SetPosition(target.Position());
        t.SetRotation(target.Rotation());
    }
    static void SyncLocal(Engine::Transform& t, const Engine::Transform& target) {
        t.SetLocalPosition(target.LocalPosition());
        t.SetLocalRotation(target.LocalRotation());
    }
    static float Distance(const Engine::Vector3& a, const Engine::Vector3& b) {
        return Engine::Math::Distance(a, b);
    }
    static float SquareDistance(const Engine::Vector3& a, const Engine::Vector3& b) {
        return Engine::Math::SqrDistance(a, b);
    }
    static Engine::Vector3 CopyWithY(Engine::Vector3 v, float y) {
        v.y = y;
        return v;
    }
    static Engine::Vector2 CopyWithY(Engine::Vector2 v, float y) {
        v.y = y;
        return v;
    }
};

} // namespace Helpers::Utils
