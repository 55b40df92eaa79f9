#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace velloquin {

/// What differs between deployments: addresses and secrets. They are never constants in the code; the application
/// reads them from a JSON file ("settings.json") before the game starts.
struct Settings {
    std::string apiBase;               ///< "api_base"; like every base, without a trailing "/".
    std::string contentBase;           ///< "content_base"
    std::string pixelEndpoint;         ///< "pixel_endpoint", or else "pixel_base" + "/pixel".
    std::string realTimePixelEndpoint; ///< "realtime_pixel_endpoint", or else "pixel_base" + "/realtime".
    std::string clientSecret;          ///< "client_secret": signs requests and checks replies.
    std::string uploadSalt;            ///< "upload_salt": signs picture uploads.
    int32_t signingWindow = 0;         ///< "signing_window", in seconds.
    std::string socketHost;            ///< "socket_host": the socket transport's dispatcher. Optional.
    std::string socketSalt;            ///< "socket_salt". Optional.
    std::string facebookGraphHost;     ///< "facebook_graph_host": where profile pictures come from. Optional.
    std::string facebookPageUrl;       ///< "facebook_page_url": the game's own page. Optional.
    std::string twitterPageUrl;        ///< "twitter_page_url". Optional.
    std::string instagramPageUrl;      ///< "instagram_page_url". Optional.
    /// "chat_trust_anchor": a PEM file of the authority that signs the chat server's certificate. Optional: without
    /// it, the system's authorities.
    std::string chatTrustAnchor;

    /// The settings in force; all empty until set() is called.
    static const Settings& get();
    /// Call it before any other thread runs.
    static void set(Settings settings);

    /// Both throw std::runtime_error with a message for the person who starts the game.
    static Settings fromJson(const std::string& text);
    static Settings fromFile(const std::string& path);
};

} // namespace velloquin
