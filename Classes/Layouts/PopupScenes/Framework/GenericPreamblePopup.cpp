/*
 * Builds the body of an introductory popup on entering: picture, title, message and button, with a
 * spacer before and after each. The generic popup is set up first, the rows are then appended in
 * the order they are to stand, and the panel is resized last, when the rows that decide its height
 * are all there.
 */
#include "Layouts/PopupScenes/Framework/GenericPreamblePopup.h"

#include "Layouts/Framework/PushedSceneManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"

namespace velloquin {

REGISTER_SCENE(GenericPreamblePopup);

void GenericPreamblePopup::onEnter()
{
    GenericPopup::onEnter();
    const auto* data = sceneDataAs<GenericPreamblePopupSceneData>();
    // With scene data of another type the popup keeps only what the generic one set up, and gets
    // no rows.
    if (!data)
        return;
    createImg(data->getImage(), data->getVersion());
    addSpacer();
    addTitle(data->getTitle());
    addSpacer();
    addMessage(data->getBody());
    addSpacer();
    createButton(data->getBtnText(), data->getLaunchHandler());
    addSpacer();
    resizePopupToContent();
}

void GenericPreamblePopup::activateBtnClose(engine::Node*)
{
    sceneStack().popAllPopup();
}

void GenericPreamblePopup::createImg(const std::string& url, int version)
{
    PlacableLayout* row = createAndParseLayout("generic_img");
    // A layout without this part still adds its row, only with no picture in it.
    if (auto* picture = row->find<DynamicButton>("img")) {
        picture->targetSize = row->getContentSize();
        picture->setURLAndVersion(url, version);
    }
    addRow(row);
}

void GenericPreamblePopup::addSpacer()
{
    // A row gap of 10 at a least scale of 0.5 gives a spacer 5 high.
    addRow(createBaseSpacer(getContentSize().width, Placer::getMinScale() * rowGap()));
}

void GenericPreamblePopup::addTitle(const std::string& text)
{
    PlacableLayout* row = createAndParseLayout("generic_title");
    row->setText("txt_message", text, Fit::Shrink, TextFlags::UpperCase);
    addRow(row);
}

void GenericPreamblePopup::addMessage(const std::string& text)
{
    PlacableLayout* row = createAndParseLayout("generic_msg");
    row->setText("txt_message", text, Fit::GrowHeight);
    addRow(row);
}

void GenericPreamblePopup::createButton(const std::string& label, const TapHandler& handler)
{
    PlacableLayout* row = createAndParseLayout("generic_btn");
    row->setText("btn", label, Fit::Shrink, TextFlags::UpperCase);
    row->onSwallowedTap("btn", handler);
    addRow(row);
}

} // namespace velloquin
