/*
 * Filters and sorts the configured levels, then pairs a level number with an entry and a room
 * template of the same kind. SetConfig or UseBuiltInLevels fills the level list and Initialize the
 * templates; both must be in place before a record can be made. The records share the entries and
 * templates rather than copying them. The lookups are const, yet they write the mutable
 * _lastError, which the fallback extends.
 */
#include "level/LevelDataManager.h"

#include "data/ConfigData.h"
#include "data/GameConfigManager.h"
#include "data/JsonConvert.h"
#include "foundation/Extensions.h"
#include "foundation/LogManager.h"

#include <Engine/Storage/Resources.h>
#include <algorithm>

namespace Game::Level {

using Helpers::Utils::Extensions;
using LogSystem::LogManager;

void LevelDataManager::OnInject(Config::GameConfigManager& gameConfigManager) {
    SetConfig(gameConfigManager.GetConfig());
}

namespace {

// Entries with a room kind and at least one item kind, stably sorted by Level.
std::vector<std::shared_ptr<const LevelContentData>>
UsableLevels(const std::vector<std::shared_ptr<LevelContentData>>& entries) {
    std::vector<std::shared_ptr<const LevelContentData>> levels;
    for (const auto& entry : entries) {
        // Null entries are dropped here, so later code can dereference every entry of the list
        // unchecked.
        if (!entry || entry->RoomType == RoomType::None)
            continue;
        // One real item is enough to keep the entry, and its None items stay in it.
        const bool hasItem =
            std::any_of(entry->Items.begin(), entry->Items.end(),
                        [](const LevelItemData& item) { return item.ItemType != ItemType::None; });
        if (hasItem)
            levels.push_back(entry);
    }
    // Entries with equal Level keep their configured order: levels 2a, 1, 2b become 1, 2a, 2b.
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto& a, const auto& b) { return a->Level < b->Level; });
    return levels;
}

} // namespace

void LevelDataManager::SetConfig(std::shared_ptr<const Config::ConfigData> configData) {
    _configData = std::move(configData);
    // Cleared first, so a null configuration leaves an empty list instead of the previous one.
    _levelContentDatas.clear();
    if (_configData)
        _levelContentDatas = UsableLevels(_configData->ContentData);
}

bool LevelDataManager::UseBuiltInLevels() {
    constexpr const char* path = "Config/level_content_data";
    const std::optional<std::string> text = Engine::Resources::LoadText(path);
    const auto entries =
        text
            ? Helpers::Config::JsonConvert::DeserializeObject<std::vector<std::shared_ptr<LevelContentData>>>(
                  *text)
            : std::nullopt;
    // A missing resource and text that can't be read both end up as an empty list, so one check
    // covers every failure.
    auto levels = entries ? UsableLevels(*entries) : decltype(_levelContentDatas){};
    if (levels.empty()) {
        LogManager::LogError(
            this, Extensions::Format("The built-in level list \"{0}\" is missing or has no usable level",
                                     std::string(path)));
        return false;
    }
    // Only the list changes. _configData stays, so new records still use its reward multiplier.
    _levelContentDatas = std::move(levels);
    LogManager::Log(this, Extensions::Format("Playing the built-in level list ({0} levels)",
                                             static_cast<std::int64_t>(_levelContentDatas.size())));
    return true;
}

void LevelDataManager::Initialize(std::vector<std::shared_ptr<const RoomTemplate>> templates) {
    _roomTemplates = std::move(templates);
}

std::shared_ptr<LevelData> LevelDataManager::GetLevelDataFor(std::int32_t level,
                                                             std::int32_t coinAmount) const {
    auto fail = [this](std::string message) -> std::shared_ptr<LevelData> {
        LogManager::LogError(this, message);
        // Logged first, because the move empties the message.
        _lastError = std::move(message);
        return nullptr;
    };
    // These two checks protect the index below: a level under 1 would turn into a huge unsigned
    // number, and an empty list would mean a division by zero.
    if (level < 1)
        return fail(Extensions::Format("No level {0}: level numbers start at 1", level));
    if (_levelContentDatas.empty())
        return fail("The configuration has no usable level (each needs a room kind and an item kind)");
    // Level numbers start at 1 and wrap around. With 5 entries, level 8 gives 7 % 5 = 2, the third
    // entry.
    const std::size_t index = static_cast<std::size_t>(level - 1) % _levelContentDatas.size();
    const std::shared_ptr<const LevelContentData>& content = _levelContentDatas[index];
    // The first template of the kind wins, so later ones of the same kind are never picked. Null
    // templates are skipped.
    auto it = std::find_if(_roomTemplates.begin(), _roomTemplates.end(),
                           [&](const auto& t) { return t && t->Type == content->RoomType; });
    if (it == _roomTemplates.end())
        return fail(Extensions::Format("No room template of kind {0} for level {1}; add one to the "
                                       "level manager's room templates",
                                       content->RoomType, level));
    // A fresh record on every call, so stolen items and progress never carry over from an earlier
    // one.
    auto data = std::make_shared<LevelData>(_configData, level, content, coinAmount);
    data->RoomTemplate = *it;
    _lastError.clear();
    return data;
}

std::shared_ptr<LevelData> LevelDataManager::GetFallbackLevelDataFor(std::int32_t level,
                                                                     std::int32_t coinAmount) const {
    if (level < 1)
        return nullptr;
    // Searches from the start of the list, not from the requested level's entry. If level 4 has no
    // template but the first entry has one, the record says level 4 with the first entry's
    // content.
    for (const auto& content : _levelContentDatas) {
        auto it = std::find_if(_roomTemplates.begin(), _roomTemplates.end(),
                               [&](const auto& t) { return t && t->Type == content->RoomType; });
        if (it == _roomTemplates.end())
            continue;
        auto data = std::make_shared<LevelData>(_configData, level, content, coinAmount);
        data->RoomTemplate = *it;
        return data;
    }
    LogManager::LogError(this, "No configured level has a room template; nothing can be played");
    // Continues the message left by GetLevelDataFor, so that call is expected to come first; with
    // no earlier message the text stands alone.
    _lastError += _lastError.empty() ? "No configured level has a room template"
                                     : "; no other configured level has a room template either";
    return nullptr;
}

} // namespace Game::Level
