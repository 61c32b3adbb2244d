// save_loop_tool DIR: saves the player's progress in DIR over and over, the
// way the game's end-of-frame write does, until it is killed. It prints
// "ready L" after loading level L, then "saved L" after each completed save,
// so that the crash test knows which states may be on disk. Each state has
// CoinAmount = 3 x Level and a fixed list of accessories, so a mixed state shows.

#include "data/ClientEnvironment.h"
#include "data/PrefsManager.h"

#include <Engine/Core/Log.h>
#include <Engine/Core/World.h>
#include <Engine/Platform/Platform.h>
#include <chrono>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {
void Say(const std::string& line) {
    const std::string text = line + "\n";
    (void)!::write(STDOUT_FILENO, text.data(), text.size());
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_loop_tool DIR\n");
        return 2;
    }
    Engine::Log::SetStderrEnabled(false);
    Engine::Platform::SetPersistentDataPath(argv[1]);
    Engine::World world;
    auto& environment =
        Engine::GameObject::Create("ClientEnvironment").AddComponent<Helpers::Config::ClientEnvironment>();
    Helpers::User::PrefsManager prefs(environment);

    std::shared_ptr<Helpers::User::UserProgress> progress = prefs.LoadUserData();
    if (!progress) {
        std::fprintf(stderr, "save_loop_tool: no readable progress in %s\n", argv[1]);
        return 1;
    }
    Say("ready " + std::to_string(progress->Level));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < end) {
        progress->Level += 1;
        progress->CoinAmount = progress->Level * 3;
        if (!prefs.SaveUserData(*progress))
            return 1;
        Say("saved " + std::to_string(progress->Level));
    }
    return 0;
}
