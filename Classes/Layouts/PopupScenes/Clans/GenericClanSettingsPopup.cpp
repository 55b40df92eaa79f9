/*
 * Runs the form that creates a clan, or edits one when the scene data carries a clan id. Its state
 * is three indexes into fixed option lists and two kept texts, and the rows and text entries are
 * made from these each time. Before another popup covers the form, the typed texts are kept and
 * the entries taken down; rebuildRows puts them back afterwards. Creating, updating and leaving go
 * to the server with a flag marking the request as pending, and one callback for each kind clears
 * the flag and either moves on or restores the form.
 */
#include "Layouts/PopupScenes/Clans/GenericClanSettingsPopup.h"

#include "Chat/ChatClient.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanLeaving.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/GenericClanSettingsSceneData.h"
#include "Layouts/PopupScenes/Clans/GenericClanSubSettingsSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PushedScenes/Clans/ClanScene.h"
#include "Network/ActionDataManager.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/BackKey.h"
#include "Platform/Services/NativeAlerts.h"
#include "Platform/UpdateHelper.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Layout/Placer.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

#include <algorithm>
#include <utility>

namespace velloquin {

using engine::Node;

REGISTER_SCENE(GenericClanSettingsPopup);

namespace {

constexpr int kModernInterface = 3;
// Both sizes are multiplied by kEntryFontScale when the entries are made: 30 becomes 60 for the
// name and 32 becomes 64 for the description.
constexpr float kNameFontSize = 30;
constexpr float kDescFontSize = 32;
/// Text entries are sized for a stage half as wide as this one, whose body text is half as high.
constexpr float kEntryFontScale = 2;
// Spacers, on phones and on larger screens, before the smaller of the two scales.
constexpr float kEntrySpacer[] = {30, 60};
constexpr float kOptionsSpacer[] = {20, 40};
// The user id is appended to this key, so players who share a device have separate answers.
constexpr const char* kAnswersPreference = "user_fh_quiz_answers_";

float spacerHeight(const float (&heights)[2])
{
    // With a smaller scale of 0.5, the pair 30 and 60 gives 15 on a phone and 30 on a larger
    // screen.
    return Placer::getMinScale() * (DeviceInfo::isDevicePhone() ? heights[0] : heights[1]);
}

std::int32_t userId()
{
    return HudTopLayout::getCachedUserID();
}

/// The entry of the list at the index, or entry 0 for an index outside it.
template <class Entry>
const Entry& entryOrFirst(const std::vector<Entry>& list, int index)
{
    // The list must not be empty, since front() needs an entry. The code lists passed here are
    // filled in the constructor.
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : list.front();
}

int indexOf(const std::vector<std::string>& list, const std::string& value, int fallback)
{
    // The match is exact. In the region list "asia" gives 5, while a value that is not listed
    // gives the fallback, which readClan sets to the index already held.
    const auto found = std::ranges::find(list, value);
    return found == list.end() ? fallback : static_cast<int>(found - list.begin());
}

void closeAllPopup(Node*)
{
    sceneStack().popAllPopup(false, false);
}

std::string upper(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), HudTopLayout::getSelectedLanguageCode());
}

} // namespace

// The order of these lists matters, because one index serves both display and sending. Status 1
// shows the first text of the second pair and sends the second code, so statusTexts and
// statusCodes must stay in step. A language index is also cast to SupportedLanguage to find its
// name, so languageCodes must follow the order of that enum.
GenericClanSettingsPopup::GenericClanSettingsPopup()
    : languageCodes{"en", "pt", "fr", "it", "de", "es"}, regionCodes{"na", "eu", "au", "sa", "ca", "asia", "africa"},
      statusTexts{{"fashion_settings_public", "fashion_settings_public_sub"},
                  {"fashion_settings_private", "fashion_settings_private_sub"},
                  {"fashion_settings_closed", "fashion_settings_closed_sub"}},
      statusCodes{"0", "1", "2"}
{
    layoutName = "generic";
    setKeypadEnabled(true);
}

