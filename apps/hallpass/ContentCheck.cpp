/*
 * Reads the room layouts and then the configuration documents, and stops at the first fault. Read
 * fetches and limits the text, Document parses it and applies an optional further test, and
 * CheckContent sets the order. Throughout, an empty optional means success and a string is the
 * message to show.
 */
#include "ContentCheck.h"

#include "Rooms/RoomBuilder.h"
#include "data/ConfigData.h"
#include "data/GameConfigManager.h"
#include "data/JsonConvert.h"
#include "data/RoomLayout.h"
#include "level/LevelContentData.h"

#include <Engine/Storage/JsonLimits.h>
#include <Engine/Storage/Resources.h>
#include <Engine/Storage/SafeFile.h>

namespace HallPass {
namespace {

using LevelList = std::vector<std::shared_ptr<Game::Level::LevelContentData>>;

// The text of a content document, or the fault naming it.
std::optional<std::string> Read(const std::string& path, std::string& text) {
    const std::optional<std::string> file = Engine::Resources::Find(path);
    if (!file)
        return "content: \"" + path + "\" is missing from " + Engine::Resources::Root() + " (set " +
               Engine::Resources::RootVariable + " to the content folder)";
    std::string error;
    // The size limit goes into the read itself, and the text is checked below before a parser sees
    // it.
    if (!Engine::Storage::SafeFile::ReadFile(*file, Engine::Storage::JsonLimits::MaximumSize, text, error))
        return "content: \"" + path + "\" (" + *file + ") cannot be read: " + error;
    if (std::optional<std::string> why = Engine::Storage::JsonLimits::Check(text))
        return "content: \"" + path + "\" (" + *file + ") is refused: " + *why;
    return std::nullopt;
}

// With a null usable, parsing is enough. Otherwise the message tells the two failures apart: "not
// a valid" for text that does not parse, "not a playable" for a value that usable turned down.
template <class T>
std::optional<std::string> Document(const std::string& path, const char* what, bool (*usable)(const T&)) {
    std::string text;
    if (std::optional<std::string> fault = Read(path, text))
        return fault;
    std::optional<T> value = Helpers::Config::JsonConvert::DeserializeObject<T>(text);
    if (!value || (usable && !usable(*value)))
        return "content: \"" + path + "\" (" + Engine::Resources::Find(path).value_or(path) + ") is not a " +
               (value ? std::string("playable ") : std::string("valid ")) + what;
    return std::nullopt;
}

bool Playable(const LevelList& levels) {
    return Game::Config::GameConfigManager::IsPlayable(levels);
}

} // namespace

// On a fault in a layout, roomKinds holds the kinds read before it, and the buildable kinds are
// not set.
std::optional<std::string> CheckContent(std::vector<Game::Level::RoomType>& roomKinds) {
    roomKinds.clear();
    for (const std::string& path : Content::Rooms::RoomLayoutPaths()) {
        std::string text;
        if (std::optional<std::string> fault = Read(path, text))
            return fault;
        std::string error;
        std::optional<Game::Level::RoomLayout> layout = Game::Level::ReadRoomLayout(text, path, error);
        if (!layout)
            return "content: room layout " + error;
        // One entry per layout, so two layouts of the same type put that type in twice.
        roomKinds.push_back(layout->type);
    }
    // The level list is judged against the rooms that exist.
    Game::Config::GameConfigManager::SetBuildableRoomKinds(roomKinds);
    if (auto fault = Document<Game::Config::ConfigData>("Config/config", "configuration document", nullptr))
        return fault;
    if (auto fault = Document<Game::Config::ConfigData>("Config/config_development", "configuration document",
                                                        nullptr))
        return fault;
    // Has to come after SetBuildableRoomKinds, since Playable judges the levels by those kinds.
    if (auto fault = Document<LevelList>("Config/level_content_data", "level list", &Playable))
        return fault;
    if (auto fault = Document<Game::Config::ShopConfig>("Config/shop_config", "shop catalogue", nullptr))
        return fault;
    return std::nullopt;
}

} // namespace HallPass
