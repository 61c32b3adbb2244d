#pragma once
// Build settings of the product: names, identifiers and links. Values are the
// product's own; the code only relies on their roles and forms.

#include <array>
#include <string_view>

namespace Game::Config {

struct Constants {
    // The game's display name.
    static constexpr std::string_view GameName = "Hall Pass Heist";
    // Application identifier (store package name).
    static constexpr std::string_view ApplicationIdentifier = "com.hallpassheist.game";
    // Store pages.
    static constexpr std::string_view IosStoreLink = "https://apps.apple.com/app/id6450000001";
    static constexpr std::string_view AndroidStoreLink = "market://details?id=com.hallpassheist.game";
    // The game's download page on the web: where the update button leads on a
    // desktop, which cannot open the phone store's link.
    static constexpr std::string_view StoreWebPageLink = "https://hallpassheist.example/download";
    // Static-file host prefix and game folder for configuration documents (unused: empty).
    static constexpr std::string_view ConfigHostPrefix = "";
    static constexpr std::string_view ConfigGameFolder = "";
    // Attribution app token: 12 lower-case letters and digits.
    static constexpr std::string_view AttributionAppToken = "h4llp4ss2024";
    // Ad unit identifiers, 32 hexadecimal digits each.
    static constexpr std::array<std::string_view, 1> OstrelInterstitialAdUnitIds = {
        "3f9a1c0e7b2d4a6f8e1b5c9d0a7e2f41"};
    static constexpr std::array<std::string_view, 1> OstrelRewardedAdUnitIds = {
        "8c2e4f6a1b3d5e7f9a0c2e4f6b8d0a1c"};
    static constexpr std::array<std::string_view, 1> OstrelBannerAdUnitIds = {
        "d1e2f3a4b5c6d7e8f9a0b1c2d3e4f5a6"};
    // Links of the settings popup and the info screens.
    static constexpr std::string_view WebSiteLink = "https://hallpassheist.example/";
    static constexpr std::string_view TermsOfUseLink = "https://hallpassheist.example/terms";
    static constexpr std::string_view PrivacyPolicyLink = "https://hallpassheist.example/privacy";
    // The maker's four social-network pages, in the order the settings popup shows them.
    static constexpr std::array<std::string_view, 4> SocialPageLinks = {
        "https://hallpassheist.example/social/photos", "https://hallpassheist.example/social/friends",
        "https://hallpassheist.example/social/posts", "https://hallpassheist.example/social/clips"};
};

} // namespace Game::Config
