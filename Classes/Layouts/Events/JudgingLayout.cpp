// The classic voting board: building it, its batches, showing a pair, voting and the results of a vote.
#include "Layouts/Events/JudgingLayout.h"

#include "Avatar/Avatar.h"
#include "Avatar/AvatarPlacable.h"
#include "Avatar/AvatarPlacableLayout.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Data/Json/GameJSONValue.h"
#include "Data/Models/Events/EventDataObject.h"
#include "Data/Models/Game/Feature.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/Profiles/UserOutfitDataObject.h"
#include "Data/Models/Profiles/UserProfileDataObject.h"
#include "Engine/Actions/Actions.h"
#include "Engine/Base/Clock.h"
#include "Layouts/Events/VotingSteps.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/Framework/SwitchSceneManager.h"
#include "Layouts/Hud/NotificationLayout.h"
#include "Layouts/Hud/NotificationManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/PopupScenes/Framework/ConfirmationPopup.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/PushedScenes/Events/EventsScene.h"
#include "Layouts/PushedScenes/Events/JudgeLevelOne.h"
#include "Network/NetworkManager.h"
#include "Network/ServerCall.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"
#include "Platform/UpdateHelper.h"
#include "Tutorials/GuidedFlowManager.h"
#include "UI/Layout/Placer.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/UIHost.h"
#include "UI/Widgets/PlacableButton.h"
#include "UI/Widgets/PlacableContainer.h"
#include "UI/Widgets/PlacableLabel.h"
#include "UI/Widgets/ProgressBar.h"
#include "UI/Widgets/RatingLayout.h"
#include "UI/Widgets/SpinningWheelLayout.h"
#include "Utilities/StringUtil.h"

#include <algorithm>

