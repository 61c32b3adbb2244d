#pragma once
// The game's log format: "[" + the sender's full type name + "] => " + message,
// written to the engine log at information, warning or error level.

#include <Engine/Core/Log.h>
#include <Engine/Core/TypeName.h>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
}

namespace LogSystem {

class LogManager {
public:
    // The text of a line for a sender type name and a message.
    static std::string Line(std::string_view senderTypeName, std::string_view message);

    // `sender` is the object that writes (components pass themselves); its runtime
    // type names the line. `target` is a scene object the entry is about, may be null.
    template <class S>
    static void Log(const S* sender, std::string_view message, const Engine::GameObject* target = nullptr) {
        Engine::Log::Info(Line(NameOf(sender), message), target);
    }
    template <class S> static void LogWarning(const S* sender, std::string_view message) {
        Engine::Log::Warning(Line(NameOf(sender), message));
    }
    template <class S> static void LogError(const S* sender, std::string_view message) {
        Engine::Log::Error(Line(NameOf(sender), message));
    }

    // For static classes, which have no object to pass: LogManager::LogFor<HapticManager>(...).
    template <class S> static void LogFor(std::string_view message) {
        Engine::Log::Info(Line(Engine::TypeName<S>(), message));
    }
    template <class S> static void LogWarningFor(std::string_view message) {
        Engine::Log::Warning(Line(Engine::TypeName<S>(), message));
    }
    template <class S> static void LogErrorFor(std::string_view message) {
        Engine::Log::Error(Line(Engine::TypeName<S>(), message));
    }

private:
    template <class S> static const std::string& NameOf(const S* sender) {
        return sender ? Engine::TypeNameOf(*sender) : Engine::TypeName<S>();
    }
};

} // namespace LogSystem