GenericClanSettingsPopup::~GenericClanSettingsPopup()
{
    setKeypadEnabled(false);
}

const GenericClanSettingsSceneData* GenericClanSettingsPopup::settingsData() const
{
    return sceneDataAs<GenericClanSettingsSceneData>();
}

// Entering

void GenericClanSettingsPopup::onEnter()
{
    parseIfEmpty();
    auto* data = sceneDataAs<GenericClanSettingsSceneData>();
    // Without settings data only the base popup enters: no clan is read, no footer is wired and no
    // rows are made.
    if (!data) {
        GenericPopup::onEnter();
        return;
    }
    clanId = data->getClanId();
    // The title is written into the scene data before the base class enters, so that it is there
    // when the base class runs. A clan id of 0 means that a new clan is being made.
    data->title = localized(clanId != 0 ? "edit_clan" : "create_clan");
    GenericPopup::onEnter();
    // Handlers already on the header button are removed first, so that a tap runs only
    // activateChooseToClose, which may ask before it closes.
    removeTapHandlers("header.btn");
    onTap("header.btn", &GenericClanSettingsPopup::activateChooseToClose);
    if (hasPlacedElement("btn_back"))
        setText("btn_back", HudTopLayout::getFontSymbol("arrow_left"));
    if (hasPlacedElement("btn_close"))
        setText("btn_close", HudTopLayout::getFontSymbol("cross"));
    // This comes before the footer and the rows: wireFooter depends on officer_, and the option
    // rows on the three indexes set here.
    readClan();
    wireFooter();
    // The entries float over the rows: they are made again once the rows stand where the fitted popup puts them.
    loadModules();
    resizePopupToContent();
    rebuildRows();
}

void GenericClanSettingsPopup::readClan()
{
    // For a clan that is not cached, as when one is being created, the player counts as no
    // officer, and status and region keep the indexes they had.
    bool officer = false;
    std::string language;
    if (const auto clan = readModel<ClanDataObject>(clanId)) {
        officer = clan->leaders.contains(userId()) || clan->coleaders.contains(userId());
        statusIndex = indexOf(statusCodes, clan->status, statusIndex);
        regionIndex = indexOf(regionCodes, clan->region, regionIndex);
        language = clan->language;
    }
    if (!language.empty()) {
        languageIndex = indexOf(languageCodes, language, languageIndex);
    } else {
        // A clan without a language takes the one the player has selected in the game. A selected
        // value of 3 gives "it"; a value outside the six codes leaves the index as it was.
        const int selected = static_cast<int>(HudTopLayout::getSelectedLanguage());
        if (selected >= 0 && selected < static_cast<int>(languageCodes.size()))
            languageIndex = selected;
    }
    officer_ = officer;
}

void GenericClanSettingsPopup::wireFooter()
{
    // A leader or coleader gets the set of two buttons, leave and save. Anyone else gets the
    // single button that runs activateCreate.
    if (officer_) {
        onTap("btn_set_2.btn_1", &GenericClanSettingsPopup::activateLeave);
        onTap("btn_set_2.btn_2", &GenericClanSettingsPopup::activateSave);
        setChildEnabled("btn_set_2.btn_1", true);
        setChildEnabled("btn_set_2.btn_2", true);
    } else {
        onTap("btn_set_1.btn_1", &GenericClanSettingsPopup::activateCreate);
        setChildEnabled("btn_set_1.btn_1", true);
    }
}

// The rows

void GenericClanSettingsPopup::rebuildRows()
{
    // The entries come off before the rows are cleared, because they were added beside labels
    // inside those rows, and the form holds plain pointers to them. What was typed is not kept
    // here: callers that need it run keepTexts first.
    destroyTextBox();
    if (PlacableScrollView* list = getScrollView())
        list->clearData(0, false);
    loadModules();
}

