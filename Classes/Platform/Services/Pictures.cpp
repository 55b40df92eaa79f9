/*
 * Carries a picked photo to the screen that asked for it, and a shared picture with its texts to
 * the platform. A single delegate pointer links the opening of the picker with its later result;
 * the result, the delegate's destruction or an explicit call clears it. The share sheet keeps no
 * such pointer: its closing is reported to whichever screens are current by then.
 */
#include "Platform/Services/Pictures.h"

#include "Engine/Render/Image.h"
#include "Engine/Scene/Node.h"
#include "Platform/Jni/Activity.h"
#include "Platform/LocalizationManager.h"
#include "Platform/PlatformScreenHost.h"
#include "Platform/ScreenListeners.h"
#include "Utilities/Base64.h"

#include <utility>

namespace velloquin {
namespace {

// Not owned. Opening the picker again replaces the earlier delegate, which then hears nothing.
ImagePickerDelegate* pickerDelegate = nullptr;

void tellShareSheetClosed(engine::Node* screen)
{
    if (auto* listener = dynamic_cast<ShareSheetListener*>(screen))
        listener->shareSheetClosed();
}

} // namespace

ImagePickerDelegate::~ImagePickerDelegate()
{
    // The comparison matters: a delegate that was replaced must not unregister its successor as it
    // dies.
    if (pickerDelegate == this)
        forgetMediaPickerDelegate();
}

void launchMediaPicker(ImagePickerDelegate* delegate)
{
    // Registered before the picker opens, so that a result finds it however soon it arrives.
    pickerDelegate = delegate;
    android_imagePicker();
}

void forgetMediaPickerDelegate()
{
    pickerDelegate = nullptr;
}

void imageSelectedGameInterface(const std::string& picture, int width, int height)
{
    // The pointer is cleared before the call, so the delegate may open the picker again from
    // inside it without losing the new registration, and a repeated result reaches nobody.
    if (pickerDelegate && !picture.empty())
        std::exchange(pickerDelegate, nullptr)->imageSelected(picture, width, height);
}

void imageCanceledGameInterface()
{
    if (pickerDelegate)
        std::exchange(pickerDelegate, nullptr)->imageSelectionCancelled();
}

std::string getBase64EncodedStringFromImage(const engine::Image* image)
{
    if (!image)
        return {};
    const std::vector<uint8_t>& rgba = image->getPixels();
    std::string rgb;
    rgb.reserve(rgba.size() / 4 * 3);
    // Reads four bytes a pixel and drops the fourth, alpha. A 2 by 2 picture has 16 bytes, of
    // which 12 go on to be encoded, giving 16 characters.
    for (size_t pixel = 0; pixel + 4 <= rgba.size(); pixel += 4)
        rgb.append(reinterpret_cast<const char*>(&rgba[pixel]), 3);
    return base64_encode(rgb);
}

ShareTexts ShareTexts::standard()
{
    return {
        .post = localized("default_viral_post_text"),
        .facebook = localized("default_viral_facebook_post_text"),
        .twitter = localized("default_viral_twitter_post_text"),
        .message = localized("default_viral_message_post_text"),
        .email = localized("default_viral_email_post_text"),
    };
}

void showShareOptions(ShareKind kind, const ShareTexts& texts, const engine::Image* image)
{
    // The platform's sheet shares a picture with the texts; without one there is nothing to share.
    if (image)
        android_showShareOptions(static_cast<int32_t>(kind), texts.post, image, texts.extra, texts.facebook,
                                 texts.twitter, texts.message, texts.email);
}

void shareSheetClosed()
{
    // The popup and the scene behind it are both told if both listen; a null screen fails the cast
    // and is skipped.
    tellShareSheetClosed(PlatformScreenHost::current().currentPopup());
    tellShareSheetClosed(PlatformScreenHost::current().currentScene());
}

} // namespace velloquin
