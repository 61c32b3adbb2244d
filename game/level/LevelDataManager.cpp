#include "level/LevelDataManager.h"

#include "data/ConfigData.h"
#include "data/GameConfigManager.h"
#include "foundation/Extensions.h"
#include "foundation/LogManager.h"

#include <algorithm>

namespace Game::Level {

using Helpers::Utils::Extensions;
using LogSystem::LogManager;

void LevelDataManager::OnInject(Config::GameConfigManager& gameConfigManager) {
    SetConfig(gameConfigManager.GetConfig());
}

void LevelDataManager::SetConfig(std::shared_ptr<const Config::ConfigData> configData) {
    _configData = std::move(configData);
    _levelContentDatas.clear();
    if (!_configData)
        return;
    for (const auto& entry : _configData->ContentData) {
        if (!entry || entry->RoomType == RoomType::None)
            continue;
        const bool hasItem =
            std::any_of(entry->Items.begin(), entry->Items.end(),
                        [](const LevelItemData& item) { return item.ItemType != ItemType::None; });
        if (hasItem)
            _levelContentDatas.push_back(entry);
    }
    std::stable_sort(_levelContentDatas.begin(), _levelContentDatas.end(),
                     [](const auto& a, const auto& b) { return a->Level < b->Level; });
}

void LevelDataManager::Initialize(std::vector<std::shared_ptr<const RoomTemplate>> templates) {
    _roomTemplates = std::move(templates);
}

std::shared_ptr<LevelData> LevelDataManager::GetLevelDataFor(std::int32_t level,
                                                             std::int32_t coinAmount) const {
    if (level < 1) {
        LogManager::LogError(this, Extensions::Format("No level {0}: level numbers start at 1", level));
        return nullptr;
    }
    if (_levelContentDatas.empty()) {
        LogManager::LogError(
            this, "The configuration has no usable level (each needs a room kind and an item kind)");
        return nullptr;
    }
    const std::size_t index = static_cast<std::size_t>(level - 1) % _levelContentDatas.size();
    const std::shared_ptr<const LevelContentData>& content = _levelContentDatas[index];
    auto it = std::find_if(_roomTemplates.begin(), _roomTemplates.end(),
                           [&](const auto& t) { return t && t->Type == content->RoomType; });
    if (it == _roomTemplates.end()) {
        LogManager::LogError(this,
                             Extensions::Format("No room template of kind {0} for level {1}; add one to the "
                                                "level manager's room templates",
                                                content->RoomType, level));
        return nullptr;
    }
    auto data = std::make_shared<LevelData>(_configData, level, content, coinAmount);
    data->RoomTemplate = *it;
    return data;
}

std::shared_ptr<LevelData> LevelDataManager::GetFallbackLevelDataFor(std::int32_t level,
                                                                     std::int32_t coinAmount) const {
    if (level < 1)
        return nullptr;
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
    return nullptr;
}

} // namespace Game::Level
