#pragma once

#include <string>

namespace engine {
class Image;
}

/// Pictures to and from the platform: the photo picker and the share sheet. Main thread only.
namespace velloquin {

/// A screen that lets the player pick a photo.
class ImagePickerDelegate {
public:
    /// A screen that goes away while the picker is open is not called.
    virtual ~ImagePickerDelegate();

    /// `picture` is the picture itself, as the text that an upload sends.
    virtual void imageSelected(const std::string& picture, int width, int height) = 0;
    virtual void imageSelectionCancelled() = 0;
};

/// Opens the picker. The delegate hears one result.
void launchMediaPicker(ImagePickerDelegate* delegate);
void forgetMediaPickerDelegate();

/// The pixels as RGB bytes, row after row, in base64.
std::string getBase64EncodedStringFromImage(const engine::Image* image);

/// What the share sheet says for each of its targets.
struct ShareTexts {
    std::string post;
    std::string facebook;
    std::string twitter;
    std::string message;
    std::string email;
    std::string extra;

    /// The game's own texts, which every screen shares with.
    static ShareTexts standard();
};

/// Every share is of a picture with its texts.
enum class ShareKind { Image = 2 };

/// Opens the share sheet, unless the picture is missing or empty. When it closes, the ShareSheetListener on top is
/// told.
void showShareOptions(ShareKind kind, const ShareTexts& texts, const engine::Image* image);

// From the platform.
void imageSelectedGameInterface(const std::string& picture, int width, int height);
void imageCanceledGameInterface();
void shareSheetClosed();

} // namespace velloquin