// Rows are only appended, so the list has to be empty when this runs. That holds on entering, and
// rebuildRows clears the list before each later build.
void GenericClanSettingsPopup::loadModules()
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    const float width = list->getContentSize().width;
    const float entrySpacer = spacerHeight(kEntrySpacer);
    list->addData(LayoutHelper::getInstance()->addGenericSpacer(true, entrySpacer, width), false, {}, false, "");
    addNameRow(entrySpacer, width);
    addDescriptionRow();
    list->addData(LayoutHelper::getInstance()->addGenericSpacer(true, spacerHeight(kOptionsSpacer), width), false, {},
                  false, "");
    list->addData(createAndParseLayout("generic_divider"), false, {}, false, "");
    addOptionRow(kStatusOption);
    addOptionRow(kLanguageOption);
    addOptionRow(kRegionOption);
}

void GenericClanSettingsPopup::addNameRow(float spacer, float width)
{
    PlacableScrollView* list = getScrollView();
    PlacableLayout* row = createAndParseLayout("generic_option_input_1");
    PlacableButton* button = row->findButton("btn");
    // The row's own button is hidden because the text entry takes its place, but its z-order is
    // still used below to put the entry above it.
    if (button) {
        button->setEnabled(true);
        button->setVisible(false);
    }
    const bool editing = clanId > 0;
    if (editing) {
        // The stored name comes back on every build: what was typed into it is not kept.
        if (const auto clan = readModel<ClanDataObject>(clanId))
            clanName = clan->name;
    }
    if (PlacableLabel* label = row->findLabel("txt")) {
        const std::string labelText = row->getText("txt");
        // With no name to show, the text that the layout gives the label serves as the
        // placeholder.
        clanNameBox =
            TextEditBox::create(label, clanName.empty() ? labelText : clanName, kNameFontSize * kEntryFontScale);
        clanNameBox->setFontColor(engine::colors::kBlack);
        clanNameBox->setInputRestriction(engine::EditBox::kLettersAndDigits);
        clanNameBox->setInputRestriction(engine::EditBox::kSpace);
        // The phone keyboard's capitals and its done key have no counterpart in this text entry.
        if (!clanName.empty())
            clanNameBox->setText(clanName);
        else if (editing)
            clanNameBox->setText(labelText);
        label->setVisible(false);
        // A limit of zero or less sets no maximum length on the entry.
        const std::int32_t limit = readField(&GameDataObject::clanNameCharacterLimit);
        if (limit > 0)
            clanNameBox->setMaxLength(limit);
        // The entry goes one step above the button, or above the label in a layout without a
        // button.
        clanNameBox->setLocalZOrder((button ? button->getLocalZOrder() : label->getLocalZOrder()) + 1);
        label->getParent()->addChild(clanNameBox);
        clanNameBox->lengthChangedDelegate = {this, &GenericClanSettingsPopup::onTitleTextChanged};
    }
    // The label is remembered because visit rewrites its count as the name changes.
    nameCountLabel = row->findLabel("txt_count");
    if (nameCountLabel && clanNameBox)
        row->setText("txt_count", remainingCountText(readField(&GameDataObject::clanNameCharacterLimit),
                                                     static_cast<int>(clanNameBox->getText().size())));
    list->addData(row, false, {}, false, "");
    list->addData(LayoutHelper::getInstance()->addGenericSpacer(true, spacer, width), false, {}, false, "");
}