namespace velloquin {

using engine::Node;
namespace act = engine::actions;

namespace {

constexpr int kHeaderZOrder = 1000;
constexpr int kWheelZOrder = 2;
constexpr int kMeterZOrder = 3;
constexpr int kOptionsZOrder = 4;
constexpr int kCompareZOrder = 100;
constexpr int kAvatarHostZOrder = -1;
constexpr float kWheelScale = 0.45f;
constexpr int kGarmentPriority = 21;

// The results of a vote.
constexpr float kStarsSeconds = 0.3f;
constexpr float kRevealDelaySeconds = 0.1f;
constexpr float kDressedRevealSeconds = 1;
constexpr float kRatingDrop = 20;
/// Stage units of scenery between a look's foot and the top of its options row.
constexpr float kOptionsClearance = 24;

} // namespace

JudgingLayout::JudgingLayout() : VotingBoard("judge", "JudgingLayout::exitToEvents") {}

JudgingLayout::~JudgingLayout()
{
    // The garment requests name this board as their receiver, so they are withdrawn before it
    // goes; otherwise a late download would report to a destroyed object.
    GarmentDownloadManager::getInstance()->cancelDownloads(this);
}

bool JudgingLayout::isOnVotingScene() const
{
    // The next scene counts as well, so the answer already holds while the voting scene is waiting
    // to become the current one.
    return dynamic_cast<JudgeLevelOne*>(sceneStack().currentScene.get()) ||
           dynamic_cast<JudgeLevelOne*>(sceneStack().nextScene.get());
}

// Building

void JudgingLayout::parseLayout()
{
    PlacableLayout::parseLayout();
    // Without a placer there are no elements to set up, and everything below relies on finding
    // them.
    if (!getPlacer())
        return;

    Node* header = find("header");
    if (header)
        header->setLocalZOrder(kHeaderZOrder);
    if (Node* footer = host_ ? host_->findOptional("footer") : nullptr) {
        footer->setVisible(false);
        PlacableContainer::disableTouchofChildren(footer, false);
    }

    const float headerHeight = header ? header->getContentSize().height : 0;
    // The looks fill what the top bar and the header leave, plus one unit: a window 1000 high with
    // a bar of 80 and a header of 120 gives looks 801 high.
    placeLooks(Placer::winHeight - UIHost::current().topBarHeight() - headerHeight + 1);
    for (int side : {kLeft, kRight})
        setUpOptions(side);
    setUpCompare();

    if (Node* meter = findOptional("header.meter"))
        meter->setPositionY(meter->getPositionY() + 1);
    float starScale = 0;
    for (int side : {kLeft, kRight}) {
        Node* placeholder = find(sidePath(side, "results.panel.rating"));
        if (!placeholder)
            continue;
        auto* stars = createLayout<RatingLayout>();
        stars->showDarkerStars();
        stars->setAnchorPoint({0, 0});
        // Measured on the left and reused on the right, so that both sides' stars have the same
        // size. A placeholder 40 high with stars 80 high gives a scale of 0.5. The height test
        // avoids dividing by zero.
        if (side == kLeft && stars->getContentSize().height > 0)
            starScale = placeholder->getContentSize().height / stars->getContentSize().height;
        stars->setScale(starScale);
        stars->setPositionY(stars->getPositionY() - kRatingDrop * Placer::scaleFacY);
        placeholder->addChild(stars);
        ratingStars_[side] = stars;
    }

    meetLooksAtTheMiddle();

    if (isOnVotingScene())
        setUpVotingSceneButtons();
    // The exchange clears the flag as it reads it, so one interruption brings the popup up once,
    // however often the layout is parsed afterwards.
    if (std::exchange(nufDoneAfterInterrupt, false))
        forceNufPopup();
    if (!voteOptionsEnabled_) {
        setChildVisible("avatar_left.options", false);
        setChildVisible("avatar_right.options", false);
    }
    // Has to follow the hiding of the options above: a hidden row is skipped there and sets no
    // floor for its look.
    keepLooksAboveTheirOptions();
}

void JudgingLayout::placeLooks(float lookHeight)
{
    for (int side : {kLeft, kRight}) {
        Node* container = find(side == kLeft ? "avatar_left" : "avatar_right");
        if (!container)
            continue;
        const float width = container->getContentSize().width + (side == kLeft ? 1 : 0);
        container->setContentSize({width, lookHeight});

        auto host = engine::make<AvatarPlacableLayout>();
        container->addChild(host, kAvatarHostZOrder);
        host->parseLayout();
        if (AvatarPlacable* holder = host->getHolder()) {
            // This figure is hidden at once and is not one of the looks to vote on. dressLooks
            // later recycles it, dresses it and shows it, while showRenderedLooks removes it in
            // favour of a picture.
            holder->createAvatarWithString("random");
            if (Avatar* avatar = host->getAvatar())
                avatar->setVisible(false);
        }
        hosts_[side] = host;

        if (auto* vote = find<PlacableSprite>(sidePath(side, "btn_vote"))) {
            vote->setContentSize({vote->getContentSize().width + 1, lookHeight});
            vote->setIsTouchEnabled(false);
            onSwallowedTap(sidePath(side, "btn_vote"), &JudgingLayout::activateVoteBtn);
        }
        // The results stay hidden until animateResultsIn shows them after a vote; resetScene hides
        // them again.
        setChildVisible(sidePath(side, "results"), false);

        auto* wheel = SpinningWheelLayout::create(container->getContentSize(), kWheelScale);
        if (wheel) {
            // The wheel is a child of the board and not of the look's container, so the
            // container's centre goes through world space into the board's own coordinates. Using
            // the container's local centre directly would put both wheels in the same place.
            const engine::Vec2 centre = container->convertToWorldSpace(
                {container->getContentSize().width / 2, container->getContentSize().height / 2});
            wheel->setPosition(convertToNodeSpace(centre));
            addChild(wheel, kWheelZOrder);
        }
        wheels_[side] = wheel;
    }
}

/// A tablet's look is short for its width: the figure, centred in it at its full height, would stand behind the row of
/// options laid over the foot of the look.
void JudgingLayout::keepLooksAboveTheirOptions()
{
    for (int side : {kLeft, kRight}) {
        const Node* options = findOptional(sidePath(side, "options"));
        if (!hosts_[side] || !options || !options->isVisible())
            continue;
        // The floor is the top edge of the options row plus the scaled clearance: a row ending at
        // 100 with a minimum scale of 0.5 gives 100 + 24 * 0.5 = 112.
        hosts_[side]->setClearFloor(options->getBoundingBox().maxY() + kOptionsClearance * Placer::getMinScale());
    }
}

void JudgingLayout::setUpOptions(int side)
{
    if (Node* options = findOptional(sidePath(side, "options")))
        options->setLocalZOrder(kOptionsZOrder);

    onSwallowedTap(sidePath(side, "options.like.btn"), &JudgingLayout::activateLikeBtn);
    setLocalizedText(sidePath(side, "options.like.txt_label"), "like", Fit::Shrink);
    setGlyph(sidePath(side, "options.like.txt_icn"), "heart");

    const std::string resultsLike = sidePath(side, "results.panel.btn_like");
    onSwallowedTap(resultsLike, &JudgingLayout::activateLikeBtn);
    setLocalizedText(resultsLike, "like", Fit::Shrink);
    if (auto* button = findOptional<PlacableButton>(resultsLike)) {
        // Starts disabled, as its panel is hidden. The onShow step of the results animation
        // enables it and animateResultsOut disables it again.
        button->setEnabled(false, false, true);
        // Centred on itself, so that it stays where the layout put it.
        const engine::Size size = button->getContentSize();
        const engine::Vec2 anchor = button->getAnchorPoint();
        button->setAnchorPoint({0.5f, 0.5f});
        // Moving the anchor alone would shift the button, so the position moves by the same share
        // of its size. A button 100 wide and anchored at 0 goes 50 to the right.
        button->setPosition(button->getPosition() +
                            engine::Vec2{size.width * (0.5f - anchor.x), size.height * (0.5f - anchor.y)});
    }

    onSwallowedTap(sidePath(side, "options.info.btn"), &JudgingLayout::activateInfo);
    setLocalizedText(sidePath(side, "options.info.txt_label"), "info", Fit::Shrink);
    setGlyph(sidePath(side, "options.info.txt_icn"), "info");

    if (isFeatureOn(Feature::ReportOutfit)) {
        onSwallowedTap(sidePath(side, "options.report.btn"), &JudgingLayout::activateReport);
        setLocalizedText(sidePath(side, "options.report.txt_label"), "theme", Fit::Shrink);
        setGlyph(sidePath(side, "options.report.txt_icn"), "eye");
    } else {
        setVisibleAndEnabled(sidePath(side, "options.report.btn"), false);
        setChildVisible(sidePath(side, "options.report"), false);
    }
}

void JudgingLayout::setUpCompare()
{
    Node* compare = findOptional("compare");
    if (!compare)
        return;
    compare->setLocalZOrder(kCompareZOrder);
    if (DeviceInfo::isDevicePhone5() || DeviceInfo::isDevicePhone6() || DeviceInfo::isDevicePhone6Plus())
        compare->setPositionY(Placer::winHeight / 2 - UIHost::current().topBarHeight());

    // Every button bound here shares one handler; voteButtonOf later tells from the tapped node
    // which vote was meant. Touches are switched off after binding, and setVotingEnabled turns
    // them on once a pair can be voted on.
    const auto bindVote = [this](const std::string& path, const char* glyph) {
        setGlyph(path, glyph);
        if (auto* button = onSwallowedTap(path, &JudgingLayout::activateVoteBtn))
            button->setIsTouchEnabled(false);
    };
    if (isFeatureOn(Feature::DoubleVoting)) {
        bindVote("compare.up.btn_up", "thumbs_up");
        bindVote("compare.down.btn_up", "thumbs_down");
    } else {
        setChildVisible("compare.up", false);
        setChildVisible("compare.down", false);
    }
    // Bound whether or not double voting is on, so a vote for neither look remains possible when
    // the two thumbs are hidden.
    bindVote("compare.btn_equal", "equals");
}

void JudgingLayout::setUpVotingSceneButtons()
{
    setText("txt_title", "");
    if (skipEnabled_) {
        setUpSkipButton();
    } else {
        setVisibleAndEnabled("btn_skip", false);
    }
    setText("header.btn_info", "");
    onSwallowedTap("header.btn_info", &JudgingLayout::showJudgeInfo);
    if (Node* icon = findOptional("header.btn_info.txt_icn"))
        icon->setVisible(false);
}

// Entering and leaving

void JudgingLayout::onEnter()
{
    EventsScene::returnToEventId = -1;
    PlacableLayout::onEnter();
    // Covers a board that was added to the scene without being parsed; the lookups below need the
    // elements to exist.
    if (getChildrenCount() == 0)
        parseLayout();
    startTime_ = engine::Clock::wallSeconds();
    Pixlog::logAction("Event", {{"action_item", "start_voting"}});
    if (Node* meter = findOptional("header.meter")) {
        meter->setLocalZOrder(kMeterZOrder);
        if (auto* bar = findOptional<ProgressBar>("header.meter.bar"))
            bar->progressWidth = getChildSize("header.meter.bg").width;
    }
    askForBatch(false);
    // Keeps the buttons dead while the batch is on its way. showVoteButtons enables them when the
    // first pair is ready.
    setVotingEnabled(false);
    // Chooses how a pair is shown from here on: as downloaded pictures, or as figures dressed on
    // the device from their garments.
    renderedLooks_ = readField(&GameDataObject::isrenderedAvatarAvailable, false);
    GuidedFlowManager::fireEvent("SCENE_LOADED", std::string("JudgeLevelOne"));
}

void JudgingLayout::onApplicationDidEnterBackground()
{
    // A zero start time means that no stretch of voting is being measured. It is set to zero after
    // logging, so going to the background twice without entering the board again logs a single
    // stop.
    if (startTime_ > 0) {
        Pixlog::logAction("Event", {{"action_item", "stop_voting"},
                                    {"amount", std::to_string(engine::Clock::wallSeconds() - startTime_)}});
    }
    startTime_ = 0;
}

void JudgingLayout::askForBatch(bool resetPairs)
{
    ActionParams params;
    // Sent only when a reset is wanted, whereas resetScene names the parameter in both cases.
    if (resetPairs)
        params["ResetPairs"] = "true";
    callServer(this, "PrepForJudging", params, &JudgingLayout::getPrepForJudgeData);
}

// A batch

void JudgingLayout::getPrepForJudgeData(const GameJSONValue& data, bool success, bool)
{
    // A failed call is reported and still counts as the first reply below. A batch that takeBatch
    // turns down returns early, so the guided flow's event stays due for a later reply.
    if (!success)
        tellBatchFailure(data);
    else if (!takeBatch(data, renderedLooks_))
        return;
    if (std::exchange(firstReply_, false))
        GuidedFlowManager::fireEvent("CONTROLLER_LOADED", std::string("VOTE_CONTROLLER"));
}

// Every frame

void JudgingLayout::onEveryFrame()
{
    // Server and download callbacks raise flags, and the pair is shown from here. Each flag is
    // cleared as it is read, so that it acts once. A batch without an event ends this frame's
    // work, leaving the other two checks to the next frame.
    if (std::exchange(newBatch_, false)) {
        if (!newBatchHasEvent())
            return;
        showEventOfBatch();
        infoReady_ = true;
        showJudgeInfo(this);
        showOutfitPair();
    }
    // Second pass for a pair that had to wait for garments: showOutfitPair collects them again,
    // now finds them in the registry and goes on to place the looks.
    if (!renderedLooks_ && wardrobe_.complete) {
        wardrobe_.complete = false;
        showOutfitPair();
    }
    if (takeNextPairDue())
        showOutfitPair();
}

// A pair

void JudgingLayout::showEventOfBatch()
{
    VotingBoard::showEventOfBatch(isOnVotingScene() ? "txt_title" : "");
}

void JudgingLayout::showOutfitPair()
{
    if (!round_.isCaughtUp())
        return;
    // Once voting is finished, no further pair is shown. The board asks for another batch without
    // resetting the pairs, and the guided flow hears that voting is done.
    if (pair_.votingFinished) {
        resetScene(nullptr, false);
        GuidedFlowManager::fireEvent("VOTING_DONE", std::string("*"));
        return;
    }
    if (round_.queue.empty())
        return;
    if (!takeNextPair())
        return;
    // Emptied on each pass, because collectGarments appends. Without it, the pass after the
    // downloads would add the garments found in the first pass a second time, and the download
    // counters would start from old values.
    wardrobe_ = {};
    // Comes before the garment check, which may leave early, so that the previous pair's pictures
    // do not stay up while garments are loading.
    for (const auto& host : hosts_) {
        if (host)
            clearLookPicture(host->getForeground(), true);
    }
    // Pictures need no garments, so collecting is skipped for them. For dressed looks, false means
    // that downloads are under way and that onEveryFrame will come back here when they are
    // complete.
    if (!renderedLooks_ && !collectGarments())
        return;
    addAvatars();
    showOwnerPictures();
}

bool JudgingLayout::collectGarments()
{
    std::vector<int> missing;
    for (int side : {kLeft, kRight}) {
        for (const std::int32_t id : readField(lookOf(side), &UserOutfitDataObject::garments)) {
            if (Garment* garment = GarmentManager::singleton()->getGarmentForID(id)) {
                wardrobe_.garments[side].emplace_back(garment);
                // Versions are pushed together with garments, so that entry n of one list belongs
                // to entry n of the other; both go to addGarmentsToSlot side by side.
                wardrobe_.versions[side].push_back(GarmentManager::getCatalogueVersion(id));
            } else if (readGarments(id)) {
                missing.push_back(id);
            }
            // Departure: a garment that the catalogue does not know could never be fetched, and the pair would wait for
            // it for ever: it is left out.
        }
    }
    // One request goes out per garment, even if both looks or several slots use it, since the
    // callback counts one arrival per request. Ids 9, 7, 12, 9 become 7, 9, 12, and the board
    // waits for three. Sorting comes first because unique drops only neighbouring duplicates.
    std::ranges::sort(missing);
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    // Set before any request is made, so that even a callback arriving during the loop compares
    // against the full count.
    wardrobe_.missing = static_cast<int>(missing.size());
    if (missing.empty())
        return true;
    for (const int id : missing) {
        GarmentDownloadManager::getInstance()->createDownloadRequest(id, kGarmentPriority, this,
                                                                     {this, &JudgingLayout::downloadedMissingGarment});
    }
    return false;
}

void JudgingLayout::downloadedMissingGarment(int garmentId)
{
    // Departure: a download that failed reports too, with the garment not in the registry. The pair cannot be dressed
    // as its stylist made it, so the board offers to try again, as for a look picture that never came.
    if (!GarmentManager::singleton()->getGarmentForID(garmentId)) {
        // Several garments of one pair can fail, but only the first raises the failure; the rest
        // find the flag already set.
        if (!std::exchange(wardrobe_.failed, true))
            avatarLoadFailed(nullptr);
        return;
    }
    // With three missing garments, the third arrival completes the set. Only a flag is raised, and
    // onEveryFrame shows the pair.
    if (++wardrobe_.downloaded == wardrobe_.missing && !wardrobe_.failed)
        wardrobe_.complete = true;
}

void JudgingLayout::addAvatars()
{
    // Pictures are used only if both looks and the game model are cached as well; otherwise the
    // pair is dressed on the device.
    const bool rendered = renderedLooks_ && readModel<UserOutfitDataObject>(pair_.shown.left) &&
                          readModel<UserOutfitDataObject>(pair_.shown.right) && readModel<GameDataObject>();
    if (rendered)
        showRenderedLooks();
    else
        dressLooks();
    // The pair leaves the queue only when it is placed. Until then it must stay there, because the
    // pass that follows the garment downloads returns early on an empty queue.
    round_.queue.pop_front();
    pair_.avatarsPlaced = true;
    // Dressed looks have no picture whose loading could reveal the buttons, so a fixed delay does
    // it. For pictures, avatarBGLoaded starts the reveal.
    if (!rendered)
        runAction(act::sequence({act::delay(kDressedRevealSeconds), act::call([this] { showVoteButtons(); })}));
}

void JudgingLayout::showRenderedLooks()
{
    for (int side : {kLeft, kRight}) {
        AvatarPlacableLayout* host = hosts_[side];
        if (!host)
            continue;
        host->removeAndCleanupAvatar();
        DynamicButton* picture = host->getAvatarButton();
        if (!picture)
            continue;
        picture->clear();
        picture->isAvatarImage = true;
        picture->setDefaultImageDownloadFolder("voting", "default");
        picture->setURLAndVersion(readField(lookOf(side), &UserOutfitDataObject::avatarUrl), DynamicButton::kNoVersion);
        picture->retryDownloads = true;
        picture->downloadRetries = 0;
        // Both handlers are in place before startDownload, so a picture that is ready or fails at
        // once is still reported.
        picture->onImageFailed = {this, &JudgingLayout::avatarLoadFailed};
        picture->onImageReady = {this, &JudgingLayout::avatarBGLoaded};
        picture->startDownload();
    }
}

void JudgingLayout::dressLooks()
{
    for (const auto& host : hosts_) {
        if (!host)
            continue;
        host->recycleAvatar();
        if (Avatar* avatar = host->getAvatar())
            avatar->setVisible(false);
    }
    Avatar* left = hosts_[kLeft] ? hosts_[kLeft]->getAvatar() : nullptr;
    Avatar* right = hosts_[kRight] ? hosts_[kRight]->getAvatar() : nullptr;
    // Either both looks are dressed or neither is: with one figure missing, the other stays hidden
    // too, and no lone look appears beside an empty half.
    if (left && right) {
        for (int side : {kLeft, kRight}) {
            Avatar& avatar = *hosts_[side]->getAvatar();
            avatar.initWithAvatarData(1, false, true);
            avatar.setTuck(readField(lookOf(side), &UserOutfitDataObject::isTucked), true);
            avatar.addGarmentsToSlot(wardrobe_.garments[side], wardrobe_.versions[side], true, true);
            // Shown only after its garments are on, so that the undressed figure is never seen.
            avatar.setVisible(true);
            hosts_[side]->placeAvatar();
        }
    }
    for (const auto& wheel : wheels_) {
        if (wheel)
            wheel->setVisible(false);
    }
}

void JudgingLayout::showVoteButtons()
{
    // With pictures, avatarBGLoaded takes care of these two steps itself.
    if (!renderedLooks_) {
        showSkipVote(nullptr);
        // Departure: looks dressed on the device have no picture to load, so their being dressed stands for it.
        // Only a loaded picture would let the report buttons act, and beside dressed looks they took no tap at all.
        setBgLoadedInitially(true);
    }
    for (int side : {kLeft, kRight}) {
        // Read from the likes kept by the HUD, so a look that was liked before appears as liked
        // when it comes up again.
        const bool liked = hud().likes.looks.contains(lookOf(side));
        if (auto* like = findOptional<PlacableButton>(sidePath(side, "options.like.btn")))
            liked ? like->showActiveState() : like->showNormalState();
        setLocalizedText(sidePath(side, "options.like.txt_label"), liked ? "liked" : "like", Fit::Shrink);
    }
    setVotingEnabled(true);
    pair_.voteButtonsShown = true;
}

void JudgingLayout::showSkipVote(Node*)
{
    if (!skipEnabled_)
        return;
    revealSkipButton();
}

std::vector<PlacableSprite*> JudgingLayout::voteButtons() const
{
    std::vector<PlacableSprite*> buttons;
    for (const char* path : {"compare.up.btn_up", "compare.down.btn_up", "compare.btn_equal", "avatar_left.btn_vote",
                             "avatar_right.btn_vote"}) {
        // Buttons that the layout lacks are left out, so callers can use each entry without a null
        // check.
        if (auto* button = findOptional<PlacableSprite>(path))
            buttons.push_back(button);
    }
    return buttons;
}

// Moves the permission to vote and the touches of the buttons together. The skip button and the
// options follow only where those features are on, and the report button is not switched here.
void JudgingLayout::setVotingEnabled(bool enabled)
{
    setCanVote(enabled);
    for (PlacableSprite* button : voteButtons())
        button->setIsTouchEnabled(enabled);
    if (skipEnabled_) {
        if (auto* skip = findOptional<PlacableSprite>("btn_skip"))
            skip->setIsTouchEnabled(enabled);
    }
    if (voteOptionsEnabled_) {
        for (int side : {kLeft, kRight}) {
            for (const char* path : {"options.like.btn", "options.info.btn"}) {
                if (auto* button = findOptional<PlacableSprite>(sidePath(side, path)))
                    button->setIsTouchEnabled(enabled);
            }
        }
    }
}

// Voting

std::optional<VoteButton> JudgingLayout::voteButtonOf(const Node* node) const
{
    // Null has to be turned away first: findOptional gives null for a button that the layout
    // lacks, and a null node would then compare equal to it and count as a vote.
    if (!node)
        return std::nullopt;
    if (node == findOptional("avatar_left.btn_vote"))
        return VoteButton::LeftLook;
    if (node == findOptional("avatar_right.btn_vote"))
        return VoteButton::RightLook;
    if (node == findOptional("compare.up.btn_up"))
        return VoteButton::ThumbsUp;
    if (node == findOptional("compare.down.btn_up"))
        return VoteButton::ThumbsDown;
    if (node == findOptional("compare.btn_equal"))
        return VoteButton::Equal;
    return std::nullopt;
}

// The results come in as soon as the request is sent, without waiting for the answer, which
// getSubmitVoteData takes when it arrives.
void JudgingLayout::castVote()
{
    stopPairActions();
    callServer(this, "SubmitVote", submitVoteParams(round_.eventId, pair_.shown, vote_.winner, vote_.marks),
               &JudgingLayout::getSubmitVoteData);
    markVoteSent();
    if (auto* bar = findOptional<ProgressBar>("header.meter.bar"))
        bar->currentProgress = round_.progress();
    // Comes before the animation, whose star steps read the two ratings from vote_.
    takeVoteRatings();
    animateResultsIn();
    showPairResults();
    if (renderedLooks_)
        decodeNextPair();
}

void JudgingLayout::showPairResults()
{
    if (!showVoteAndOwners("results.panel.txt_clan"))
        return;
    // Only the buttons in the results panel are set; the options row got its like state from
    // showVoteButtons.
    for (int side : {kLeft, kRight})
        setLikeButtons(side, hud().likes.looks.contains(lookOf(side)), false);
}

/// The results like button of a side, and with `withLabels` its options like label as well.
void JudgingLayout::setLikeButtons(int side, bool liked, bool withLabels)
{
    if (auto* button = findOptional<PlacableButton>(sidePath(side, "results.panel.btn_like"))) {
        liked ? button->showActiveState() : button->showNormalState();
        button->setLabel(localized(liked ? "liked" : "like"), Fit::Shrink);
    }
    if (withLabels) {
        if (auto* like = findOptional<PlacableButton>(sidePath(side, "options.like.btn")))
            liked ? like->showActiveState() : like->showNormalState();
        setLocalizedText(sidePath(side, "options.like.txt_label"), liked ? "liked" : "like", Fit::Shrink);
    }
}

// The results of a vote

void JudgingLayout::animateResultsIn()
{
    setChildVisible("avatar_left.results", true);
    setChildVisible("avatar_right.results", true);
    // When the winner is neither left nor right, both panels are animated as not having won.
    animateResultsBGAvatarScale(kLeft, vote_.winner == WinnerSide::Left, true);
    animateResultsBGAvatarScale(kRight, vote_.winner == WinnerSide::Right, true);
}

void JudgingLayout::animateResultsOut()
{
    setChildEnabled("avatar_left.results.panel.btn_like", false);
    setChildEnabled("avatar_right.results.panel.btn_like", false);
    animateResultsBGAvatarScale(kLeft, vote_.winner == WinnerSide::Left, false);
    animateResultsBGAvatarScale(kRight, vote_.winner == WinnerSide::Right, false);
}

// Supplies the steps that differ by board to the shared panel animation. onShow enables the like
// button and keeps the rating hidden until showStars fills it in. afterHold is not tied to a side:
// it sends both panels out.
void JudgingLayout::animateResultsBGAvatarScale(int side, bool winner, bool show)
{
    animateResultsPanel(
        side, winner, show,
        {.onShow =
             [this, side] {
                 setChildEnabled(sidePath(side, "results.panel.btn_like"), true);
                 setChildVisible(sidePath(side, "results.panel.rating"), false);
             },
         .showStars = [this, side] { side == kLeft ? animateInLeftRatingStars() : animateInRightRatingStars(); },
         .afterHold = [this] { animateResultsOut(); }});
}

void JudgingLayout::animateInLeftRatingStars()
{
    animateInRatingStars(kLeft, vote_.leftRating);
}

void JudgingLayout::animateInRightRatingStars()
{
    animateInRatingStars(kRight, vote_.rightRating);
}

void JudgingLayout::animateInRatingStars(int side, float rating)
{
    // The stars are children of this placeholder, which onShow has hidden, so showing the stars
    // alone would leave them unseen.
    setChildVisible(sidePath(side, "results.panel.rating"), true);
    if (RatingLayout* stars = ratingStars_[side]) {
        stars->setVisible(true);
        stars->setStars(rating, true, kStarsSeconds);
    }
}

void JudgingLayout::getSubmitVoteData(const GameJSONValue& data, bool success, bool)
{
    if (!takeVoteReply(data, success))
        return;
    // With the last vote answered, help is locked on the voting scene until resetScene unlocks it.
    if (pair_.votingFinished) {
        if (auto* voting = dynamic_cast<JudgeLevelOne*>(sceneStack().currentScene.get()))
            voting->setLockHelp(true);
        if (ticketNote_.capped)
            showZeroTicketAnimation();
    }
}

// Starting over

void JudgingLayout::resetScene(Node*, bool resetPairs)
{
    // The call may come from a button of this very dialog, so closing it is handed to an update
    // function instead of popping it in the middle of its own handler.
    if (sceneStack().isCurrentPopup("ConfirmationPopup"))
        UpdateHelper::addPreUpdateFunc("JudgingLayout::resetScene", [] { sceneStack().popPopup(false); });
    setVotingEnabled(false);
    // Departure: the pair left behind stops waiting for its garments and pictures. A garment of it that came later
    // counted towards the next pair's, which then stood on the board without its own, and a picture of it revealed
    // vote buttons while the board waited for its fresh pairs.
    GarmentDownloadManager::getInstance()->cancelDownloads(this);
    wardrobe_ = {};
    dropPendingPictures();
    // The answer takes the same way as the first batch: getPrepForJudgeData receives it and
    // onEveryFrame shows its first pair.
    callServer(this, "PrepForJudging", {{"ResetPairs", resetPairs ? "true" : "false"}},
               &JudgingLayout::getPrepForJudgeData);
    if (auto* bar = findOptional<ProgressBar>("header.meter.bar"))
        bar->currentProgress = 0;
    setChildVisible("avatar_left.results", false);
    setChildVisible("avatar_right.results", false);
    hud().lockSettings(false);
    if (auto* voting = dynamic_cast<JudgeLevelOne*>(sceneStack().currentScene.get()))
        voting->setLockHelp(false);
    // Left set, it would make showOutfitPair start over again when the new batch arrives, instead
    // of showing a pair.
    pair_.votingFinished = false;
}

void JudgingLayout::reloadJudging(Node*)
{
    // With the feature on, the board stays and asks for fresh pairs in place. Otherwise the dialog
    // is closed and the whole voting scene is switched to anew.
    if (isFeatureOn(Feature::ResetPairs)) {
        resetScene(nullptr, true);
        return;
    }
    if (sceneStack().isCurrentPopup("ConfirmationPopup"))
        UpdateHelper::addPreUpdateFunc("JudgingLayout::reloadJudging", [] { sceneStack().popPopup(false); });
    SwitchSceneManager::switchScene(SceneType::Voting);
}

// Dialogs

void JudgingLayout::showRetryPopup(const std::string& eventType, const std::string& name)
{
    showVotingRetryDialog("classic", eventType, name, {this, &JudgingLayout::reloadJudging},
                          {this, &JudgingLayout::exitToEvents});
}

void JudgingLayout::avatarBGLoaded(DynamicButton* button)
{
    // Voting opens only when both pictures are there, after a short delay, while the skip button
    // is revealed without that delay. The first picture to arrive only marks the background as
    // loaded.
    if (renderedLooks_ && revealWhenBothLoaded(button)) {
        runAction(act::sequence({act::delay(kRevealDelaySeconds), act::call([this] { showVoteButtons(); })}));
        showSkipVote(nullptr);
    }
    setBgLoadedInitially(true);
}

} // namespace velloquin
