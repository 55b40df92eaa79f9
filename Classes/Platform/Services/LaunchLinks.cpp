/*
 * Turns an opened deep link, push or local notification into a map of parameters, hands the map to
 * the screen host as the launch link, then logs a pixel that names the source. The two JSON ways
 * share openLink(); a local notification builds its link and its log fields separately. A payload
 * that fails to parse, or an empty scene, changes nothing.
 */
#include "Platform/Services/LaunchLinks.h"

#include "Data/Json/GameJSONDocument.h"
#include "Platform/PlatformScreenHost.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

using LinkParams = PlatformScreenHost::LinkParams;

// The numbers go out in the pixel's "source" field, so renumbering would change what logged data
// means.
enum class LinkSource { DeepLink = 1, PushNotification = 2, LocalNotification = 3 };

// Takes the fields by value: "source" is added to this copy and never reaches the link.
void logLink(LinkParams fields, LinkSource source)
{
    fields["source"] = std::to_string(static_cast<int>(source));
    PlatformScreenHost::current().addCachedPixlog(fields);
}

void processLocalNotification(const std::string& scene, const std::string& goToId)
{
    LinkParams link{{"Scene", scene}};
    if (!goToId.empty())
        link["GoToId"] = goToId;
    PlatformScreenHost::current().setLaunchLinkParams(link);
}

bool isScalar(const GameJSONValue& value)
{
    return value.IsString() || value.IsBool() || value.IsNumber();
}

void openLink(const GameJSONValue& object, LinkSource source)
{
    LinkParams link;
    if (object.IsObject()) {
        for (const auto& [name, value] : object.members()) {
            // A push keeps only strings, booleans and numbers, while a deep link keeps every
            // member. Strings are URL-encoded, so "a b" can't break up a link; other values go in
            // as their plain text.
            if (source == LinkSource::DeepLink || isScalar(value))
                link[name] = value.IsString() ? StringUtil::urlencode(value.GetString()) : value.GetString();
        }
    }
    // Runs for a non-object too, which sets and logs an empty link.
    PlatformScreenHost::current().setLaunchLinkParams(link);
    logLink(link, source);
}

} // namespace

void localNotificationOpened(const std::string& scene, const std::string& goToId)
{
    if (scene.empty())
        return;
    LinkParams fields{{"Scene", scene}};
    if (scene == "InboxLevelOne") {
        fields["notification_type"] = "1";
    } else if (scene == "EventLevelOne") {
        fields["notification_type"] = "2";
        // The pixel carries the id for this scene only, whereas the link below carries a non-empty
        // id for any scene.
        if (!goToId.empty())
            fields["GoToId"] = goToId;
    }
    processLocalNotification(scene, goToId);
    logLink(fields, LinkSource::LocalNotification);
}

void deepLinkOpened(const std::string& json)
{
    if (GameJSONDocument payload; payload.ParseJSON(json))
        openLink(payload, LinkSource::DeepLink);
}

void pushNotificationOpened(const std::string& json)
{
    if (GameJSONDocument payload; payload.ParseJSON(json))
        openLink(payload["deep_link"], LinkSource::PushNotification);
}

} // namespace velloquin
