/*
 * Turns a JSON text into the one set of settings that the whole program reads. Parsing builds a
 * complete new object or throws, and installing it is a separate step, so a faulty file leaves the
 * settings in force untouched. Required entries must be non-empty text, and optional ones fall
 * back to a default or to empty text.
 */
#include "Platform/Settings.h"

#include "Utilities/SimpleFileIO.h"

#include <rapidjson/document.h>

#include <stdexcept>

namespace velloquin {
namespace {

Settings& current()
{
    static Settings* const settings = new Settings; // Never destroyed: detached threads may read it during exit.
    return *settings;
}

// A member of another type, such as a number, counts as absent. An empty text that is present is
// returned as it is, without the fallback.
std::string optionalText(const rapidjson::Value& object, const char* name, const std::string& fallback = {})
{
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() && member->value.IsString() ? member->value.GetString() : fallback;
}

std::string requiredText(const rapidjson::Value& object, const char* name)
{
    std::string text = optionalText(object, name);
    if (text.empty())
        throw std::runtime_error(std::string("the settings lack \"") + name + "\"");
    return text;
}

std::string withoutTrailingSlash(std::string address)
{
    // Removes one slash at most, so that paths beginning with "/" can be appended without doubling
    // it.
    if (address.ends_with('/'))
        address.pop_back();
    return address;
}

} // namespace

const Settings& Settings::get()
{
    return current();
}

void Settings::set(Settings settings)
{
    // Overwrites the object in place. References from get() stay valid but see the new values, and
    // nothing locks the texts while they change.
    current() = std::move(settings);
}

Settings Settings::fromJson(const std::string& text)
{
    rapidjson::Document document;
    // The iterative parser does not recurse, so deep nesting cannot exhaust the stack. The object
    // test has to come before any member is looked up.
    if (document.Parse<rapidjson::kParseIterativeFlag>(text.c_str()).HasParseError() || !document.IsObject())
        throw std::runtime_error("the settings are not a JSON object");
    const auto window = document.FindMember("signing_window");
    // Presence is tested first, because the iterator may be read only if the member exists. A
    // fraction, a quoted number, zero and a negative number are all refused.
    if (!document.HasMember("signing_window") || !window->value.IsInt() || window->value.GetInt() <= 0)
        throw std::runtime_error("the settings lack a positive \"signing_window\"");

    const std::string apiBase = withoutTrailingSlash(requiredText(document, "api_base"));
    // Falls back to the trimmed API base: "HOST/api/" becomes "HOST/api", and the pixel endpoint
    // then defaults to "HOST/api/pixel". Endpoints given in full are not trimmed.
    const std::string pixelBase = withoutTrailingSlash(optionalText(document, "pixel_base", apiBase));
    return {
        .apiBase = apiBase,
        .contentBase = withoutTrailingSlash(requiredText(document, "content_base")),
        .pixelEndpoint = optionalText(document, "pixel_endpoint", pixelBase + "/pixel"),
        .realTimePixelEndpoint = optionalText(document, "realtime_pixel_endpoint", pixelBase + "/realtime"),
        .clientSecret = requiredText(document, "client_secret"),
        .uploadSalt = requiredText(document, "upload_salt"),
        .signingWindow = window->value.GetInt(),
        .socketHost = optionalText(document, "socket_host"),
        .socketSalt = optionalText(document, "socket_salt"),
        .facebookGraphHost = optionalText(document, "facebook_graph_host", "graph.facebook.com"),
        .facebookPageUrl = optionalText(document, "facebook_page_url"),
        .twitterPageUrl = optionalText(document, "twitter_page_url"),
        .instagramPageUrl = optionalText(document, "instagram_page_url"),
        .chatTrustAnchor = optionalText(document, "chat_trust_anchor"),
    };
}

Settings Settings::fromFile(const std::string& path)
{
    const std::optional<std::string> text = simple_file_io::readFile(path);
    if (!text)
        throw std::runtime_error("cannot read the settings file " + path);
    return fromJson(*text);
}

} // namespace velloquin
