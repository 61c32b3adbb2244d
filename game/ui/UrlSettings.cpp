#include "ui/UrlSettings.h"

namespace Game::UI {
namespace {
UrlSettings& Storage() {
    static UrlSettings settings;
    return settings;
}
} // namespace

const UrlSettings& UrlSettings::Current() {
    return Storage();
}
void UrlSettings::Set(UrlSettings settings) {
    Storage() = std::move(settings);
}

std::string UrlSettings::AddressOf(UrlType type) const {
    switch (type) {
    case UrlType::TermsUrl:
        return Website + TermsPath;
    case UrlType::PrivacyUrl:
        return Website + PrivacyPath;
    case UrlType::FacebookUrl:
        return Facebook;
    case UrlType::YoutubeUrl:
        return Youtube;
    case UrlType::TwitterUrl:
        return Twitter;
    case UrlType::InstagramUrl:
        return Instagram;
    case UrlType::WebsiteUrl:
        return Website;
    }
    return {};
}

} // namespace Game::UI
