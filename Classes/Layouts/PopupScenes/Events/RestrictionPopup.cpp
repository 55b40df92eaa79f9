/*
 * Fills the popup in two stages. On entering, it writes what the scene data and the cached event
 * already hold: texts, bonus rows, buttons and picture. It then sends the look to the server
 * through "CanEnterEvent". The reply adds the requirement rows and decides whether "btn_1" is
 * offered, so that button stays hidden until then, while "btn_2" depends on the scene data alone.
 * The steps share no state but the RestrictionSceneData and the list that the rows go into.
 */
#include "Layouts/PopupScenes/Events/RestrictionPopup.h"

#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/Events/EventCardRules.h"
#include "Layouts/Events/RequirementItem.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/PopupScenes/Events/RestrictionSceneData.h"
#include "Layouts/PushedScenes/Framework/LevelTwoData.h"
#include "Network/ServerCall.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/LayoutHelper.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

REGISTER_SCENE(RestrictionPopup);

namespace {

/// The list keeps room for a requirement row or two however long the judging text runs.
constexpr float kLeastListHeight = 240;

/// A copy of a text that may be null; null gives the empty text.
std::string copyText(const char* text)
{
    // Building a std::string from a null pointer is undefined behaviour, hence the test.
    return text ? std::string(text) : std::string();
}

/// The bonus over its cap, and nothing for a cap of 0.
float fractionOf(float bonus, float cap)
{
    // A bonus of 5 under a cap of 20 gives 0.25. The result is not clamped to 1, and the test
    // keeps a division by 0 out.
    return cap > 0 ? bonus / cap : 0;
}

} // namespace

// The four numbers come as both bonuses, then both caps, with unworn before season in each pair.
// They are all floats, so a swapped pair compiles without a word. The handlers, the look and the
// flags other than showBonus keep the values they had.
void RestrictionSceneData::setText(const char* season, const char* title, const char* unreadText, const char* alert,
                                   const char* confirm, const char* help, float unwornValue, float seasonValue,
                                   float unwornCapValue, float seasonCapValue, bool withBonus, std::int64_t event,
                                   std::string borrowedItem)
{
    seasonName = copyText(season);
    titleText = copyText(title);
    unusedText = copyText(unreadText);
    alertText = copyText(alert);
    confirmLabel = copyText(confirm);
    helpLabel = copyText(help);
    unwornBonus = unwornValue;
    seasonBonus = seasonValue;
    unwornBonusCap = unwornCapValue;
    seasonBonusCap = seasonCapValue;
    showBonus = withBonus;
    eventId = event;
    borrowedItemText = std::move(borrowedItem);
}

RestrictionPopup::RestrictionPopup()
{
    setKeypadEnabled(true);
}

// Can give null: onEnter, the server's reply and the back key test for it. addBonusRows,
// setUpButtons and addRequirement do not, and rely on the test their caller made before calling
// them.
RestrictionSceneData* RestrictionPopup::data() const
{
    return sceneDataAs<RestrictionSceneData>();
}

void RestrictionPopup::onEnter()
{
    // The nodes that the paths below name exist only once the layout is parsed.
    parseIfEmpty();
    PopupScene::onEnter();
    RestrictionSceneData* check = data();
    if (!check)
        return;

    std::string judging;
    std::string queue;
    std::string imageUrl;
    int version = 0;
    std::int32_t year = 0;
    // An event that is not cached leaves these values empty: the judging text is blank and no
    // picture is loaded, but the check itself still goes ahead.
    if (const auto event = readModel<EventDataObject>(check->eventId)) {
        judging = event->judgeCriteria;
        queue = event->eventQue;
        version = event->version;
        year = event->year;
        imageUrl = event->imgUrl;
    }
    setText("txt_title_2", check->titleText, Fit::Shrink);
    showJudging(judging);
    setText("txt_alert", check->alertText, Fit::Shrink);
    // Hidden until the reply finds a requirement unmet that has to be met.
    setChildVisible("txt_warning", false);

    if (check->showBonus)
        addBonusRows(check->seasonName + " " + localized("items"), year);
    setUpButtons();
    showEventImage(queue, imageUrl, version);

    // setUpButtons has bound "btn_2" from the confirm handler alone. Whether it is shown also
    // takes showSecondButton, so that is settled here, afterwards.
    if (check->showSecondButton && check->confirmHandler) {
        setVisibleAndEnabled("btn_2", true);
        setText("btn_2", check->confirmLabel, Fit::Shrink, TextFlags::UpperCase);
        // setUpButtons has already attached this handler; it is taken off first so that it is
        // attached only once.
        removeTapHandlers("btn_2");
        onTap("btn_2", check->confirmHandler);
    } else {
        setVisibleAndEnabled("btn_2", false);
    }
    // Only getCreateOutfitData brings this button back, so a call that fails or is never answered
    // leaves it hidden.
    setVisibleAndEnabled("btn_1", false);

    callServer(this, "CanEnterEvent",
               {{"event_id", StringUtil::format("%ld", static_cast<long>(check->eventId))},
                {"garments", check->lookGarments},
                {"skin_tone", check->skinTone},
                {"info_popup", "true"}},
               &RestrictionPopup::getCreateOutfitData);
}

