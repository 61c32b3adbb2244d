// The same drawn frames of every room kind, for comparing the drawing before and
// after a change of the renderer: each room's level is played as the room
// benchmark plays it (steps of 1/30 s, seed 1, the hand steering in a steady
// turn) and three of its frames are written at 1080 × 1920 as PNG files.
//
//   bench_room_shots OUT_DIR    (writes OUT_DIR/level<N>_<frame>.png)
// Compare two folders with ImageMagick: `compare -metric AE a.png b.png null:`.

#include "Boot.h"
#include "OffscreenContext.h"
#include "PlayLevel.h"
#include "services/AnalyticsManager.h"

#include <Engine/Core/Log.h>
#include <Engine/Core/Random.h>
#include <Engine/Platform/Platform.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_room_shots OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    int failures = 0;
    {
        Bench::OffscreenContext c;
        if (!c.renderer) {
            std::fprintf(stderr, "no offscreen GL context: %s\n", c.error.c_str());
            return 1;
        }
        const auto data = Bench::DataFolder("hallpass-bench-room-shots");
        std::filesystem::remove_all(data);
        Engine::Platform::SetPersistentDataPath(data.string());
        Engine::Platform::SetDeviceIdentifierOverride([] { return std::string("bench"); });
        Engine::Random::Seed(1);
        Engine::Log::SetStderrEnabled(false);
        HallPass::Boot(*c.world, HallPass::Options{});
        Bench::PlayLevel play(*c.world);
        // One level of each room kind: classroom, toilet, corridor, principal's office,
        // locker room, gym, parking lot.
        for (int level : {1, 4, 6, 9, 11, 13, 18}) {
            std::string error;
            if (!play.Start(level, error)) {
                std::fprintf(stderr, "level %d: %s\n", level, error.c_str());
                ++failures;
                continue;
            }
            for (int frame = 0; frame <= 40; ++frame) {
                play.Steer([&] {
                    c.backend->PumpEvents(*c.world);
                    c.world->Step(1.f / 30.f);
                    if (frame % 20 == 0) {
                        const auto file =
                            out / ("level" + std::to_string(level) + "_" + std::to_string(frame) + ".png");
                        if (!c.renderer->SaveScreenshot(file.string(), error)) {
                            std::fprintf(stderr, "%s\n", error.c_str());
                            ++failures;
                        }
                    }
                    c.backend->Present(*c.world);
                });
            }
        }
        Engine::Log::SetStderrEnabled(true);
    }
    Game::Managers::AnalyticsManager::Shutdown();
    return failures ? 1 : 0;
}
