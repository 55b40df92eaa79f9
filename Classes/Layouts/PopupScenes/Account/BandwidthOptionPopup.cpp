/*
 * Builds a popup of four rows, of which one is ticked at a time, and sends the chosen bandwidth
 * mode to the server. onEnter starts from the mode in the current account links. A tap on a row
 * changes only selectedMode and the ticks; nothing is sent until confirm is tapped. The reply then
 * closes the popups or leaves the choice standing.
 */
#include "Layouts/PopupScenes/Account/BandwidthOptionPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Account/Links/AccountLinks.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Account/BandwidthOptionPopupSceneData.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"

#include <string>

namespace velloquin {

REGISTER_SCENE(BandwidthOptionPopup);

void BandwidthOptionPopup::onEnter()
{
    // The data may be null: confirm then gets no handler here and the message row gets an empty
    // text.
    auto* data = sceneDataAs<BandwidthOptionPopupSceneData>();
    // The confirm button does not disable the footer when tapped: nothing would enable it again after a refusal, and
    // the player is to be able to confirm again then. A second confirm sends the same mode again.
    if (data)
        data->setupButtonByIndex(1, "confirm", {this, &BandwidthOptionPopup::activateConfirm});
    GenericPopup::onEnter();
    parseIfEmpty();

    // Set before the rows are added, because addChoiceRow compares each row's mode with it to
    // decide which tick starts visible: a stored 2 ticks the Cellular row.
    selectedMode = static_cast<Mode>(account_links::currentLinks().bandwidthMode);
    addRow(createSpacer());
    addRow(createMessage(data ? data->getDescription() : std::string()));
    addRow(createSpacer());
    addRow(createDivider());
    addChoiceRow(Mode::Wifi, "wifi");
    addChoiceRow(Mode::Cellular, "cellular");
    addChoiceRow(Mode::WifiAndCellular, "wifi_cellular");
    addChoiceRow(Mode::None, "bandwidth_none");
    resizePopupToContent();
}

void BandwidthOptionPopup::addChoiceRow(Mode mode, const char* textKey)
{
    PlacableLayout* row = createAndParseLayout("generic_select");
    if (PlacableButton* button = row->findButton("btn")) {
        // The tag carries the mode to selectOption, which has only the tapped node to go by: the
        // Cellular row is tagged 2, and 2 is cast back to Mode::Cellular.
        button->setTag(static_cast<int>(mode));
        button->setLabel(localized(textKey), Fit::Shrink);
        button->setActivateHandler({this, &BandwidthOptionPopup::selectOption});
        button->setSwallowTouches(true);
    }
    row->setGlyph("txt_icn", "tick", Fit::Shrink);
    if (PlacableLabel* tick = row->findLabel("txt_icn")) {
        // A row without this label gets no entry, so showTick can use each entry without a null
        // check.
        ticks_[mode] = tick;
        tick->setVisible(mode == selectedMode);
    }
    addRow(row);
}

void BandwidthOptionPopup::showTick(Mode mode)
{
    for (auto& [tickMode, tick] : ticks_)
        tick->setVisible(tickMode == mode);
}

void BandwidthOptionPopup::selectOption(Node* sender)
{
    if (!sender)
        return;
    selectedMode = static_cast<Mode>(sender->getTag());
    showTick(selectedMode);
}

void BandwidthOptionPopup::activateConfirm(Node*)
{
    callServer(this, "SetUserDetails", {{"bandwidth_saver_mode", static_cast<int>(selectedMode)}},
               &BandwidthOptionPopup::bandwidthCallback);
}

void BandwidthOptionPopup::bandwidthCallback(const GameJSONValue&, bool success, bool)
{
    // A refusal leaves the choice as it is, for another try.
    if (success)
        sceneStack().popAllPopup(false, false);
}

} // namespace velloquin