void GenericClanSettingsPopup::addDescriptionRow()
{
    PlacableScrollView* list = getScrollView();
    PlacableLayout* row = createAndParseLayout("generic_option_input_2");
    // The limit is kept in a member, because onDescriptionTextChanged counts against it on later
    // edits.
    descMaxLength = readField(&GameDataObject::clanDescCharacterLimit);
    // Unlike the name, the stored description is read only while no text is kept. A description
    // typed before a picker was opened therefore outlives the rebuild.
    if (clanId > 0 && clanDesc.empty()) {
        if (const auto clan = readModel<ClanDataObject>(clanId))
            clanDesc = clan->desc;
    }
    // The layout's sample text is cleared first. When there is no description, the entry is later
    // filled from this label, so it starts empty and the placeholder stands in for the text.
    row->setText("txt", "");
    PlacableButton* button = row->findButton("btn");
    if (button) {
        button->setEnabled(true);
        button->setVisible(false);
    }
    if (PlacableLabel* label = row->findLabel("txt")) {
        const std::string placeholder = clanDesc.empty() ? localized("clan_placeholder_description") : clanDesc;
        clanDescBox = TextEditBox::create(label, placeholder, kDescFontSize * kEntryFontScale);
        clanDescBox->setInputMode(engine::EditBox::InputMode::Any);
        clanDescBox->setInputRestriction(engine::EditBox::kUnrestricted);
        // The phone keyboard's capitals and its send key have no counterpart in this text entry.
        clanDescBox->setMaxLength(descMaxLength);
        clanDescBox->setFontColor(engine::colors::kBlack);
        clanDescBox->setText(clanDesc.empty() ? row->getText("txt") : clanDesc);
        clanDescBox->setLocalZOrder((button ? button->getLocalZOrder() : label->getLocalZOrder()) + 2);
        label->getParent()->addChild(clanDescBox);
        label->setVisible(false);
        clanDescBox->lengthChangedDelegate = {this, &GenericClanSettingsPopup::onDescriptionTextChanged};
    }
    descCountLabel = row->findLabel("txt_count");
    if (descCountLabel && clanDescBox)
        row->setText("txt_count", remainingCountText(descMaxLength, static_cast<int>(clanDescBox->getText().size())));
    list->addData(row, false, {}, false, "");
}

void GenericClanSettingsPopup::addOptionRow(OptionKind kind)
{
    PlacableLayout* row = createAndParseLayout("generic_option_sub_txt");
    std::string title;
    std::string subtitle;
    if (kind == kStatusOption) {
        title = localized("clan_search_status");
        // The index is checked against the list here and in the two branches below. One outside
        // its list leaves the subtitle empty.
        if (statusIndex >= 0 && statusIndex < static_cast<int>(statusTexts.size()))
            subtitle = localized(statusTexts[static_cast<std::size_t>(statusIndex)].first);
    } else if (kind == kLanguageOption) {
        title = localized("clan_search_language");
        if (languageIndex >= 0 && languageIndex < static_cast<int>(languageCodes.size()))
            subtitle = HudTopLayout::getLanguageByEnum(static_cast<SupportedLanguage>(languageIndex));
    } else {
        title = localized("clan_search_location");
        // The key is put together from the code: index 1 gives "clan_search_eu".
        if (regionIndex >= 0 && regionIndex < static_cast<int>(regionCodes.size()))
            subtitle = localized("clan_search_" + regionCodes[static_cast<std::size_t>(regionIndex)]);
    }
    row->setText("txt_title", title, Fit::Shrink);
    row->setText("txt_subtitle", subtitle, Fit::Shrink);
    if (PlacableButton* button = row->findButton("btn")) {
        button->setLabel(upper("localize_edit"), Fit::Shrink);
        button->setActivateHandler(TapHandler(this, &GenericClanSettingsPopup::activateOptionEdit));
        // The tag tells activateOptionEdit which picker to open, since the three rows share that
        // one handler.
        button->setTag(kind);
        if (!DeviceInfo::isDevicePhone())
            button->showActiveState();
    }
    // The list is not tested again here, because loadModules returns early when there is none.
    getScrollView()->addData(row, false, {}, false, "");
}

void GenericClanSettingsPopup::destroyTextBox()
{
    // Both the entries and the count labels are set to null, not just detached. The rows that hold
    // the labels may be dropped next, and visit and the description handler test these pointers
    // before they write.
    for (TextEditBox** box : {&clanNameBox, &clanDescBox}) {
        if (*box && (*box)->getParent())
            (*box)->removeFromParent();
        *box = nullptr;
    }
    nameCountLabel = nullptr;
    descCountLabel = nullptr;
}

// Counting

