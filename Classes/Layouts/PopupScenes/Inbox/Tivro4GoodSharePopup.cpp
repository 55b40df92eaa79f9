/*
 * Builds a generic popup around a picture that can be shared once it has been downloaded.
 * onEnter() gives the scene data its two footer buttons, lets the generic popup enter, then adds
 * the picture, message and spacer rows and fits the popup to them. The share button starts
 * disabled, and shareImageDownloaded() enables it only when the file could be loaded as an image.
 * Both declining and the back key switch to the events scene instead of popping the popup.
 */
#include "Layouts/PopupScenes/Inbox/Tivro4GoodSharePopup.h"

#include "Engine/Render/Image.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Inbox/Tivro4GoodSceneData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/Pictures.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"

namespace velloquin {

REGISTER_SCENE(Tivro4GoodSharePopup);

namespace {

constexpr const char* kShareButton = "footer.btn_set_2.btn_2";

} // namespace

Tivro4GoodSharePopup::Tivro4GoodSharePopup()
{
    layoutName = "generic";
    setKeypadEnabled(true);
}

Tivro4GoodSharePopup::~Tivro4GoodSharePopup()
{
    setKeypadEnabled(false);
}

void Tivro4GoodSharePopup::onEnter()
{
    auto* data = sceneDataAs<Tivro4GoodSceneData>();
    // The buttons are put into the scene data before the generic popup's onEnter() runs, so that
    // they are there when it sets itself up.
    if (data) {
        data->setupButtonByIndex(1, localized("no_thanks"), {this, &Tivro4GoodSharePopup::noThanks});
        data->setupButtonByIndex(2, localized("share"), {this, &Tivro4GoodSharePopup::share});
    }
    parseIfEmpty();
    GenericPopup::onEnter();
    if (data) {
        imageUrl = data->imageUrl;
        imageVersion = data->imageVersion;
        setLocalizedText("txt_title", "tivro4good_title", Fit::Shrink);
        // The handlers already on the header button are taken off first, or a tap would run them
        // as well as noThanks().
        removeTapHandlers("header.btn");
        onTap("header.btn", &Tivro4GoodSharePopup::noThanks);
        // Looked up before the picture's row is made: the download started there ends in a
        // callback that needs this pointer to enable the button.
        shareButton = findButton(kShareButton);
        if (shareButton)
            shareButton->setEnabled(false, false, true);
    }
    addRow(createImageLayout(imageUrl, imageVersion));
    addRow(createSpacer());
    addRow(createMessageLayout());
    addRow(createSpacer());
    resizePopupToContent();
}

void Tivro4GoodSharePopup::onExit()
{
    // Both point to widgets of the popup's tree, which they do not keep alive. A picture that
    // arrives after this finds no share button and enables nothing.
    imageButton = nullptr;
    shareButton = nullptr;
    GenericPopup::onExit();
}

PlacableLayout* Tivro4GoodSharePopup::createImageLayout(const std::string& url, int version)
{
    PlacableLayout* row = createAndParseLayout("generic_img");
    imageButton = row->findOptional<DynamicButton>("img");
    if (imageButton) {
        // Set before startDownload(), so that a picture that is ready at once is not missed.
        imageButton->onImageReady = {this, &Tivro4GoodSharePopup::shareImageDownloaded};
        imageButton->setURLAndVersion(url, version);
        imageButton->addSpinningWheel();
        imageButton->startDownload();
    }
    return row;
}

PlacableLayout* Tivro4GoodSharePopup::createSpacer()
{
    return createAndParseLayout("generic_spacer");
}

PlacableLayout* Tivro4GoodSharePopup::createMessageLayout()
{
    PlacableLayout* row = createAndParseLayout("generic_msg");
    row->setLocalizedText("txt_message", "tivro4good_message", Fit::GrowHeight);
    return row;
}

void Tivro4GoodSharePopup::shareImageDownloaded(DynamicButton* button)
{
    const std::string file = button ? button->getDownloadedFilePath() : std::string();
    // No file means no picture to share, so the button stays disabled; the same holds when the
    // file cannot be loaded as an image.
    if (file.empty())
        return;
    shareImage = engine::Image::load(file);
    if (shareImage && shareButton)
        shareButton->setEnabled(true, false, true);
}

void Tivro4GoodSharePopup::share(engine::Node*)
{
    showShareOptions(ShareKind::Image, ShareTexts::standard(), shareImage.get());
}

void Tivro4GoodSharePopup::noThanks(engine::Node*)
{
    SwitchSceneManager::switchScene(SceneType::Events);
}

// The flag lets the back key start the scene change only once, however often it is pressed while
// the popup is still there.
void Tivro4GoodSharePopup::onBackKey(engine::Event* event)
{
    if (leaving || !handleBackKey(BackKeyKind::Popup, event, this))
        return;
    leaving = true;
    noThanks(nullptr);
}

} // namespace velloquin
