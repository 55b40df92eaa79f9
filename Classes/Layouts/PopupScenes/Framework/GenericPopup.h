#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

struct ImageRowOptions {
    /// Starts the download at once, under a spinning wheel.
    bool startDownload = false;
    bool greyWithSpinner = false;
    bool fadeIn = false;
    TapHandler onTap = {};
    int tag = engine::Node::kNoTag;
};

/// The standard dialog: a centred panel with a title, a list of rows and up to three footer buttons, all but the rows
/// set up from a `GenericPopupSceneData`. A subclass fills the list:
///
///     void WelcomeBackPopup::onEnter()
///     {
///         GenericPopup::onEnter();
///         addRow(createSpacer());
///         addRow(createMessage("welcome_back_body"));
///         resizePopupToContent();
///     }
class GenericPopup : public PopupScene {
public:
    GenericPopup();

    void onEnter() override;

    /// Calls the data's close handler and closes the popup. The node is null for the back key.
    virtual void activateBtnClose(engine::Node* sender = nullptr);

    void setCloseButtonEnabled(bool enabled);
    /// The footer buttons that are shown.
    void enableButtons(bool enabled);
    void disableAllButtons(engine::Node* = nullptr) { enableButtons(false); }

    // Rows for the list; each is autoreleased. Titles and messages may be keys or plain text.
    static PlacableLayout* createSpacer();
    static PlacableLayout* createDivider();
    static PlacableLayout* createTitle(const std::string& text);
    static PlacableLayout* createMessage(const std::string& text);
    static PlacableLayout* createButton(const std::string& label, const TapHandler& handler);
    static PlacableLayout* createImage(const std::string& url, int version, const ImageRowOptions& options = {});
    static PlacableLayout* createNavItemIcn(const std::string& title, const std::string& subtitle,
                                            const std::string& iconText, const TapHandler& handler);

    /// Makes the panel as high as the screen allows.
    void scalePopupToHeight();
    /// Shrinks the panel around its rows and centres it or, when they do not fit, lets them scroll.
    void resizePopupToContent();

protected:
    void onBackKey(engine::Event* event) override;
    /// The close button was tapped, and the popup is about to close.
    virtual void willCloseByTap() {}

    /// The data that the popup was opened with, or default data.
    const GenericPopupSceneData& popupData() const;
    void addRow(engine::Node* row);
    /// The usual gap between rows, in points.
    static float rowGap();

    int buttonCount = 0;

private:
    void setUpHeader(const GenericPopupSceneData& data);
    void setUpInfo(const GenericPopupSceneData& data);
    void setUpFooterButtons(const GenericPopupSceneData& data);
    /// Stacks the header, the list and the footer in a panel of that height, whose top edge is at `top`.
    void layOutPanel(float height, float top, float listHeight);
};

} // namespace velloquin