std::string GenericClanSettingsPopup::remainingCountText(int limit, int length)
{
    // The count stops at zero: a limit of 20 with 5 characters leaves 15, and with 25 characters
    // it gives 0, not -5.
    return std::to_string(std::max(0, limit - length)) + " " + localized("char_remaining");
}

void GenericClanSettingsPopup::onTitleTextChanged(int length)
{
    if (hasPlacedElement("txt_title_char_count"))
        setText("txt_title_char_count", remainingCountText(readField(&GameDataObject::clanNameCharacterLimit), length));
}

void GenericClanSettingsPopup::onDescriptionTextChanged(int length)
{
    if (descCountLabel)
        descCountLabel->setText(remainingCountText(descMaxLength, length));
}

void GenericClanSettingsPopup::visit(engine::Renderer& renderer, const engine::Transform& parentToWorld)
{
    // The name's count is refreshed each time the popup is drawn, before the base class draws, so
    // the label is up to date in the same pass. Nothing is counted while the entries are down or
    // while the entry holds the placeholder text.
    if (clanNameBox && nameCountLabel && clanNameBox->getText() != localized("clan_placeholder_name")) {
        const int limit = readField(&GameDataObject::clanNameCharacterLimit);
        nameCountLabel->setText(remainingCountText(limit, static_cast<int>(clanNameBox->getText().size())));
    }
    GenericPopup::visit(renderer, parentToWorld);
}

std::string GenericClanSettingsPopup::getClanNameText() const
{
    if (!clanNameBox)
        return {};
    const std::string text = clanNameBox->getText();
    // The entry's own check decides whether the text is acceptable. A refused text comes back as
    // empty, which activateCreate then reports as an invalid name.
    return clanNameBox->editBoxShouldTextChange(text) ? text : std::string();
}

std::string GenericClanSettingsPopup::getClanDescText() const
{
    return clanDescBox ? clanDescBox->getText() : std::string();
}

void GenericClanSettingsPopup::keepTexts()
{
    // This must run while the entries are still up. Once destroyTextBox has run, both getters
    // return empty strings, which would overwrite the kept texts.
    clanName = getClanNameText();
    const std::string desc = getClanDescText();
    // The placeholder is not taken for a description; the text kept earlier stays in that case.
    if (desc != localized("clan_placeholder_description"))
        clanDesc = desc;
}

// Creating and saving

void GenericClanSettingsPopup::activateCreate(Node*)
{
    // Both texts are read before the entries are destroyed, since the request is built from these
    // members.
    clanName = getClanNameText();
    clanDesc = getClanDescText();
    // An empty or refused name sends nothing, and the entries stay up so that the player can
    // correct it.
    if (clanName.empty()) {
        showInfoAlert(localized("invalid_name"), localized("enter_valid_name"), localized("localization_ok"),
                      {this, &GenericClanSettingsPopup::alertClosed}, "GenericClanSettingsPopup::alertClosed");
        return;
    }
    // While the request is on its way the form has no entries and its buttons are off. On failure
    // clanCreateCB brings both back.
    destroyTextBox();
    enableButtons(false);
    sendCreateOrUpdate();
}

void GenericClanSettingsPopup::alertClosed()
{
    enableButtons(true);
}

void GenericClanSettingsPopup::sendCreateOrUpdate()
{
    // The request is built from the kept texts and the indexes alone, never from the entries. That
    // is what lets onApplicationWillEnterForeground send it again while they are down.
    ActionParams parameters{{"operation", clanId != 0 ? "update" : "create"},
                            {"name", clanName},
                            {"desc", clanDesc},
                            {"status", entryOrFirst(statusCodes, statusIndex)},
                            {"region", StringUtil::getLowerString(entryOrFirst(regionCodes, regionIndex),
                                                                  HudTopLayout::getSelectedLanguageCode())},
                            {"language", entryOrFirst(languageCodes, languageIndex)}};
    // An update names its clan. A create carries the saved quiz answers instead, if this player
    // has any.
    if (clanId != 0) {
        parameters.set({"clan_id", std::to_string(clanId)});
    } else if (const std::string answers = getPrefsString(kAnswersPreference + std::to_string(userId()));
               !answers.empty()) {
        parameters.set({"answers", answers});
    }
    // The flag is set before the call, because the drop listener, the return to the foreground and
    // the close button all go by it.
    pendingRequest = clanId != 0 ? kUpdateRequest : kCreateRequest;
    hearDroppedRequest();
    callServer(this, "Clan", parameters, &GenericClanSettingsPopup::clanCreateCB);
}

