#pragma once

#include "foundation/EnumNames.h"

namespace Game::UI {

// Which of the game's links a UrlButton opens; the addresses are settings (UrlSettings.h).
enum class UrlType {
    TermsUrl = 1,
    PrivacyUrl = 2,
    FacebookUrl = 3,
    YoutubeUrl = 4,
    TwitterUrl = 5,
    InstagramUrl = 6,
    WebsiteUrl = 7,
};

} // namespace Game::UI

HALLPASS_ENUM_NAMES(Game::UI::UrlType, {Game::UI::UrlType::TermsUrl, "TermsUrl"},
                    {Game::UI::UrlType::PrivacyUrl, "PrivacyUrl"},
                    {Game::UI::UrlType::FacebookUrl, "FacebookUrl"},
                    {Game::UI::UrlType::YoutubeUrl, "YoutubeUrl"},
                    {Game::UI::UrlType::TwitterUrl, "TwitterUrl"},
                    {Game::UI::UrlType::InstagramUrl, "InstagramUrl"},
                    {Game::UI::UrlType::WebsiteUrl, "WebsiteUrl"})
