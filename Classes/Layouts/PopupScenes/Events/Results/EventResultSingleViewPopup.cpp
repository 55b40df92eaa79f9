/*
 * Builds the results page of a single look as one scrolling column: scorecard, borrowed garment,
 * prizes, an offer for a missed prize, and the style score. On entering it copies the look out of
 * the models cache and makes an empty column, which is filled once the enter transition ends. If
 * the message was already read everything is built at once; otherwise the score counts up first
 * and the last step of that animation builds the lower half. The offer leads through a
 * confirmation to a server purchase, which is sent again after a return from the background or a
 * dropped call until a reply clears its flag.
 */
#include "Layouts/PopupScenes/Events/Results/EventResultSingleViewPopup.h"

#include "Avatar/GarmentIcon.h"
#include "Controllers/Events/EventResultsLooksController.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/Garments/BrandDataObject.h"
#include "Data/Models/Inbox/UserMessageDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Data/Models/User/UserDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Layouts/Events/Results/EventShareLayout.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Hud/NotificationLayout.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Chat/LookMessageSceneData.h"
#include "Layouts/PopupScenes/Events/Results/EventResults.h"
#include "Layouts/PopupScenes/Events/Results/EventResultsData.h"
#include "Layouts/PopupScenes/Events/Results/ResultPrizes.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/PopupScenes/Profiles/ModalProfileSceneData.h"
#include "Layouts/PopupScenes/Store/CurrencyPurchase.h"
#include "Layouts/Profiles/ProfileLinks.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Shop/Pricing.h"
#include "Network/Actions/BuyGarment.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/Services/BackKey.h"
#include "UI/Layout/Placer.h"
#include "UI/Layout/WhileAlive.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableLabel.h"
#include "Utilities/StringUtil.h"

#include <cmath>