/// A server notice on another call drops the request too, and no return follows whose hook could send it again or end
/// it: it ends there as one that failed without a word from the server, the entries and buttons back with what was
/// typed. The return's own drop is left to its hook.
void GenericClanSettingsPopup::hearDroppedRequest()
{
    // One listener serves both kinds of request, and the pending flags tell which callback has to
    // end. The empty value and the false success send that callback down its failure path.
    droppedRequest_.listenForNotice(this, "Clan", [this] {
        if (pendingRequest != kNoRequest)
            clanCreateCB(GameJSONValue(), false, false);
        if (leavePending_)
            clanLeaveCallback(GameJSONValue(), false, false);
    });
}

void GenericClanSettingsPopup::onApplicationWillEnterForeground()
{
    // The entries are down while a request is on its way, so it is sent again from the kept texts.
    if (pendingRequest != kNoRequest)
        sendCreateOrUpdate();
    // The return drops a leave on its way with its reply, which alone gives the form its entries and buttons back: the
    // form would keep only its close button and the back key. The leave ends as one that failed without a word from the
    // server, which leaves the choice to the player. Not among the form's own steps, which send only a create or an
    // update again.
    if (std::exchange(leavePending_, false))
        clanLeaveCallback(GameJSONValue(), false, false);
}

void GenericClanSettingsPopup::clanCreateCB(const GameJSONValue& data, bool success, bool)
{
    // The listener is stopped and the flag cleared before anything else. Otherwise a return to the
    // foreground would send the finished request again, and activateChooseToClose would go on
    // ignoring taps.
    droppedRequest_.stop();
    pendingRequest = kNoRequest;
    // On failure the rows are made again from the kept state, since the entries were destroyed
    // before sending.
    if (!success) {
        enableButtons(true);
        rebuildRows();
        return;
    }
    ChatClient::getInstance()->joinRoom();
    // If the reply lists several ids, the last one is used; with an empty list the id stays 0.
    int newClanId = 0;
    for (const GameJSONValue& id : data["clanIds"].elements())
        newClanId = id.GetInt();
    const auto* settings = settingsData();
    // A form that asks for confirmation on exit goes on to the quiz's closing popup, provided the
    // feature is on and the player has the modern interface. In other cases the new clan's page
    // opens.
    if (isFeatureOn(Feature::EnableMatchMeUser) && HudTopLayout::getUserUIVersion() == kModernInterface && settings &&
        settings->getShowConfirmOnExit()) {
        sceneStack().pushPopup("ClanCreateQuizCompletePopup", "generic", engine::make<GenericPopupSceneData>(),
                               kReplacePrevious);
        return;
    }
    goToClanPopup(newClanId, kClanAboutTab, true);
}

// The pickers