/// The judging text grows downwards over the top of the list of bonuses and requirements, so the list gives up what
/// it covers and keeps its foot above the warning and the buttons.
void RestrictionPopup::showJudging(const std::string& judging)
{
    const float growth = setText("txt_message", judging, Fit::GrowHeight);
    PlacableScrollView* list = getScrollView();
    if (!list || growth <= 0)
        return;
    // The y passed to placeBox is the new top edge. A list 400 high with its foot at 100 and a
    // growth of 60 becomes 340 high with its top at 440. A growth of 200 would leave 200, so the
    // least height of 240 applies and the top is at 340; the foot stays at 100 both times.
    const engine::Rect box = list->getBoundingBox();
    const float height = std::max(box.size.height - growth, kLeastListHeight);
    placeBox(list, box.origin.x, box.origin.y + height, box.size.width, height);
    // The rows are yet to come: the list starts again from its new top.
    list->setScrollDirection(list->getScrollDirection());
}

void RestrictionPopup::addBonusRows(const std::string& seasonLabel, std::int32_t year)
{
    const RestrictionSceneData& check = *data();
    addTitle(localized("localization_bonus"));
    // This compares displayed texts, so the opener has to pass the localized text and not its key.
    // An empty text adds no row.
    if (check.borrowedItemText == localized("localization_none"))
        addItem(localized("localization_no_item_borrowed"), false, "", 0);
    else if (!check.borrowedItemText.empty())
        addItem(check.borrowedItemText, false, "", 0);

    const float unwornFraction = fractionOf(check.unwornBonus, check.unwornBonusCap);
    // With a cap of 20, a bonus of 20 shows the cap text and a full meter, 5 shows the bonus text
    // and a meter at 0.25, and 0 shows an explanation without a meter. The floats are compared
    // exactly, so a value just short of the cap counts as a partial bonus.
    if (check.unwornBonus == check.unwornBonusCap)
        addItem(localized("unworn_items"), true, event_card::capText(check.unwornBonusCap), unwornFraction);
    else if (check.unwornBonus != 0)
        addItem(localized("unworn_items"), true, event_card::bonusText(check.unwornBonus), unwornFraction);
    else
        addItem(localized("unworn_desc_text"), false, "", 0);

    const float seasonFraction = fractionOf(check.seasonBonus, check.seasonBonusCap);
    // The same three cases for the season; the row for no bonus names the season and the event's
    // year.
    if (check.seasonBonusCap == check.seasonBonus)
        addItem(seasonLabel, true, event_card::capText(check.seasonBonusCap, true), seasonFraction);
    else if (check.seasonBonus != 0)
        addItem(seasonLabel, true, event_card::capText(check.seasonBonus, true), seasonFraction);
    else
        addItem(localized("season_desc_text", check.seasonName, year), false, "", 0);
}

void RestrictionPopup::setUpButtons()
{
    const RestrictionSceneData& check = *data();
    // A button without a handler is hidden, disabled and made to let touches through. An empty
    // fallbackKey keeps the label that the layout gives, as for "btn_close".
    const auto bind = [this](const char* path, const TapHandler& handler, const std::string& label,
                             const std::string& fallbackKey) {
        if (!handler) {
            setChildSwallowsTouches(path, false);
            setVisibleAndEnabled(path, false);
            return;
        }
        removeTapHandlers(path);
        onTap(path, handler);
        if (!fallbackKey.empty())
            setText(path, label.empty() ? localized(fallbackKey) : label, Fit::Shrink, TextFlags::UpperCase);
    };
    bind("btn_close", check.closeHandler, "", "");
    bind("btn_2", check.confirmHandler, check.confirmLabel, "yes");
    bind("btn_help", check.helpHandler, check.helpLabel, "no");
}

