/*
 * Offers up to three ways into a clan as rows of a generic popup: a quiz card, a browse row and,
 * for a player who may create a clan, a create row. Entry reads the player's clan and feature
 * locks once, builds the rows from them and fits the popup to the result. Taps push the quiz, the
 * search or an information popup whose button comes back to this object to start the quiz in its
 * create form. Taking the quiz and closing are logged as funnel pixels.
 */
#include "Layouts/PopupScenes/Clans/ClanOptionPopup.h"

#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Tutorials/UserTutorialProgressTrackerDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Clans/ClanNavigation.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Clans/GenericQuizPopupSceneData.h"
#include "Layouts/PushedScenes/Clans/ClanStartScene.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "Utilities/StringUtil.h"

namespace velloquin {

using Source = GenericQuizPopupSceneData::Source;

REGISTER_SCENE(ClanOptionPopup);

namespace {

constexpr const char* kQuizPicture = "story/fashion_house/fashion_house_quiz.jpg";
/// Fits the downloaded picture inside the box, shown once it is there.
constexpr std::uint32_t kQuizPictureOptions = 9;

std::string upper(const std::string& key)
{
    return StringUtil::getUpperString(localized(key), HudTopLayout::getSelectedLanguageCode());
}

} // namespace

ClanOptionPopup::ClanOptionPopup()
{
    // The popup uses the shared "generic" layout, so the name has to be set before onEnter parses
    // it.
    layoutName = "generic";
    setKeypadEnabled(true);
}

ClanOptionPopup::~ClanOptionPopup()
{
    setKeypadEnabled(false);
}

void ClanOptionPopup::onEnter()
{
    // An opener may come without data; a large generic popup is then assumed. This is done before
    // the generic entry, so that the entry finds scene data in place.
    if (!getSceneData()) {
        auto data = engine::make<GenericPopupSceneData>();
        data->setPopupSize(GenericPopupSceneData::PopupHeight::Large);
        setSceneData(data);
    }
    bool creationLocked = false;
    {
        // The two models are held just for this block and let go before the layout is parsed; what
        // the rows need is copied out. A missing user counts as clan 0, and a missing tracker as
        // nothing locked.
        const auto user = readModel<UserDataObject>(HudTopLayout::getCachedUserID());
        const auto tracker = readModel<UserTutorialProgressTrackerDataObject>(HudTopLayout::getCachedUserID());
        userClanId = user ? user->clanId : 0;
        creationLocked = tracker && tracker->lockedFeatures.clanCreate;
    }
    parseIfEmpty();
    GenericPopup::onEnter();
    if (getScrollView()) {
        addRow(createClanMatchMe(upper("match_me_info_title"), localized("match_me_info_body"),
                                 upper("match_me_info_btn"), kQuizPicture,
                                 TapHandler(this, &ClanOptionPopup::activateQuiz)));
        addRow(createDivider());
        addRow(createNavItemIcn(localized("match_me_browse_title"), localized("match_me_browse_body"),
                                HudTopLayout::getFontSymbol("magnifier"),
                                TapHandler(this, &ClanOptionPopup::activateBrowse)));
        // The create row needs both conditions: a player with clan id 12 does not see it, nor does
        // one without a clan whose tutorial still locks creation.
        if (userClanId == 0 && !creationLocked) {
            addRow(createDivider());
            addRow(createNavItemIcn(localized("match_me_create_title"), localized("match_me_create_body"),
                                    HudTopLayout::getFontSymbol("plus"),
                                    TapHandler(this, &ClanOptionPopup::activateCreate)));
        }
    }
    // Comes after the rows, since the popup's height is taken from its content.
    resizePopupToContent();
}

PlacableLayout* ClanOptionPopup::createClanMatchMe(const std::string& title, const std::string& message,
                                                   const std::string& buttonLabel, const std::string& picturePath,
                                                   const TapHandler& handler)
{
    PlacableLayout* row = createAndParseLayout("clan_match_me");
    row->setText("txt_title", title, Fit::Shrink);
    row->setText("txt_message", message, Fit::Shrink);
    row->setText("btn", buttonLabel, Fit::Shrink);
    row->onTap("btn", handler);
    // Display flags, size and fit mode are set before the url and the download, so that the
    // picture is fitted by them when it arrives. A layout without "img" keeps its texts and
    // button.
    if (auto* picture = row->findOptional<DynamicButton>("img")) {
        picture->displayFlags = kQuizPictureOptions;
        picture->oldSize = picture->getContentSize();
        picture->targetFitMode = PictureOptions::TargetFit::Inside;
        picture->setURLAndVersion(picturePath, readField(&GameDataObject::emailPromotionVersion), true);
        picture->startDownload();
    }
    return row;
}

void ClanOptionPopup::sendFunnelPixel(const std::string& actionTaken, bool withStatus) const
{
    PixelPairs pairs{{"action_item", "Click"},
                     {"operation", "getinfo"},
                     {"funnel_action", "match_me_popup"},
                     {"action_taken", actionTaken}};
    // A first visit wins over having no clan: a new player without a clan is sent as "new", not
    // "houseless". With clan id 12 and no first visit, no status is added even when one is asked
    // for.
    if (withStatus && firstClanVisit)
        pairs.emplace_back("status", "new");
    else if (withStatus && userClanId < 1)
        pairs.emplace_back("status", "houseless");
    Pixlog::logAction("Event", pairs);
}

void ClanOptionPopup::activateQuiz(Node*)
{
    auto data = engine::make<GenericQuizPopupSceneData>();
    data->quizSource = Source::MatchMeInbox;
    // The first visit is known only to a ClanStartScene beneath the popup; over another scene it
    // is false. It must be worked out before the pixel, which reads the field for its status.
    const auto* start = sceneStack().currentSceneAs<ClanStartScene>();
    firstClanVisit = start && start->isFirstTimeVisit();
    const bool houseless = firstClanVisit || userClanId < 1;
    sendFunnelPixel(houseless ? "initiate_quiz" : "take_quiz", houseless);
    sceneStack().pushPopup("MatchMeQuizPopup", "generic", data, {.hidePrevious = true});
}

void ClanOptionPopup::activateBrowse(Node*)
{
    // The search popup takes this one off the stage and brings it back when the player goes back.
    goToClanSearch(engine::make<ClanSearchSceneData>());
}

void ClanOptionPopup::activateCreate(Node*)
{
    auto data = engine::make<GenericPopupSceneData>();
    // The button stands in the information popup but its handler belongs to this one, so this
    // popup has to stay on the stack while the other is open. The close button is taken away
    // below, which leaves OK as the offered way on.
    data->setupButtonByIndex(1, upper("ok"), TapHandler(this, &ClanOptionPopup::handleCreateQuiz),
                             {.disableAllOnTap = true, .spinnerWhenDisabled = false, .showWithoutHandler = false});
    data->setShowCloseButton(false);
    sceneStack().pushPopup("ClanCreateQuizInfoPopup", "generic", data);
}

void ClanOptionPopup::handleCreateQuiz(Node*)
{
    auto data = engine::make<GenericQuizPopupSceneData>();
    data->createFlow = true;
    data->quizSource = firstClanVisit ? Source::FirstTimeClan : Source::Houseless;
    // Replaces the information popup instead of covering it, so going back from the quiz does not
    // lead to a message already confirmed.
    sceneStack().pushPopup("MatchMeQuizPopup", "generic", data, kReplacePrevious);
}

void ClanOptionPopup::closePopup(Node*)
{
    sceneStack().popPopup(true);
}

void ClanOptionPopup::activateBtnClose(Node* sender)
{
    // Logged before the base class closes the popup, while the clan id and visit flag still
    // describe this visit.
    sendFunnelPixel("close", true);
    GenericPopup::activateBtnClose(sender);
}

void ClanOptionPopup::onExit()
{
    GenericPopup::onExit();
}

} // namespace velloquin