void GenericClanSettingsPopup::activateOptionEdit(Node* button)
{
    if (!button)
        return;
    // The picker gets a pointer to this form's own index and writes the choice through it. The
    // form must therefore outlive the picker, which it does by staying beneath it on the popup
    // stack. Status hands over pairs of texts, the other two only their codes.
    auto data = engine::make<GenericClanSubSettingsSceneData>();
    switch (button->getTag()) {
    case kRegionOption:
        data->settingKind = GenericClanSubSettingsSceneData::kRegion;
        data->optionCodes = regionCodes;
        data->selectedIndex = &regionIndex;
        data->title = localized("clan_edit_location_settings");
        break;
    case kLanguageOption:
        data->settingKind = GenericClanSubSettingsSceneData::kLanguage;
        data->optionCodes = languageCodes;
        data->selectedIndex = &languageIndex;
        data->title = localized("clan_edit_language_settings");
        break;
    case kStatusOption:
        data->settingKind = GenericClanSubSettingsSceneData::kStatus;
        data->optionTexts = statusTexts;
        data->selectedIndex = &statusIndex;
        data->title = localized("clan_edit_status_settings");
        break;
    default:
        break;
    }
    // The button gets no handler here, so it has to be told to show without one.
    data->setupButtonByIndex(1, localized("save"), {},
                             {.disableAllOnTap = true, .spinnerWhenDisabled = false, .showWithoutHandler = true});
    // The texts are kept before the entries are destroyed, so that the rebuild after the picker
    // closes can show them.
    keepTexts();
    destroyTextBox();
    if (PlacableScrollView* list = getScrollView())
        list->disableTouchofChildren(false);
    // The flag makes popupRegainedFocus rebuild the rows with the new choice. It is set only for
    // the pickers; after a declined confirmation cancelLeaveClan rebuilds them itself.
    reloadOnFocus = true;
    sceneStack().pushPopup("ClanSubSettingsPopup", "generic", data);
}

void GenericClanSettingsPopup::popupRegainedFocus()
{
    if (reloadOnFocus) {
        // The flag is cleared before the rebuild, so one picker causes one rebuild.
        reloadOnFocus = false;
        rebuildRows();
    }
    PopupScene::popupRegainedFocus();
}

// Leaving

void GenericClanSettingsPopup::activateLeave(Node*)
{
    enableButtons(false);
    bool freeJoinUsed = false;
    if (const auto user = readModel<UserDataObject>(userId()))
        freeJoinUsed = user->probationaryFreeJoinUsed;
    const std::int32_t period = readField(&GameDataObject::clanProbationaryPeriod);
    // The penalty is mentioned only if the free join is used up and the period is above zero. With
    // a period of 0, or a user who is not cached, the plain question is shown.
    const std::string body = freeJoinUsed && period > 0
                                 ? StringUtil::format(localized("leave_clan_penalty"),
                                                      StringUtil::secondsToDHMFormatted(period, false, false, false))
                                 : localized("leave_clan");
    // The entries make way for the confirmation. If the player declines, cancelLeaveClan brings
    // them back from the kept texts.
    keepTexts();
    destroyTextBox();
    showConfirmation({.title = localized("are_you_sure"),
                      .body = body,
                      .yesLabel = localized("localization_ok"),
                      .noLabel = localized("cancel"),
                      .yesHandler = TapHandler(this, &GenericClanSettingsPopup::confirmLeaveClan),
                      .noHandler = TapHandler(this, &GenericClanSettingsPopup::cancelLeaveClan)});
}

void GenericClanSettingsPopup::confirmLeaveClan(Node*)
{
    // Only the confirmation is popped. The form stays beneath it, its buttons still off since
    // activateLeave, until clanLeaveCallback ends the request.
    sceneStack().popPopup(false);
    // The flag is set before the call, so that a dropped request or a return from the background
    // can end the leave as a failed one.
    leavePending_ = true;
    hearDroppedRequest();
    callServer(this, "Clan", {{"operation", "leave"}, {"clan_id", std::to_string(clanId)}},
               &GenericClanSettingsPopup::clanLeaveCallback);
}

void GenericClanSettingsPopup::cancelLeaveClan(Node*)
{
    // This answers a refusal of either confirmation, the one for leaving and the one for closing
    // the form. Both took the entries down first, so the rows are made again in both cases.
    rebuildRows();
    enableButtons(true);
    sceneStack().popPopup(false);
}