/// A tour, or an event without a picture, downloads nothing.
void RestrictionPopup::showEventImage(const std::string& queue, const std::string& url, int version)
{
    auto* image = findOptional<DynamicButton>("img");
    if (!image)
        return;
    const bool hasPicture = queue != "tour" && StringUtil::isPresent(url);
    image->setURLAndVersion(hasPicture ? url : std::string(), version);
    image->startDownload();
    // The picture is a DynamicButton used for display only, so it is kept from taking taps.
    image->setIsTouchEnabled(false);
}

void RestrictionPopup::addTitle(const std::string& text)
{
    if (PlacableScrollView* list = getScrollView()) {
        PlacableLayout* row = createAndParseLayout("restriction_title");
        row->setAnchorPoint({0, 1});
        row->setText("txt_title", text, Fit::Shrink);
        list->addData(row);
    }
}

void RestrictionPopup::addItem(const std::string& text, bool withMeter, const std::string& value, float fraction)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    PlacableLayout* row = createAndParseLayout("restriction_item");
    showRequirementItem(*row, text, withMeter, value, fraction);
    row->setAnchorPoint({0, 1});
    list->addData(row);
}

void RestrictionPopup::addRequirement(const std::string& text, bool met, int id)
{
    PlacableScrollView* list = getScrollView();
    if (!list)
        return;
    PlacableLayout* row = createAndParseLayout("restriction_requirement");
    // The row's layout holds both a "yes" and a "no" variant; the one that does not apply is
    // hidden, and the text goes to the other.
    row->setChildVisible(met ? "no" : "yes", false);
    row->setText(met ? "yes.txt_title" : "no.txt_title", text, Fit::GrowHeight);
    if (!met) {
        // The tag is how requirementHandler learns which requirement was tapped, as it receives
        // only the node.
        if (auto* button = row->findButton("no.btn"))
            button->setTag(id);
        if (data()->requirementHandler)
            row->onSwallowedTap("no.btn", data()->requirementHandler);
    }
    list->addData(row);
}

void RestrictionPopup::getCreateOutfitData(const GameJSONValue& reply, bool success, bool)
{
    RestrictionSceneData* check = data();
    // A failed call, or a reply without the list, adds no rows and leaves "btn_1" hidden.
    if (!check || !success || !reply.HasMember("restrictions"))
        return;
    int listed = 0;
    int met = 0;
    reply["restrictions"].GetArrayValues([&](const GameJSONValue& restriction) {
        // The heading comes with the first requirement, so an empty list shows no heading.
        if (listed++ == 0)
            addTitle(localized("localization_requirement"));
        const bool isMet = restriction["status"].GetBool();
        met += isMet;
        addRequirement(restriction["text"].GetString(), isMet, restriction["id"].GetInt());
    });
    // With three requirements of which two are met, listed is 3 and met is 2, and the confirm
    // button is withheld if all are required. An empty list compares 0 with 0 and counts as met.
    // Without requireAllRequirements the button is offered whatever the rows say.
    if (check->requireAllRequirements && met < listed) {
        setVisibleAndEnabled("btn_1", false);
        setChildVisible("txt_warning", true);
        setLocalizedText("txt_warning", "localization_required_not_met", Fit::Shrink);
        return;
    }
    if (check->confirmHandler) {
        setVisibleAndEnabled("btn_1", true);
        setText("btn_1", check->confirmLabel, Fit::Shrink, TextFlags::UpperCase);
        removeTapHandlers("btn_1");
        onTap("btn_1", check->confirmHandler);
    }
}

void RestrictionPopup::onBackKey(engine::Event* event)
{
    if (!handleBackKey(BackKeyKind::Popup, event, this))
        return;
    if (RestrictionSceneData* check = data()) {
        // The first handler that is set runs, in the order close, help, confirm, and closing the
        // popup is then up to it. Only when none is set does the key close the popups itself.
        for (const TapHandler* handler : {&check->closeHandler, &check->helpHandler, &check->confirmHandler}) {
            if (*handler) {
                (*handler)(check->backKeyArgument.get());
                return;
            }
        }
    }
    activateBtnClose();
}

void RestrictionPopup::activateBtnClose(Node*)
{
    sceneStack().popAllPopup(false, false);
}

void RestrictionPopup::shopLeveltwo(Node*)
{
    auto shop = engine::make<LevelTwoData>();
    // Without scene data the shop gets -1, which is also the value of an eventId that was not set.
    shop->eventId = data() ? data()->eventId : -1;
    SwitchSceneManager::switchScene(SceneType::Shop, shop);
}

} // namespace velloquin
