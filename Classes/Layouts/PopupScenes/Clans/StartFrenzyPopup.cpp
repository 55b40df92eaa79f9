/*
 * Builds three difficulty rows from the clan's default and unlocked numbers, keeps the chosen
 * difficulty as a string and sends it with the clan id to start the rally. The numbers must be
 * read before the rows are built, since each row takes its enabled state, subtitle and check from
 * them. A tap unticks the unlocked rows, ticks the tapped one and stores its difficulty. The
 * request is made from that stored string, not from the look of the boxes. The reply either
 * replaces the popups with the clan's rally tab or puts the server's refusal on top.
 */
#include "Layouts/PopupScenes/Clans/StartFrenzyPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/StartFrenzyPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/ConfirmationSceneData.h"
#include "Layouts/PopupScenes/Framework/FooterButtonHandler.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <array>

namespace velloquin {

REGISTER_SCENE(StartFrenzyPopup);

namespace {

// These numbers are the tags of the rows, are matched against the clan's default and are compared
// with the count of unlocked difficulties. They therefore have to run from 1 without gaps, in the
// order in which the difficulties unlock.
constexpr int kEasy = 1;
constexpr int kMedium = 2;
constexpr int kHard = 3;

/// The difficulty that the server knows by each option's number.
const char* difficultyOf(int option)
{
    // A number outside 1 to 3 gives null, so callers test the result before assigning it to
    // difficulty_: a std::string must not be assigned a null pointer.
    switch (option) {
    case kEasy:
        return "easy";
    case kMedium:
        return "medium";
    case kHard:
        return "hard";
    default:
        return nullptr;
    }
}

/// The subtitles of easy, medium and hard by the number of unlocked options.
std::array<std::string, 3> subtitleKeys(int unlocked)
{
    switch (unlocked) {
    case 1:
        return {"easySubText", "mediumSubTextLocked", "hardSubTextLocked"};
    case 2:
        return {"easySubText", "mediumSubText", "hardSubTextLocked"};
    case 3:
        return {"easySubText", "mediumSubText", "hardSubText"};
    // Any other count gives three empty keys, which localizedOrEmpty turns into blank subtitles.
    default:
        return {};
    }
}

std::string localizedOrEmpty(const std::string& key)
{
    return key.empty() ? std::string() : localized(key);
}

// Answers null for a row that has not been built or has no button, so callers can pass the row
// fields without testing them first.
PlacableButton* checkButton(PlacableLayout* row)
{
    return row ? row->findOptional<PlacableButton>("btn") : nullptr;
}

} // namespace

StartFrenzyPopup::StartFrenzyPopup()
{
    setKeypadEnabled(true);
}

StartFrenzyPopup::~StartFrenzyPopup()
{
    setKeypadEnabled(false);
}

void StartFrenzyPopup::onEnter()
{
    {
        // The cache pointers are used only while this lock is held; the two numbers are copied out
        // and the block ends before any layout work. If the user or the clan is not cached, the
        // numbers keep their initial 0, which disables all three rows and leaves their subtitles
        // blank.
        const ModelsCacheReadLock lock;
        const auto* cache = ModelsCache::singleton();
        const auto* user = cache->get<UserDataObject>(UIHost::current().cachedUserId());
        if (const auto* clan = user ? cache->get<ClanDataObject>(user->clanId) : nullptr) {
            defaultOption_ = clan->defaultFrenzyDifficulty;
            unlockedOptions_ = clan->unlockedFrenzyDifficulty;
        }
    }
    if (auto* data = sceneDataAs<GenericPopupSceneData>()) {
        data->title = localized("difficulty_header");
        // A button that the scene data already holds at index 1 or 2 is kept; only an empty place
        // gets the default cancel or start.
        if (!data->hasButtonAtIndex(1))
            data->setupButtonByIndex(1, StringUtil::getUpperString(localized("cancel")),
                                     handlerOfShowingPopup(&StartFrenzyPopup::cancelFrenzy));
        if (!data->hasButtonAtIndex(2))
            data->setupButtonByIndex(2, StringUtil::getUpperString(localized("start")),
                                     handlerOfShowingPopup(&StartFrenzyPopup::startFrenzy));
    }
    parseIfEmpty();
    GenericPopup::onEnter();

    PlacableLayout* header = createAndParseLayout("generic_header");
    header->setText("txt", localized("difficulty_desc"), Fit::GrowHeight);
    if (PlacableScrollView* list = getScrollView())
        list->addData(header, false, {}, false, {});

    const auto subtitles = subtitleKeys(unlockedOptions_);
    // A default of 2 stores "medium" before any tap, so pressing start at once sends the row that
    // is shown ticked. A default outside 1 to 3 leaves the stored string as it is.
    if (const char* preselected = difficultyOf(defaultOption_))
        difficulty_ = preselected;
    addOption(easyRow_, kEasy, localized("easy"), localizedOrEmpty(subtitles[0]), "easy_option");
    addOption(mediumRow_, kMedium, localized("medium"), localizedOrEmpty(subtitles[1]), "medium_option");
    addOption(hardRow_, kHard, localized("hard"), localizedOrEmpty(subtitles[2]), "hard_option");
    resizePopupToContent();
}

// The row is handed back through the reference into easyRow_, mediumRow_ or hardRow_, by which
// later taps and cancelled touches find it.
void StartFrenzyPopup::addOption(PlacableLayout*& row, int number, const std::string& title,
                                 const std::string& subtitle, std::string tagText)
{
    row = engine::create<PlacableLayout>("runway_option");
    row->setTag(number);
    row->parseLayout();
    row->setText("txt_title", title, Fit::Shrink);
    row->setText("txt_subtitle", subtitle, Fit::Shrink);
    if (auto* button = checkButton(row)) {
        button->setActivateHandler({this, &StartFrenzyPopup::difficultyBtn});
        button->setActivateTouchHandler({this, &StartFrenzyPopup::cancelSwitchParticipation});
        button->returnToNormalAfterTap = false;
        // With 2 unlocked, rows 1 and 2 are enabled and row 3 is not. This comes before
        // setOptionChecked, which asks the button whether it is enabled to decide on the locked
        // look.
        button->setEnabled(unlockedOptions_ >= number, false, true);
    }
    setOptionChecked(row, number == defaultOption_);
    if (PlacableScrollView* list = getScrollView())
        list->addData(row, false, {}, false, tagText);
}

void StartFrenzyPopup::setOptionChecked(PlacableLayout* row, bool checked)
{
    if (auto* button = checkButton(row)) {
        button->setLabel(HudTopLayout::getFontSymbol(checked ? "box_check" : "box_empty"));
        button->setToggled(checked);
        // Toggling shows a look of its own, which would let a locked box pass for one that can be ticked.
        if (!button->isEnabled())
            button->showDisabledState();
    }
}

void StartFrenzyPopup::setEnableButtons(bool)
{
    // Easy needs no test as the first to unlock. With 2 unlocked, medium is cleared too, while
    // hard is skipped and keeps its disabled look.
    setOptionChecked(easyRow_, false);
    if (unlockedOptions_ > 1)
        setOptionChecked(mediumRow_, false);
    if (unlockedOptions_ == 3)
        setOptionChecked(hardRow_, false);
}

void StartFrenzyPopup::difficultyBtn(engine::Node* sender)
{
    // Clearing comes first because the tapped row is among those cleared; the other way round, its
    // new tick would be lost.
    setEnableButtons(true);
    auto* button = dynamic_cast<PlacableButton*>(sender);
    if (button) {
        button->setLabel(HudTopLayout::getFontSymbol("box_check"));
        button->setToggled(true);
    }
    // The row that holds the button is tagged with its option's number.
    for (engine::Node* node = sender; node; node = node->getParent()) {
        // The sender is the button inside the row, so the climb stops at the first ancestor that
        // is one of the three rows. If none is met, the loop ends at the root and the stored
        // difficulty stays.
        if (node == easyRow_ || node == mediumRow_ || node == hardRow_) {
            if (const char* chosen = difficultyOf(node->getTag()))
                difficulty_ = chosen;
            break;
        }
    }
}

void StartFrenzyPopup::cancelSwitchParticipation(engine::Node*, TouchEventType phase)
{
    if (phase != TouchEventType::Cancelled)
        return;
    const std::pair<PlacableLayout*, const char*> options[] = {
        {easyRow_, "easy"}, {mediumRow_, "medium"}, {hardRow_, "hard"}};
    // The stored difficulty decides: with "medium" stored, the medium button is toggled on and the
    // other two off.
    for (const auto& [row, name] : options) {
        if (auto* button = checkButton(row))
            button->setToggled(difficulty_ == name);
    }
}

void StartFrenzyPopup::startFrenzy(engine::Node*)
{
    // The clan is read at the tap, not kept from onEnter, so the request names the clan that the
    // user's model holds now.
    std::int64_t clanId = 0;
    if (const auto user = readModel<UserDataObject>(UIHost::current().cachedUserId()))
        clanId = user->clanId;
    callServer(this, "StartFrenzy", {{"clan_id", std::to_string(clanId)}, {"difficulty", difficulty_}},
               &StartFrenzyPopup::startFrenzyCallback);
}

void StartFrenzyPopup::cancelFrenzy(engine::Node*)
{
    sceneStack().popPopup();
}

void StartFrenzyPopup::startFrenzyCallback(const GameJSONValue& reply, bool success, bool handled)
{
    if (success) {
        // This takes the start popup down as well, so the rest of the branch reads the cache
        // afresh and uses none of the popup's fields.
        sceneStack().popAllPopup(false, true);
        std::int64_t clanId = 0;
        if (const auto profile = readModel<UserProfileDataObject>(UIHost::current().cachedUserId()))
            clanId = profile->clanId;
        goToClanPopup(static_cast<int>(clanId), kClanRallyTab, false);
        return;
    }
    // Departure: the cancel button and the back key still close the popup while the start is out, and the reply may
    // come as it slides out. A refusal then shows nothing: its dialog, which stands over the popup for another try,
    // came up over the rally tab that the player had gone back to.
    if (handled || !sceneStack().isOnStack(this))
        return;
    // A refusal without a message shows no dialog, and the popup stays open.
    const GameJSONValue metadata = reply["ResponseMetadata"];
    if (!metadata.HasMember("message"))
        return;
    auto data = engine::make<ConfirmationSceneData>();
    data->setText(metadata["title"].GetString(), metadata["message"].GetString(), localized("localization_ok"),
                  localized("cancel"));
    // A no button shows only with a handler; both leave the start popup open beneath for another try.
    data->noHandler = [] { sceneStack().popPopup(); };
    sceneStack().pushPopup("ConfirmationPopup", "popup", data);
}

} // namespace velloquin
