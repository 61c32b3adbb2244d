#pragma once
// The game's web links, settings of the build. The defaults are placeholders
// on a reserved domain: a release build sets the real addresses (before the
// first UrlButton is tapped) with UrlSettings::Set.

#include "ui/UrlType.h"

#include <string>

namespace Game::UI {

struct UrlSettings {
    // The maker's website root, without a trailing slash; the legal pages sit below it.
    std::string Website = "https://www.zephgames.example";
    std::string TermsPath = "/terms-of-use/";     // the terms of use, below Website
    std::string PrivacyPath = "/privacy-policy/"; // the privacy policy, below Website
    std::string Facebook = "https://www.zephgames.example/social/facebook";
    std::string Youtube = "https://www.zephgames.example/social/youtube";
    std::string Twitter = "https://www.zephgames.example/social/twitter";
    std::string Instagram = "https://www.zephgames.example/social/instagram";

    static const UrlSettings& Current();
    static void Set(UrlSettings settings);

    // The address a link opens; empty for a value that names no link.
    std::string AddressOf(UrlType type) const;
};

} // namespace Game::UI
