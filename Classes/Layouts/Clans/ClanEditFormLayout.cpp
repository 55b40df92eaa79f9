/*
 * Fills the form's labels from the cached clan, or with placeholders for a new one, and lays two
 * text boxes over them on request. Entering prepares only the labels and the switch; the host then
 * calls createTextBox, which hides the labels, and must call destroyTextBox before the boxes can
 * be built again. The text getters read the boxes, so they return empty text while none stand. The
 * invite-only choice lives apart from the boxes and survives their rebuilding, but each entry sets
 * it afresh.
 */
#include "Layouts/Clans/ClanEditFormLayout.h"

#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"

#include <algorithm>

namespace velloquin {

using engine::Node;

namespace {

/// Letters, digits and spaces.
constexpr int kNameRestriction = 12;
constexpr int kDescriptionRestriction = 1;
constexpr float kNameFontSize = 30.0f;
constexpr float kDescriptionFontSize = 32.0f;
/// Text entries are sized for a stage half as wide as this one, whose body text is half as high.
constexpr float kEntryFontScale = 2;

} // namespace

ClanEditFormLayout::ClanEditFormLayout(std::int64_t clanId) : PlacableLayout("clan_form"), clanId_(clanId) {}

ClanEditFormLayout::~ClanEditFormLayout()
{
    // Repeats what onExit does, for a form that is destroyed without having left the stage; with
    // the boxes already gone it changes nothing.
    destroyTextBox();
}

std::string ClanEditFormLayout::counterText(int limit, int length)
{
    // With a limit of 20, a length of 15 leaves 5, and a length of 23 gives 0 rather than -3.
    return std::to_string(std::max(limit - length, 0)) + " " + localized("char_remaining");
}

void ClanEditFormLayout::onEnter()
{
    // A form that enters a second time keeps its parsed children; parsing is left out then.
    if (getChildren().empty() && !layoutName.empty())
        parseLayout();
    onSwallowedTap("invite_btn", &ClanEditFormLayout::activateInviteOnly);
    setText("txt_description", localized("clan_placeholder_description"));
    setText("txt_title", localized("clan_placeholder_name"));
    setText("txt_invite_description", localized("fashion_house_invite_only_text"), Fit::Shrink);
    setText("txt_invite_title", localized("fashion_house_invite_only_title"), Fit::Shrink);
    // A choice set through setInviteOnlySelected before the form enters is lost here; a host that
    // wants to restore one has to set it afterwards.
    inviteOnly_ = false;
    if (clanId_ > 0) {
        // If the clan is not in the cache, the placeholders set above stay and the switch stays
        // off.
        if (const auto clan = readModel<ClanDataObject>(static_cast<std::int32_t>(clanId_))) {
            setText("txt_description", clan->desc);
            setText("txt_title", clan->name);
            inviteOnly_ = clan->inviteOnly;
        }
    }
    showInviteOnly();
    setChildEnabled("btn_title", true);
    setChildVisible("btn_title", false);
    onSwallowedTap("btn_description", &ClanEditFormLayout::activateDescBtn);
    setChildVisible("btn_description", false);
    setChildVisible("alert", false);
    // The layout draws the dim that a host may lay over the switch; it starts out of the way.
    toggleInviteQuad(false);
    PlacableLayout::onEnter();
}

void ClanEditFormLayout::onExit()
{
    destroyTextBox();
    PlacableLayout::onExit();
}

void ClanEditFormLayout::showInviteOnly()
{
    setChildToggled("invite_btn", inviteOnly_);
    setGlyph("invite_btn", inviteOnly_ ? "box_check" : "box_empty");
}

void ClanEditFormLayout::activateInviteOnly(Node*)
{
    // Changes only the form's own flag and its look; the host reads the flag through
    // getInviteOnlySelected.
    inviteOnly_ = !inviteOnly_;
    showInviteOnly();
}

void ClanEditFormLayout::createTextBox(const std::string& name, const std::string& description)
{
    setChildEnabled("btn_title", true);
    setChildVisible("btn_title", false);
    onSwallowedTap("btn_description", &ClanEditFormLayout::activateDescBtn);
    setChildVisible("btn_description", false);

    PlacableLabel* title = findLabel("txt_title");
    PlacableLabel* descriptionLabel = findLabel("txt_description");
    // Both labels are needed, since each box takes its place and parent from one. With either box
    // still standing the call builds nothing, so new texts passed in are ignored until
    // destroyTextBox has run.
    if (!title || !descriptionLabel || nameBox_ || descriptionBox_)
        return;
    const std::string titleText = getText("txt_title");
    const std::string descriptionText = getText("txt_description");

    nameBox_ = TextEditBox::create(title, name.empty() ? titleText : name, kNameFontSize * kEntryFontScale);
    nameBox_->setFontColor(engine::colors::kBlack);
    nameBox_->setInputRestriction(kNameRestriction);
    // A name handed in by the host wins over the label. Failing that, an existing clan's label
    // text becomes the box's editable text, while for a new clan the label's text is only given to
    // create and not set as typed text.
    if (!name.empty())
        nameBox_->setText(name);
    else if (clanId_ > 0)
        nameBox_->setText(titleText);
    title->setVisible(false);

    int nameLimit = 0;
    // Without the game model the name box gets no maximum here and descriptionLimit_ keeps its
    // earlier value.
    if (const auto game = readModel<GameDataObject>()) {
        nameLimit = game->clanNameCharacterLimit;
        if (nameLimit > 0)
            nameBox_->setMaxLength(nameLimit);
        descriptionLimit_ = game->clanDescCharacterLimit;
    }
    const int buttonZ = findOptional("btn_title") ? findOptional("btn_title")->getLocalZOrder() : 0;
    // Connected after the text is set, so the counter is filled once by hand on the next line;
    // later changes reach it through the delegate.
    nameBox_->lengthChangedDelegate = {this, &ClanEditFormLayout::onTitleTextChanged};
    onTitleTextChanged(static_cast<int>(nameBox_->getText().size()));
    // The box joins the label's own parent, one step above btn_title; the description box goes one
    // step higher still.
    title->getParent()->addChild(nameBox_, buttonZ + 1);

    descriptionBox_ = TextEditBox::create(descriptionLabel, description.empty() ? descriptionText : description,
                                          kDescriptionFontSize * kEntryFontScale);
    descriptionBox_->setInputMode(engine::EditBox::InputMode::Any);
    descriptionBox_->setInputRestriction(kDescriptionRestriction);
    descriptionBox_->setTextEditBoxEnabled(true);
    descriptionBox_->setMaxLength(descriptionLimit_);
    descriptionBox_->setFontColor(engine::colors::kBlack);
    if (!description.empty())
        descriptionBox_->setText(description);
    else if (clanId_ > 0)
        descriptionBox_->setText(descriptionText);
    descriptionBox_->lengthChangedDelegate = {this, &ClanEditFormLayout::onDescriptionTextChanged};
    // The placeholder counts as no text.
    const std::string& current = descriptionBox_->getText();
    // The first count is in bytes, as std::string measures it. A new clan's untouched placeholder
    // thus leaves the whole limit on the counter.
    onDescriptionTextChanged(current == localized("clan_placeholder_description") ? 0
                                                                                  : static_cast<int>(current.size()));
    descriptionLabel->getParent()->addChild(descriptionBox_, buttonZ + 2);
    descriptionLabel->setVisible(false);
    boxesRemoved_ = false;
}

void ClanEditFormLayout::destroyTextBox()
{
    // Loops over pointers to the members, not copies, so that assigning null clears the form's own
    // references; createTextBox refuses to build until both are null.
    for (engine::Ref<TextEditBox>* box : {&nameBox_, &descriptionBox_}) {
        if (*box) {
            (*box)->closeKeyboard();
            (*box)->removeFromParent();
            *box = nullptr;
        }
    }
    boxesRemoved_ = true;
}

std::string ClanEditFormLayout::getClanNameText() const
{
    if (!nameBox_)
        return {};
    const std::string& text = nameBox_->getText();
    // Puts the whole text through the box's own input filter. A refused name comes back empty,
    // just as when there is no box, so the host cannot tell the two cases apart.
    return nameBox_->editBoxShouldTextChange(text) ? text : std::string();
}

std::string ClanEditFormLayout::getClanDescText() const
{
    return descriptionBox_ ? descriptionBox_->getText() : std::string();
}

void ClanEditFormLayout::onTitleTextChanged(int length)
{
    // The counter is optional in the layout. The limit is read from the cache at each change and
    // not taken from the box.
    if (findOptional("txt_title_char_count"))
        setText("txt_title_char_count", counterText(readField(&GameDataObject::clanNameCharacterLimit), length));
}

void ClanEditFormLayout::onDescriptionTextChanged(int length)
{
    if (findOptional("txt_description_char_count"))
        setText("txt_description_char_count", counterText(readField(&GameDataObject::clanDescCharacterLimit), length));
}

void ClanEditFormLayout::toggleInviteQuad(bool show)
{
    setChildVisible("dim_invite", show);
}

void ClanEditFormLayout::closeKeyboard(Node*)
{
    // Unlike destroyTextBox, this leaves the boxes and their text in place.
    for (TextEditBox* box : {nameBox_.get(), descriptionBox_.get()}) {
        if (box)
            box->closeKeyboard();
    }
}

} // namespace velloquin