namespace velloquin {

using engine::Node;
using namespace engine::actions;

REGISTER_SCENE(EventResultSingleViewPopup);

namespace {

constexpr float kContainerPulse = 1.05f;
constexpr float kAlert = 2.55f;
constexpr float kScoreCount = 0.75f;
constexpr float kStepPause = 0.15f;
// The only threshold at which a missed garment can be offered. addPrizes compares it with ==,
// which works because 4.0 has an exact float value.
constexpr float kTopPrizeRating = 4.0f;
constexpr float kBigDiamondRating = 5;
constexpr float kPhoneSpacer = 30;
constexpr float kTabletSpacer = 60;
constexpr int kStarsFit = 3;

std::string glyph(std::string_view name)
{
    return HudTopLayout::getFontSymbol(name);
}

// Lets notification banners run again unless the manager's own pause lock is held. It is called
// when the count-up ends, when there is no count-up, and from the destructor, which covers a page
// closed halfway through the animation.
void resumeBanners()
{
    NotificationManager* banners = NotificationManager::getInstance();
    if (!banners->getLockPause())
        banners->setPaused(false);
}

/// Scales a widget about its middle without moving it.
void centreAnchor(Node* node)
{
    if (!node)
        return;
    const engine::Size size = node->getContentSize();
    // A node that ignores its anchor is placed by its corner, so its anchor counts as zero. For an
    // ordinary 100 by 40 node at (10, 10) with anchor (0, 0), the position becomes (60, 30) and
    // the node stays where it was. The shift uses the unscaled size, so the call belongs before
    // any scaling, as in queueCountUp.
    const engine::Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? engine::Vec2() : node->getAnchorPoint();
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(node->getPosition() +
                      engine::Vec2((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height));
}

} // namespace

EventResultSingleViewPopup::EventResultSingleViewPopup()
{
    // onEnter reads this flag back when it works out how much height the footer takes from the
    // column.
    setModalWithFooter(true);
    setKeypadEnabled(true);
}

EventResultSingleViewPopup::~EventResultSingleViewPopup()
{
    setKeypadEnabled(false);
    looksController_ = nullptr;
    resumeBanners();
    steps_.clear();
    // A card still being shared holds a callback to this page, so it is told that the page is
    // going.
    if (shareCard_)
        shareCard_->ownerIsGone();
}

bool EventResultSingleViewPopup::init()
{
    // Without scene data the popup does not start, so later steps such as buildUpperContent use
    // data() unchecked.
    return data() && ModalPopupScene::init();
}

EventResultsData* EventResultSingleViewPopup::data() const
{
    return sceneDataAs<EventResultsData>();
}

const EventDataObject* EventResultSingleViewPopup::getEventData() const
{
    return data() ? ModelsCache::singleton()->get<EventDataObject>(data()->eventId) : nullptr;
}

// Looks up the look named by "outfit_id" in the message. It gives null when the message is empty,
// has no such member, or the cache lacks the look. The pointer belongs to the cache, so onEnter
// holds the read lock while it uses it and keeps a copy.
const UserOutfitDataObject* EventResultSingleViewPopup::getEventGarment() const
{
    if (!data() || data()->messageData.Empty() || !data()->messageData.HasMember("outfit_id"))
        return nullptr;
    return ModelsCache::singleton()->get<UserOutfitDataObject>(data()->messageData["outfit_id"].GetInt64());
}

// Entering

void EventResultSingleViewPopup::onEnter()
{
    parseIfEmpty();
    bool hasLook = false;
    {
        // The lock covers just the copy. From here on the page works from userOutfitObj_, so the
        // numbers it shows stay consistent even if the cache changes while the page is open.
        ModelsCacheReadLock lock;
        if (const UserOutfitDataObject* look = getEventGarment()) {
            userOutfitObj_ = *look;
            title = readField(look->eventId, &EventDataObject::moduleHeaderTitle);
            hasLook = true;
        }
    }
    ModalPopupScene::onEnter();
    // With no look there is nothing to build. A column that already exists means the page is being
    // entered again, and building on would add a second column and set up the footer twice.
    if (!hasLook || contentScrollView_)
        return;
    showSecondaryContainer();
    setupButtons();
    setChildVisible("footer", true);

    Node* container = find("container");
    // The column stops short of the footer by as much of the footer as lies over the container. A modal with a footer
    // already ends its container where the footer begins: taking the footer off again would leave a blank band.
    const float footerHeight = getModalWithFooter() ? 0 : getChildSize("footer").height * Placer::scaleFacY;
    // Without the modal footer flag, a footer 100 high at scale 1 turns an 800 high container into
    // a 700 high column raised by 100. With the flag the column keeps all 800 and starts at 0.
    const engine::Size size{container->getContentSize().width, container->getContentSize().height - footerHeight};
    auto* column = PlacableScrollView::create("content", size);
    column->setPositionY(footerHeight);
    column->setScrollDirection(PlacableScrollView::ScrollDirection::Vertical);
    container->addChild(column);
    contentScrollView_ = column;
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
}

void EventResultSingleViewPopup::actionSequenceFinished(Node* node, Transition transition)
{
    // The column is filled after the enter transition, and initiallyLoaded_ makes that happen once
    // even if another In transition ends later. The column check covers a page that found no look.
    if (transition == Transition::In && !initiallyLoaded_ && contentScrollView_) {
        initiallyLoaded_ = true;
        buildUpperContent();
    }
    ModalPopupScene::actionSequenceFinished(node, transition);
}

void EventResultSingleViewPopup::buildUpperContent()
{
    // Must come before addScorecard, which reads this flag to decide between showing the final
    // score and starting from zero. For an unread message the lower content waits for
    // updateAnimationStep.
    animationFinished_ = data()->messageRead;
    addScorecard();
    addBorrowModule();
    if (animationFinished_) {
        resumeBanners();
        buildLowerContent();
    }
}

// The scorecard

void EventResultSingleViewPopup::addScorecard()
{
    scorecard_ = PlacableLayout::createAndParseLayout("event_results_scorecard");
    PlacableLayout& card = *scorecard_;
    // The options and the ready handler are all in place before startDownload. The picture itself
    // is disabled, as taps on the look go to "btn_avatar".
    if (auto* picture = card.findOptional<DynamicButton>("avatar_placeholder")) {
        picture->displayFlags = 10;
        picture->clear();
        picture->isAvatarImage = true;
        picture->targetFitMode = PictureOptions::TargetFit::Cover;
        picture->noAvatarPadding = true;
        picture->setDefaultImageDownloadFolder("outfit", "default");
        picture->onImageReady = [](DynamicButton* loaded) { loaded->revealOnNextFrame(); };
        picture->setURLAndVersion(userOutfitObj_.avatarUrl, DynamicButton::kNoVersion);
        picture->startDownload();
        picture->setEnabled(false);
    }
    if (card.hasPlacedElement("btn_avatar")) {
        card.onSwallowedTap("btn_avatar", {this, &EventResultSingleViewPopup::activateShowModalLook});
        // The tap area is made transparent rather than invisible: it is there to take taps, not to
        // be seen.
        if (Node* tapArea = card.findOptional("btn_avatar"))
            tapArea->setOpacity(0);
    }

    const float season = userOutfitObj_.bonusSeasonRating;
    const float unworn = userOutfitObj_.bonusLookRating;
    const float rating = userOutfitObj_.lookRating;
    card.setText("season.num.txt_numer", StringUtil::format("%.2f", season), Fit::Shrink);
    card.setText("unworn.num.txt_numer", StringUtil::format("%.2f", unworn), Fit::Shrink);
    // The look's rating already includes both bonuses, so the voting part is what remains: a
    // rating of 4.50 with 0.30 for the season and 0.20 for unworn garments shows 4.00.
    card.setText("voting.num.txt_numer", StringUtil::format("%.2f", rating - unworn - season), Fit::Shrink);
    card.setLocalizedText("season.txt_label", "new_event_results_seasonal_bonus", Fit::Shrink);
    card.setLocalizedText("unworn.txt_label", "new_event_results_unworn_bonus", Fit::Shrink);
    card.setLocalizedText("voting.txt_label", "new_event_results_voting_bonus", Fit::Shrink);

    scoreLabel_ = card.findLabel("txt_score");
    starsLabel_ = card.findLabel("txt_stars");
    // When the count-up is going to run, the score starts at zero and the tweens bring it up to
    // the rating.
    showScore(animationFinished_ ? rating : 0);
    card.setChildVisible("txt_stars_bg", false);

    prizesWon_ = getNumberOfPrizesWon();
    isPersonalBest_ = userOutfitObj_.isPersonalBest;
    isTopLook_ = userOutfitObj_.isTopLook;
    // Top look takes precedence over personal best, so the count-up has at most one alert step.
    if (isTopLook_)
        isPersonalBest_ = false;

    card.setChildVisible("alert_top", false);
    card.setText("alert_top.txt.txt_title", StringUtil::getUpperString(localized("top_look")), Fit::Shrink);
    // This alert shows five stars whatever the look's own rating is.
    card.setText("alert_top.txt.txt_subtitle", StringUtil::getStarStringForRatingWithQuarters(5),
                 static_cast<Fit>(kStarsFit));
    card.setChildVisible("alert_best", false);
    // If the game model is not cached, the season line is left empty.
    const auto game = copyModel<GameDataObject>();
    card.setText("alert_best.txt.txt_title",
                 StringUtil::getUpperString(game ? game->currentSeason + " " + std::to_string(game->currentYear) : ""),
                 Fit::Shrink);
    card.setText("alert_best.txt.txt_subtitle", StringUtil::getUpperString(localized("event_result_prizes_below")),
                 Fit::Shrink);
    contentScrollView_->addRow(scorecard_);
    if (!animationFinished_)
        queueCountUp();
}

// Writes one value to both labels, as a number with two decimals and as a row of stars in
// quarters. Each tick of the count-up comes through here, so the two move together. Either label
// may be absent from the layout.
void EventResultSingleViewPopup::showScore(float value)
{
    if (scoreLabel_)
        scoreLabel_->setText(StringUtil::format("%s %.2f", glyph("star_full"), value), Fit::Shrink);
    if (starsLabel_)
        starsLabel_->setText(StringUtil::getStarStringForRatingWithQuarters(value), Fit::Shrink);
}

void EventResultSingleViewPopup::queueCountUp()
{
    std::vector<std::string> grown{"season.num", "unworn.num", "voting.num"};
    if (isTopLook_)
        grown.push_back("alert_top.txt");
    if (isPersonalBest_)
        grown.push_back("alert_best.txt");
    // Everything the steps will grow starts at scale zero. The anchor is centred first so that
    // each widget grows from its middle and not from a corner.
    for (const std::string& path : grown) {
        if (Node* node = scorecard_->findOptional(path)) {
            centreAnchor(node);
            node->setScale(0);
        }
    }
    const float season = userOutfitObj_.bonusSeasonRating;
    const float unworn = userOutfitObj_.bonusLookRating;
    const float rating = userOutfitObj_.lookRating;
    // A part of the score appears, then the total runs up by that part, three times over. With
    // 0.30 for the season, 0.20 for unworn and a rating of 4.50, the total goes 0 to 0.30, to
    // 0.50, to 4.50. Each run begins where the previous one ended, so the number never jumps, and
    // the last ends on the rating itself.
    steps_ = {
        {"count_up_cont1", kContainerPulse, 0, 1}, {"count_up_score", kScoreCount, 0, season},
        {"count_up_cont2", kContainerPulse, 0, 1}, {"count_up_score", kScoreCount, season, season + unworn},
        {"count_up_cont3", kContainerPulse, 0, 1}, {"count_up_score", kScoreCount, season + unworn, rating},
    };
    if (isTopLook_)
        steps_.push_back({"count_up_top", kAlert, 0, 1});
    if (isPersonalBest_)
        steps_.push_back({"count_up_best", kAlert, 0, 1});
    // Started only when the list is complete, because updateAnimationStep recognises the end by
    // the size of steps_.
    startCountUp();
}

// Joins the steps into one action with a pause before each tween and one more at the start.
// Without an alert that is seven pauses of 0.15, three pulses of 1.05 and three counts of 0.75,
// 6.45 in all. An alert adds 0.15 and 2.55, which makes 9.15.
void EventResultSingleViewPopup::startCountUp()
{
    animationStep_ = 0;
    std::vector<engine::Ref<engine::Action>> sequenceSteps{delay(kStepPause)};
    for (const animStruct& step : steps_) {
        sequenceSteps.push_back(delay(kStepPause));
        sequenceSteps.push_back(tween(step.duration, step.key, step.from, step.to));
        // Runs after each tween, so animationStep_ counts the steps that have finished.
        sequenceSteps.push_back(call([this] { updateAnimationStep(); }));
    }
    runAction(sequence(std::move(sequenceSteps)));
}

// Receives the running value of each tween and tells them apart by key. The three count steps
// share one key because they drive the same labels, while each container has a key of its own to
// find its widget.
void EventResultSingleViewPopup::updateTweenAction(float value, const std::string& key)
{
    if (!scorecard_)
        return;
    if (key == "count_up_score") {
        showScore(value);
    } else if (key == "count_up_cont1" || key == "count_up_cont2" || key == "count_up_cont3") {
        const char* path = key == "count_up_cont1"   ? "season.num"
                           : key == "count_up_cont2" ? "unworn.num"
                                                     : "voting.num";
        if (Node* node = scorecard_->findOptional(path))
            node->setScale(value);
    } else if (key == "count_up_top" || key == "count_up_best") {
        const std::string alert = key == "count_up_top" ? "alert_top" : "alert_best";
        // Only the exact end hides the alert: a tween ends on its end value.
        scorecard_->setChildVisible(alert, value != 1);
        if (Node* node = scorecard_->findOptional(alert + ".txt"))
            node->setScale(value);
    }
}

// Counts finished steps and acts only on the last, the sixth or, with an alert, the seventh.
// Banners are resumed before the prize notice is shown, and since this path runs only for an
// animated page, opening a read message does not announce the prizes again.
void EventResultSingleViewPopup::updateAnimationStep()
{
    ++animationStep_;
    if (animationStep_ != static_cast<int>(steps_.size()))
        return;
    resumeBanners();
    animationFinished_ = true;
    buildLowerContent();
    if (prizesWon_ > 0) {
        NotificationManager::Batch batch;
        batch.push({.message = localized("event_result_prizes_earned", std::to_string(prizesWon_)),
                    .title = localized("event_result_prizes_below"),
                    .type = NotificationData::Type::Generic});
        NotificationManager::getInstance()->showNotification(std::move(batch));
    }
}

void EventResultSingleViewPopup::addBorrowModule()
{
    const std::int32_t lenderId = userOutfitObj_.borrowedUserId;
    const std::int32_t garmentId = userOutfitObj_.borrowedGarmentId;
    // Both ids must be positive for a garment to count as borrowed. Leaving here, before the
    // spacers and the divider, keeps an empty section out of the column.
    if (lenderId <= 0 || garmentId <= 0)
        return;
    addSpacer();
    addDivider();
    addSpacer();
    addHeading(localized("new_event_results_heading_social"), "");
    addSpacer();
    auto* borrow = PlacableLayout::createAndParseLayout("event_results_borrow");
    // "none" stands in when the lender's name cannot be read from the cache.
    const std::string lender = readField(lenderId, &UserProfileDataObject::userName, std::string("none"));
    borrow->setText("txt_title_1", localized("new_event_results_lent_you", lender), Fit::Shrink);
    const std::int32_t brandId = garmentValue(garmentId, &GarmentDataManager::getBrandId);
    borrow->setText("txt_title_2",
                    StringUtil::format("%s - %s", readField(brandId, &BrandDataObject::name),
                                       garmentValue(garmentId, &GarmentDataManager::getName)),
                    Fit::Shrink);
    if (ProfilePicLayout* picture = addProfilePicture(borrow->findOptional("profile_img"), lenderId,
                                                      {this, &EventResultSingleViewPopup::activateShowUserProfile})) {
        // The tag carries the lender's id to activateShowUserProfile, which gets nothing but the
        // tapped node.
        if (Node* button = picture->findOptional("btn"))
            button->setTag(lenderId);
    }
    contentScrollView_->addRow(borrow);
}

// The lower content

void EventResultSingleViewPopup::buildLowerContent()
{
    // Reached either straight from buildUpperContent or from the end of the count-up. The exchange
    // sets the flag and tests it in one go, so the sections are added once.
    if (std::exchange(lowerContentBuilt_, true))
        return;
    addPrizes();
    // addPrizes has to run first because it is what sets missedPrize_. A negative value means
    // there is no offer.
    if (missedPrize_ >= 0)
        addBuyMissedPrize();
    addStyleScore();
    looksController_ = engine::make<EventResultsLooksController>(
        contentScrollView_, EventResultsLooksController::kFriend, userOutfitObj_.eventId, true);
}

bool EventResultSingleViewPopup::didWinPrize() const
{
    // The namespace is spelled out because this method hides the free function of the same name.
    return data() && velloquin::didWinPrize(*data());
}

int EventResultSingleViewPopup::getNumberOfPrizesWon() const
{
    return didWinPrize() ? countPrizesWon(data()->eventId, userOutfitObj_.lookRating) : 0;
}

// Gathers the prizes the look has reached, plus at most one missed garment to offer for sale. Rows
// are collected before anything is added to the column, so with none the heading and divider are
// left out too.
void EventResultSingleViewPopup::addPrizes()
{
    const auto event = copyModel<EventDataObject>(data()->eventId);
    if (!event || !readModel<GameDataObject>())
        return;
    struct Row {
        float threshold;
        std::int32_t garmentId;
        std::int32_t diamonds;
    };
    std::vector<Row> rows;
    const float rating = userOutfitObj_.lookRating;
    for (const auto& [threshold, kinds] : event->scorePrizes) {
        for (const auto& [kind, values] : kinds) {
            for (const std::string& value : values) {
                const auto amount = StringUtil::convert<std::int32_t>(value);
                // The amount is a garment id for one kind and a number of diamonds for the other.
                // Any other kind gives a row with both at zero, which addGarmentReward passes
                // over.
                const std::int32_t garmentId = kind == "garment" ? amount : 0;
                const std::int32_t diamonds = kind == "diamonds" ? amount : 0;
                // With a rating of 3.8, a prize at 3.0 is won, a garment at 4.0 may be offered,
                // and a prize at 5.0 is left out. With 4.2 the garment at 4.0 is simply won.
                // showBuyMissedPrize stands last in the second condition because it stores the
                // offer's cost, which should happen only for a garment that passed the other
                // tests. Once missedPrize_ is set, no further garment is considered.
                if (threshold <= rating && StringUtil::isPresent(value)) {
                    rows.push_back({threshold, garmentId, diamonds});
                } else if (missedPrize_ < 0 && threshold > rating && threshold == kTopPrizeRating &&
                           StringUtil::isPresent(value) && kind == "garment" && showBuyMissedPrize()) {
                    missedPrize_ = garmentId;
                    rows.push_back({kTopPrizeRating, garmentId, diamonds});
                }
            }
        }
    }
    if (rows.empty())
        return;
    addSpacer();
    addDivider();
    addSpacer();
    addHeading(localized("new_event_results_header_prizes"), "");
    addSpacer();
    for (const Row& row : rows)
        addGarmentReward(row.threshold, row.garmentId, row.diamonds);
}

// Picks the kind of row from whichever amount is set, with diamonds going first. It returns false
// and adds nothing when both are zero.
bool EventResultSingleViewPopup::addGarmentReward(float threshold, std::int32_t garmentId, std::int32_t diamonds)
{
    if (garmentId == 0 && diamonds == 0)
        return false;
    if (diamonds > 0)
        addDiamondModule(threshold, diamonds);
    else if (garmentId > 0)
        addGarmentModule(threshold, garmentId);
    return true;
}

void EventResultSingleViewPopup::addGarmentModule(float threshold, std::int32_t garmentId)
{
    auto* row = PlacableLayout::createAndParseLayout("event_results_prize_item_1");
    // If the garment's data is not available its texts are skipped, but the row still gets its
    // threshold and icon.
    if (const auto garments = readGarments(garmentId)) {
        row->setText(
            "txt_season",
            StringUtil::format("%s %d", std::string(garments->getCollection(garmentId)), garments->getYear(garmentId)),
            Fit::Shrink);
        row->setText("txt_title", readField(garments->getBrandId(garmentId), &BrandDataObject::name), Fit::Shrink);
        row->setText("txt_subtitle", std::string(garments->getName(garmentId)), Fit::Shrink);
        row->setText("txt_price", Price{garments->getPrice(garmentId), listPrice(garmentId).currency}.tagText(),
                     Fit::Shrink);
    }
    row->setText("txt_prize",
                 StringUtil::format("%s %s %s", glyph("star_full"), StringUtil::format("%.3f", threshold),
                                    localized("new_event_results_star_prize_txt")),
                 Fit::Shrink);
    if (Node* frame = row->findOptional("img")) {
        const auto icon = engine::make<GarmentIcon>(garmentId);
        icon->setBox(frame->getContentSize());
        icon->setPosition(frame->getContentSize().center());
        frame->addChild(icon);
    }
    addPrizeRow(row);
}

void EventResultSingleViewPopup::addDiamondModule(float threshold, std::int32_t amount)
{
    auto* row = PlacableLayout::createAndParseLayout("event_results_prize_item_2");
    row->setText("txt_title", StringUtil::FormatWithCommas(amount) + " Diamonds", Fit::Shrink);
    row->setText("txt_prize",
                 StringUtil::format("%s %s %s", glyph("star_full"), StringUtil::format("%.3f", threshold),
                                    localized("new_event_results_star_prize_txt")),
                 Fit::Shrink);
    if (Node* frame = row->findOptional("img")) {
        // The picture changes with the threshold, not with the amount: a prize at 5 uses
        // "img_diamonds" and one at 4.5 uses "img_diamond".
        auto* picture =
            PlacableLayout::createAndParseLayout(threshold >= kBigDiamondRating ? "img_diamonds" : "img_diamond");
        // Subtracting the picture's own centre gives the place for its corner: a picture 60 wide
        // in a frame 100 wide starts at 20.
        picture->setPosition(frame->getContentSize().center() - picture->getContentSize().center());
        frame->addChild(picture);
    }
    addPrizeRow(row);
}

/// A prize row is half the column wide, as in the results screen's list: here they go two to a line.
void EventResultSingleViewPopup::addPrizeRow(PlacableLayout* row)
{
    contentScrollView_->addData(row);
}

// Despite its name this adds nothing to the page. It asks whether an offer can be made and, if so,
// keeps its cost for offerText and the purchase. An event missing from the cache is passed on as
// null.
bool EventResultSingleViewPopup::showBuyMissedPrize()
{
    const auto event = copyModel<EventDataObject>(data()->eventId);
    const auto missed = makeMissedPrizeOffer(*data(), event ? &*event : nullptr);
    if (!missed)
        return false;
    diamondCost_ = missed->cost;
    canAfford_ = missed->canAfford;
    return true;
}

// Used both for the offer's row and for its confirmation, so the two state the same price. It
// relies on missedPrize_ and diamondCost_, and so makes sense only once addPrizes has found an
// offer.
std::string EventResultSingleViewPopup::offerText() const
{
    return StringUtil::format("Buy the %s for %s %s",
                              garmentValue(static_cast<std::int32_t>(missedPrize_), &GarmentDataManager::getName),
                              glyph("diamond"), std::to_string(diamondCost_));
}

void EventResultSingleViewPopup::addBuyMissedPrize()
{
    addSpacer();
    auto* offer = PlacableLayout::createAndParseLayout("event_results_prize_offer");
    // Kept so that buyCallback can change the button after the purchase.
    missedPrizeLayout_ = offer;
    offer->onSwallowedTap("btn", {this, &EventResultSingleViewPopup::activateBuyMissedPrize});
    if (Node* button = offer->findOptional("btn"))
        button->setTag(static_cast<int>(missedPrize_));
    offer->setLocalizedText("btn", "buy", Fit::Shrink, TextFlags::UpperCase);
    offer->setText("txt_title", StringUtil::getUpperString(localized("event_results_new_limited_time")), Fit::Shrink);
    offer->setText("txt_subtitle", offerText(), Fit::Shrink);
    contentScrollView_->addRow(offer);
}

void EventResultSingleViewPopup::addStyleScore()
{
    addSpacer();
    addDivider();
    addSpacer();
    addHeading(localized("new_event_results_style_score"), "");
    addSpacer();
    auto* style = PlacableLayout::createAndParseLayout("event_results_style");
    const float rating = userOutfitObj_.lookRating;
    // The closet bonus is not part of the look's rating and is added on top here: 4.500 and 0.25
    // give a total of 4.750. The scores before and after come ready-made with the look and are not
    // worked out from this sum.
    const float closet = userOutfitObj_.bonusClosetRating;
    style->setLocalizedText("look.txt_label", "new_event_results_look_bonus", Fit::Shrink);
    style->setLocalizedText("look.txt_label_sub", "new_event_results_look_rating", Fit::Shrink);
    style->setText("look.num.txt_numer", StringUtil::format("%.3f", rating), Fit::Shrink);
    style->setLocalizedText("level.txt_label", "new_event_results_level_bonus", Fit::Shrink);
    const std::int32_t level = readField(HudTopLayout::getCachedUserID(), &UserDataObject::closetLevel);
    style->setText("level.txt_label_sub", localized("new_event_results_your_level", std::to_string(level)),
                   Fit::Shrink);
    style->setText("level.num.txt_numer", StringUtil::format("%.2f", closet), Fit::Shrink);
    style->setLocalizedText("total.txt_label", "new_event_results_total_bonus", Fit::Shrink);
    style->setText("total.txt_label_sub", "");
    style->setText("total.num.txt_numer", StringUtil::format("%.3f", rating + closet), Fit::Shrink);
    style->setLocalizedText("txt_title", "new_event_results_new_score", Fit::Shrink);
    style->setText("txt_subtitle",
                   localized("new_event_results_score_previous", glyph("star_full"),
                             StringUtil::format("%.3f", userOutfitObj_.lookScoreBeforeStars)),
                   Fit::Shrink);
    style->setText(
        "txt_score",
        StringUtil::format("%s %s", glyph("star_full"), StringUtil::format("%.3f", userOutfitObj_.lookScoreAfterStars)),
        Fit::Shrink);
    contentScrollView_->addRow(style);
}

void EventResultSingleViewPopup::addHeading(const std::string& heading, const std::string& subtitle)
{
    auto* row = PlacableLayout::createAndParseLayout("event_results_heading");
    row->setText("txt_title", heading, Fit::Shrink);
    row->setText("txt_subtitle", subtitle, Fit::Shrink);
    row->setChildVisible("txt_subtitle", !subtitle.empty());
    row->setVisibleAndEnabled("btn", false);
    contentScrollView_->addRow(row);
}

void EventResultSingleViewPopup::addSpacer()
{
    // The gap follows the layout's scale: at a scale of 2 it is 60 on a phone and 120 on a tablet.
    const float height = Placer::getMinScale() * (DeviceInfo::isDevicePhone() ? kPhoneSpacer : kTabletSpacer);
    auto* spacer = PlacableLayout::createBaseSpacer(contentScrollView_->getContentSize().width, height);
    spacer->setVisible(false);
    contentScrollView_->addRow(spacer);
}

// The footer

void EventResultSingleViewPopup::setupButtons()
{
    setText("footer.txt", "");
    setText("footer.info", "");
    // Decides which button set the footer shows. With the player's model in the cache it is the
    // pair of chat and share; without it there is just one share button, since sharing to chat
    // needs the player's data.
    const bool hasUser = static_cast<bool>(readModel<UserDataObject>(HudTopLayout::getCachedUserID()));
    setVisibleAndEnabled("footer.btn_set_1", !hasUser);
    setVisibleAndEnabled("footer.btn_set_2", hasUser);
    setVisibleAndEnabled("footer.btn_set_3", false);
    const char* share = hasUser ? "footer.btn_set_2.btn_2" : "footer.btn_set_1.btn";
    if (hasPlacedElement(share)) {
        setLocalizedText(share, "share", Fit::Shrink, TextFlags::UpperCase);
        onSwallowedTap(share, &EventResultSingleViewPopup::activateBtnShareAndroid);
        if (auto* button = findOptional<PlacableButton>(share))
            button->setDisabledSpinningWheel();
    }
    // The chat button belongs to the second set, which is hidden without a user, so it needs no
    // setup.
    if (!hasUser)
        return;
    const auto game = readModel<GameDataObject>();
    // Both switches in the game data must be on, otherwise the chat button is hidden and share
    // stands alone.
    if (game && game->socialChatConnectEnabled && game->socialFeaturesEnabled) {
        setLocalizedText("footer.btn_set_2.btn_1", "share_chat", Fit::Shrink, TextFlags::UpperCase);
        onSwallowedTap("footer.btn_set_2.btn_1", &EventResultSingleViewPopup::activateBtnShareChat);
    } else {
        setVisibleAndEnabled("footer.btn_set_2.btn_1", false);
    }
}

void EventResultSingleViewPopup::activateBtnShareAndroid(Node*)
{
    // One share at a time: further taps do nothing until shareCallback clears the flag.
    if (androidShareBtn_ || !data())
        return;
    androidShareBtn_ = true;
    // The popup tells its card when it goes; the card's end comes through the popup's life all the same.
    shareCard_ =
        EventShareLayout::create(userOutfitObj_.id, data()->eventId,
                                 whileAlive(*this, FastDelegate0(this, &EventResultSingleViewPopup::shareCallback)));
}

// Ends a share by letting go of the card, so that the destructor has nothing left to tell, and by
// accepting taps on the button again.
void EventResultSingleViewPopup::shareCallback()
{
    shareCard_ = nullptr;
    enableShareButton_ = true;
    androidShareBtn_ = false;
}

void EventResultSingleViewPopup::activateBtnShareChat(Node*)
{
    const std::int32_t playerId = HudTopLayout::getCachedUserID();
    const auto player = copyModel<UserDataObject>(playerId);
    const auto profile = copyModel<UserProfileDataObject>(playerId);
    // The tap does nothing unless the player belongs to a clan, the look has a small share
    // picture, and both the user and the profile are in the cache. The last two are copies, so
    // they stay valid while the message is filled in.
    if (!player || !profile || userOutfitObj_.miniShareAvatarUrl.empty() || player->clanId <= 0)
        return;
    const auto share = engine::make<LookMessageSceneData>();
    // A reference into the scene data, so the fields set below travel with the popup that is
    // pushed at the end.
    ChatMessage& message = share->message;
    message.msgType = ChatMessage::Type::LookShare;
    message.isEventResultShare = true;
    message.senderUserId = playerId;
    message.senderUsername = player->userName;
    message.senderClosetLevel = player->closetLevel;
    message.lookShareAvatarURL = userOutfitObj_.miniShareAvatarUrl;
    message.lookEventName = userOutfitObj_.label;
    message.lookUsername = profile->userName;
    message.lookUserPhoto = profile->userPhoto;
    message.lookUserPhotoVersion = profile->userPhotoVersion;
    message.closetLevel = profile->closetLevel;
    message.lookClan = profile->clanProfileName;
    message.lookRating = userOutfitObj_.lookRating;
    message.lookUserID = playerId;
    message.lookID = userOutfitObj_.id;
    sceneStack().pushPopup("LookMessagePopup", "chat_look_edit", share);
}

void EventResultSingleViewPopup::activateShowModalLook(Node*)
{
    const auto look = engine::make<ModalProfileSceneData>();
    look->outfitId = userOutfitObj_.id;
    const std::int32_t ownerId = StringUtil::convert<std::int32_t>(userOutfitObj_.userId);
    // The look's id alone is enough to open the popup. The owner's name, photo and figures, along
    // with the event id, are added only when the owner's profile is cached.
    if (const auto owner = copyModel<UserProfileDataObject>(ownerId)) {
        look->eventId = userOutfitObj_.eventId;
        look->userId = ownerId;
        look->styleStars = owner->userStyleStars;
        look->userName = owner->userName;
        look->closetValue = owner->userClosetValue;
        look->userPhoto = owner->userPhoto;
    }
    sceneStack().pushPopup("ModalLookPopupScene", "modal_look", look, {.hidePrevious = true});
}

void EventResultSingleViewPopup::activateShowUserProfile(Node* sender)
{
    // A missing sender gives id 0. The page opens only for a profile that is in the cache.
    const std::int32_t userId = sender ? sender->getTag() : 0;
    if (!readModel<UserProfileDataObject>(userId))
        return;
    const auto profile = engine::make<ModalProfileSceneData>();
    profile->userId = userId;
    sceneStack().setCurrentPopupExitTransitionFunc(&PushedSceneBase::transitionSlideContainerLeft);
    sceneStack().pushPopup(getModalProfilePopupName(), getModalProfilePopupLayoutName(), profile,
                           {.hidePrevious = true});
}

// The offer

void EventResultSingleViewPopup::activateBuyMissedPrize(Node*)
{
    showConfirmation({.title = localized("event_results_new_limited_time"),
                      .body = offerText(),
                      .yesLabel = localized("yes"),
                      .noLabel = localized("no"),
                      .yesHandler = {this, &EventResultSingleViewPopup::activateBuyMissedPrizeYesHandler},
                      .noHandler = {this, &EventResultSingleViewPopup::activateBuyMissedPrizeNoHandler}},
                     {.hidePrevious = true});
    // Remembers that the confirmation on top is this page's own, which buyCallback checks before
    // it closes anything.
    confirmationOpen_ = true;
}

void EventResultSingleViewPopup::activateBuyMissedPrizeNoHandler(Node*)
{
    // Cleared along with the popup, so that a reply arriving later does not pop whatever is on top
    // by then.
    confirmationOpen_ = false;
    sceneStack().popPopup();
}

void EventResultSingleViewPopup::activateBuyMissedPrizeYesHandler(Node*)
{
    // The tap is logged before the balance is checked, so it is recorded even when the player
    // cannot pay.
    Pixlog::logAction("Event", {{"action_item", "one_time_popup"},
                                {"action_taken", "bought_clicked"},
                                {"garment_id", std::to_string(missedPrize_)},
                                {"user_id", HudTopLayout::getCachedUserIDAsString()}});
    // The balance is read afresh, as it may have changed since the offer was made. When it falls
    // short, the currency purchase opens above the confirmation, which is not popped, and nothing
    // is sent to the server.
    if (readField(HudTopLayout::getCachedUserID(), &UserDataObject::diamonds) < diamondCost_) {
        pushCurrencyPurchase({.hidePrevious = true});
        return;
    }
    // The id is stored apart from the offer because runBuyMissedPrizeAction reads it again each
    // time the purchase is resent.
    missedPrizeId_ = missedPrize_;
    runBuyMissedPrizeAction();
}

void EventResultSingleViewPopup::runBuyMissedPrizeAction()
{
    // Departure: a server notice on another call drops the purchase as the return from the background does, and no
    // return follows: the offer's confirmation, and every purchase of the game behind the purchase flag, would wait for
    // good. It is sent again there, as the return sends it; the server grants the offer once however often it comes.
    // The return's own drop is left to the foreground step.
    droppedPurchase_.listenForNotice(this, "BuyGarment", [this] {
        if (buyingMissedPrize_)
            runBuyMissedPrizeAction();
    });
    callServer(this, "BuyGarment",
               {{"garment_id", StringUtil::format("%ld", missedPrizeId_)},
                {"event_one_time", "true"},
                {"premium", "true"},
                {"OT", "42"},
                {"source", sceneStack().getSourceString()},
                {"eventid", StringUtil::format("%ld", data()->eventId)}},
               &EventResultSingleViewPopup::buyCallback);
    // The first flag is shared with other purchases in the game, while the second belongs to this
    // page. The second tells the notice handler and the foreground step that a purchase of this
    // page is still waiting for its reply.
    BuyGarment::bBuying = true;
    buyingMissedPrize_ = true;
}

void EventResultSingleViewPopup::buyCallback(const GameJSONValue&, bool success, bool)
{
    // A reply has come, so there is no dropped call left to listen for. Both flags fall on failure
    // as well as on success, which lets the player try again.
    droppedPurchase_.stop();
    BuyGarment::bBuying = false;
    buyingMissedPrize_ = false;
    if (success && missedPrizeLayout_) {
        // Once the garment is bought the button turns into a plain label. Removing its tap
        // handlers keeps the offer from being opened again.
        missedPrizeLayout_->removeTapHandlers("btn");
        missedPrizeLayout_->setLocalizedText("btn", "event_results_new_item_bought", Fit::Shrink);
    }
    // Only the offer's own confirmation is closed: a second reply, or one after the player closed it, must not close
    // this page.
    if (std::exchange(confirmationOpen_, false) && sceneStack().isCurrentPopup("ConfirmationPopup"))
        sceneStack().popPopup();
}

void EventResultSingleViewPopup::onApplicationWillEnterForeground()
{
    // The controller exists only after the lower content has been built, so it may still be null
    // during the count-up.
    if (looksController_)
        looksController_->onApplicationWillEnterForeground();
    // Sends the same purchase again if its reply was still due when the game went to the
    // background.
    if (buyingMissedPrize_)
        runBuyMissedPrizeAction();
}

void EventResultSingleViewPopup::onBackKey(engine::Event* event)
{
    if (handlingKey_)
        return;
    // Guards against a second key event arriving while the first is still being handled. The page
    // closes only if handleBackKey returns true.
    handlingKey_ = true;
    if (handleBackKey(BackKeyKind::Popup, event, this))
        onBackBtnPressed(nullptr);
    handlingKey_ = false;
}

} // namespace velloquin
