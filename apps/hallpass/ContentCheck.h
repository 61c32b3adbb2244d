#pragma once
// The content the game cannot play without, read once before it starts: the
// four built-in configuration documents and every room layout. A missing or
// broken one is one clear line and exit status 1, instead of a start screen
// that cannot play.

#include "level/RoomType.h"

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace HallPass {

// Nothing when every document is usable, else the first fault ("content:
// \"Config/level_content_data\" (/path/level_content_data.json) is not a valid
// level list"). `roomKinds` receives the kinds of the rooms that read.
std::optional<std::string> CheckContent(std::vector<Game::Level::RoomType>& roomKinds);

// CheckContent on a worker thread, so that a drawn start makes its window and GL
// context meanwhile (the check reads and parses some ten documents). The check
// logs nothing and touches only its documents and the buildable room kinds,
// which the game reads after Fault() has returned.
class ContentCheckThread {
public:
    ContentCheckThread() : _worker([this] { _fault = CheckContent(_roomKinds); }) {}
    ~ContentCheckThread() {
        if (_worker.joinable())
            _worker.join();
    }
    ContentCheckThread(const ContentCheckThread&) = delete;
    ContentCheckThread& operator=(const ContentCheckThread&) = delete;

    // Waits for the check: nothing, or its fault.
    const std::optional<std::string>& Fault() {
        if (_worker.joinable())
            _worker.join();
        return _fault;
    }

private:
    std::optional<std::string> _fault;
    std::vector<Game::Level::RoomType> _roomKinds;
    std::thread _worker; // last: it starts once what it writes exists
};

} // namespace HallPass