void GenericClanSettingsPopup::clanLeaveCallback(const GameJSONValue& data, bool success, bool)
{
    // As in clanCreateCB, the listener and the flag are cleared first, so that the same leave is
    // not ended a second time.
    droppedRequest_.stop();
    leavePending_ = false;
    // A leave that the server made before a return from the background dropped its reply leaves the form showing the
    // house, and the player's data, fetched again by the return, saying that there is none; the leave asked again is
    // refused. Once the player's data says that the player is in no house, a refused leave ends as the leave it asked
    // for, which the success alone does here, where the refusal closed the popups onto a house that the player had
    // left. Not among the form's own steps, which end every refusal with the server's message.
    const auto user = readModel<UserDataObject>(userId());
    if (success || (user && user->clanId == 0)) {
        // If the clan scene is the current one, it is told to reload, because it may still show
        // the clan that was left.
        if (auto* scene = sceneStack().currentSceneAs<ClanScene>())
            scene->setShouldReloadScene(true);
        // The popups close and the player is moved on only when the player's data shows no clan.
        // If it still names one after a success, the form stays open.
        if (readField(userId(), &UserDataObject::clanId) == 0)
            leaveCleanUp();
        // The stored board action is dropped, so that the next request for the board is not met
        // with the one from before the leave.
        ActionDataManager::singleton()->removeCachedAction("GetFrenzyBoard");
    } else if (const std::string message = data["ResponseMetadata"]["message"].GetString(); !message.empty()) {
        // The server's own message is shown as the reason for the refusal, and its one button
        // closes the whole stack of popups, this form included.
        showConfirmation({.title = "",
                          .body = message,
                          .yesLabel = localized("localization_ok"),
                          .noLabel = "",
                          .yesHandler = TapHandler(&closeAllPopup)});
    } else {
        // Without a word from the server the form stays, and its entries come back with what was typed.
        rebuildRows();
    }
    enableButtons(true);
}

void GenericClanSettingsPopup::leaveCleanUp()
{
    // The chat and the popups are cleared before any navigation, in both branches below.
    clan_leaving::forgetClanChat();
    sceneStack().popAllPopup(false, true);
    if (isFeatureOn(Feature::EnableMatchMeUser)) {
        // The move is queued as an update function and does not happen within this call. The
        // lambda captures nothing, so it does not depend on this form, which has just been popped.
        UpdateHelper::addPreUpdateFunc("clanJoinCallback3::SwitchSceneManager::CLAN",
                                       [] { goToClanPopup(-1, kClanAboutTab, false); });
        return;
    }
    // With the feature off, the player goes straight to the clan search, and the slide is set
    // before that move begins.
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    goToClanSearch(engine::make<ClanSearchSceneData>());
}

// Closing

void GenericClanSettingsPopup::activateChooseToClose(Node*)
{
    // While a create or update is on its way, neither the header button nor the back key closes
    // the form, as both come through here. A pending leave does not block closing.
    if (pendingRequest != kNoRequest)
        return;
    const auto* data = settingsData();
    // Without the request for a confirmation the whole stack of popups closes at once, and what
    // was typed is dropped.
    if (!data || !data->getShowConfirmOnExit()) {
        sceneStack().popAllPopup(false, false);
        return;
    }
    // The order matters again: keep the texts, then destroy the entries. Declining runs
    // cancelLeaveClan, which restores the form as it was before the question.
    keepTexts();
    destroyTextBox();
    showConfirmation({.title = localized("are_you_sure"),
                      .body = localized("clan_really_close_settings"),
                      .yesLabel = upper("confirm"),
                      .noLabel = upper("cancel"),
                      .yesHandler = TapHandler(&closeAllPopup),
                      .noHandler = TapHandler(this, &GenericClanSettingsPopup::cancelLeaveClan),
                      .disableCloseButton = true});
}

void GenericClanSettingsPopup::onBackKey(engine::Event* event)
{
    // A back key that handleBackKey accepts acts like a tap on the header button, with the same
    // wait for a pending request and the same question.
    if (handleBackKey(BackKeyKind::Popup, event, this))
        activateChooseToClose(nullptr);
}

void GenericClanSettingsPopup::onExit()
{
    // The entries go before the base class exits, which also clears the form's pointers to them.
    destroyTextBox();
    GenericPopup::onExit();
}

} // namespace velloquin
