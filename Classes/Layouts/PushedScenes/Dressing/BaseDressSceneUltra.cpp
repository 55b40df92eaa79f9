/*
 * Adds persons to the dressing scene: their tabs and icons, the count of met rules, and a change
 * of body that keeps the clothes. A change takes the garments off, notes them in bodyChange_,
 * downloads them for the new body and dresses the avatar once none is awaited. Garments leave that
 * wait through the download callback or, when a download fails, through update. The address of
 * bodyChange_ also identifies the downloads when they are cancelled. Where persons are not used,
 * the tabs and skin buttons fall back to the base scene.
 */
#include "Layouts/PushedScenes/Dressing/BaseDressSceneUltra.h"

#include "Avatar/Avatar.h"
#include "Avatar/GarmentDownloadManager.h"
#include "Avatar/GarmentManager.h"
#include "Data/Catalogue/Catalogues.h"
#include "Layouts/Dressing/PersonIconLayout.h"
#include "Layouts/Events/EventDataRestrictionHelper.h"
#include "Layouts/Filters/FilterLayoutController.h"
#include "Platform/LocalizationManager.h"
#include "UI/Widgets/PlacableButton.h"

#include <utility>

namespace velloquin {
void BaseDressSceneUltra::onExit()
{
    // Cancelled before the base scene exits, so that no download calls back into a scene that is
    // closing.
    GarmentDownloadManager::getInstance()->cancelDownloads(&bodyChange_);
    BaseDressScene::onExit();
}

void BaseDressSceneUltra::update(float dt)
{
    BaseDressScene::update(dt);
    // A download that fails tells nobody, and the rest of the look must not wait for it.
    for (const GarmentId id : std::set(bodyChange_.awaited)) {
        // The loop runs over a copy because the callback erases from awaited. The failed id leaves
        // redownloadGarments first, so it is not put on: if 5 and 9 are awaited and 9 fails, 5
        // goes on alone.
        if (!GarmentDownloadManager::getInstance()->isGarmentDownloading(id)) {
            std::erase(bodyChange_.redownloadGarments, id);
            garmentDownloadCBAfterChangeBody(id);
        }
    }
}

void BaseDressSceneUltra::initializeAvatar()
{
    BaseDressScene::initializeAvatar();
    // Adding and removing share one handler, which is needed only while the submit button shows a
    // hint that depends on the outfit.
    if (Avatar* avatar = getAvatar(); avatar && !options().textHintUntilDressed.empty())
        avatar->addGarmentDelegate = avatar->removeGarmentDelegate = [this] { onAddGarmentHandler(); };
}

// The tab bar

bool BaseDressSceneUltra::choosesEventPerson() const
{
    return sceneKind == SceneKind::EventStyle && multiplePersons && !personIds.empty();
}

std::vector<StyleTab> BaseDressSceneUltra::offeredTabs() const
{
    // A resubmit does not offer the skin tab, so it falls through to the shorter list below even
    // when the event has several persons.
    if (sceneKind == SceneKind::CreateLook || (choosesEventPerson() && !isResubmit()))
        return {StyleTab::Garments, StyleTab::Hair, StyleTab::Makeup, StyleTab::Skin};

    std::vector offered{StyleTab::Garments};
    if (sceneKind == SceneKind::EventStyle && options().isHairEnabled)
        offered.push_back(StyleTab::Hair);
    if (sceneKind == SceneKind::EventStyle && options().isMakeupEnabled)
        offered.push_back(StyleTab::Makeup);
    return offered;
}

void BaseDressSceneUltra::createTabs()
{
    if (!usesPersons())
        return BaseDressScene::createTabs();
    const std::vector<StyleTab> offered = offeredTabs();
    // A single tab leaves nothing to switch between, so no bar is built.
    if (offered.size() < 2)
        return;
    // The layout is chosen by count and the buttons are numbered in order. Garments and makeup
    // without hair give style_tabs_2, with makeup on button 2.
    createTabsLayout("style_tabs_" + std::to_string(offered.size()));
    int number = 0;
    for (const StyleTab tab : offered)
        setupTabButton(tab, ++number);
}

// The event's rules

void BaseDressSceneUltra::setupAlerts()
{
    if (sceneKind != SceneKind::CreateLook)
        setGlyph("alert_ready.txt", "tick");
    // Both alerts stay hidden until updateRestrictionsIcon has counted the rules.
    showRulesAlerts(false);
}

/// The older layout has the two alerts in each of its button sets.
void BaseDressSceneUltra::showRulesAlerts(bool required)
{
    for (const std::string set : {"", "btn_set_1.", "btn_set_2."}) {
        if (engine::Node* alert = findOptional(set + "alert_required"))
            alert->setVisible(required);
        if (engine::Node* alert = findOptional(set + "alert_ready"))
            alert->setVisible(false);
    }
}

void BaseDressSceneUltra::updateRestrictionsIcon()
{
    if (sceneKind == SceneKind::CreateLook)
        return;
    std::vector<std::string> counters{presentation.useNewFilterLayout ? "alert_required.txt"
                                                                      : "btn_set_1.alert_required.txt",
                                      "btn_set_2.alert_required.txt"};
    // The list names places from both layouts, and those that the current one lacks are dropped
    // before any text is set.
    std::erase_if(counters, [this](const std::string& path) { return !hasPlacedElement(path); });

    const int met = EventDataRestrictionHelper::verifyRules(getSceneEventID(), getWornGarments());
    const int total = EventDataRestrictionHelper::numberOfRestrictions(getSceneEventID());
    for (const std::string& path : counters)
        setText(path, std::to_string(met) + "/" + std::to_string(total));
    if (!counters.empty() && total > 0) {
        // Meeting every rule is not enough, since the outfit itself must also validate. With 2 of
        // 3 rules met the counter reads "2/3" and the button says "style_review". An event without
        // rules changes neither the alerts nor the label.
        const bool ready = met == total && getAvatar() && getAvatar()->validateGarments();
        showRulesAlerts(!ready);
        if (submission.button)
            submission.button->setLabel(localized(ready ? "submit" : "style_review"), Fit::Shrink);
    }
    if (filters.controller)
        filters.controller->checkToUpdateRequirements();
}

// Persons

void BaseDressSceneUltra::activateSkinBtn(engine::Node* sender)
{
    if (!usesPersons())
        return BaseDressScene::activateSkinBtn(sender);
    if (!canOpenSkinTab())
        return;
    clearListForSkinTab();
    for (const std::int32_t personId : personIds) {
        auto* icon = createLayout<PersonIconLayout>(personId);
        skinTab.personIconLayouts.emplace_back(icon);
        addSkinTabIcon(icon);
    }
    trackActivePerson();

    // Makeup belongs to a person and comes off with a change of body. Noting it under the current
    // person's id lets changeBody put it back when that person is chosen again.
    if (const Garment* makeup = getAvatar()->getMakeup(); makeup && choosesEventPerson())
        personMakeupIds[getAvatar()->getCurrentPersonId()] = makeup->id;
    garmentSectionPixlog(GarmentSection::Person);
}

void BaseDressSceneUltra::activateNewSkinBtn(engine::Node* sender)
{
    if (!usesPersons())
        return BaseDressScene::activateNewSkinBtn(sender);
    // The body must not change while the outfit is being entered.
    const bool isEntering = isEventStyleScene() && (getIsSubmitting() || submission.runningCanEnter);
    if (isEntering || !getAvatar())
        return;

    resetCountIndex();
    // Without a person icon above the sender no body is changed, yet the tracking and saving below
    // still run. A tap on the current person ends here.
    if (const auto* icon = sender ? sender->findAncestor<PersonIconLayout>() : nullptr) {
        if (icon->getPersonID() == getAvatar()->getCurrentPersonId())
            return;
        changeBody(icon->getPersonID());
    }
    trackActivePerson();
    if (choosesEventPerson())
        cachedCurrentPersonId = getAvatar()->getCurrentPersonId();
    ++outfit.personClicks;
    saveGarmentsInFileWorkOrder();
}

void BaseDressSceneUltra::changeBody(std::int32_t personId)
{
    Avatar& avatar = *getAvatar();
    if (avatar.canRedo())
        slideOutEffect();
    // Between two bodies the avatar is undressed, which is no step to come back to.
    if (bodyChange_.awaited.empty())
        avatar.saveToHistory(outfit.loan.garmentId, outfit.loan.fromUserId, outfit.loan.userType);

    // The clothes are collected from the old body, so this has to come before initWithPersonData.
    GarmentIds garmentIds = undressForBodyChange();
    if (const auto makeup = personMakeupIds.find(personId);
        makeup != personMakeupIds.end() && readGarments(makeup->second))
        garmentIds.push_back(makeup->second);
    // The new body must be in place before the downloads are asked for, because a garment on disk
    // answers at once and may dress the avatar within that call.
    avatar.initWithPersonData(personId, false, false);
    submission.btnSharePressed = true;
    downloadForNewBody(std::move(garmentIds));
    refreshUndoControls();
}

/// Answers what is to go on again, with what an unfinished change had taken off. Makeup belongs to its person.
GarmentIds BaseDressSceneUltra::undressForBodyChange()
{
    Avatar& avatar = *getAvatar();
    GarmentDownloadManager::getInstance()->cancelDownloads(&bodyChange_);
    // Garments from an unfinished change are no longer worn, so this list is the only record of
    // them. If 5 and 9 were still awaited for one person, they carry over to the next one tapped.
    GarmentIds garmentIds = std::exchange(bodyChange_, {}).redownloadGarments;
    std::erase_if(garmentIds, [](GarmentId id) { return garmentSuperType(id) == "makeup"; });

    if (Garment* makeup = avatar.getMakeup())
        avatar.RemoveGarment(makeup, false);
    for (const auto& garment : avatar.getGarmentsNoDefaults()) {
        // A garment that cannot be read from the catalogue stays on and is not downloaded again.
        if (!readGarments(garment->id))
            continue;
        garmentIds.push_back(garment->id);
        avatar.RemoveGarment(garment, false);
    }
    return garmentIds;
}

void BaseDressSceneUltra::downloadForNewBody(GarmentIds garmentIds)
{
    // All are awaited before the first is asked for, since one that is on disk answers at once.
    bodyChange_ = {garmentIds, {garmentIds.begin(), garmentIds.end()}};
    // With nothing awaited no callback would ever come, so the change is finished here.
    if (garmentIds.empty())
        return finishBodyChange();
    // Runs over its own list, since the last answer may already have emptied bodyChange_.
    for (const GarmentId id : garmentIds) {
        GarmentDownloadManager::getInstance()->createDownloadRequest(
            id, kDressingDownloadPriority, &bodyChange_,
            {this, &BaseDressSceneUltra::garmentDownloadCBAfterChangeBody});
    }
}

void BaseDressSceneUltra::garmentDownloadCBAfterChangeBody(GarmentId garmentId)
{
    // Erasing an id that is not awaited yields 0, so a repeated or late answer cannot finish the
    // change a second time.
    if (bodyChange_.awaited.erase(garmentId) && bodyChange_.awaited.empty())
        finishBodyChange();
}

void BaseDressSceneUltra::finishBodyChange()
{
    // Emptied first, so that update finds nothing awaited and the next tap starts a fresh change.
    const BodyChange change = std::exchange(bodyChange_, {});
    Avatar* avatar = getAvatar();
    if (!avatar)
        return;

    outfit.queued.clear();
    for (const GarmentId id : change.redownloadGarments) {
        Garment* garment = GarmentManager::singleton()->getGarmentForID(id);
        // Skips what is not loaded, defaults, and what the avatar already wears, then asks the two
        // general checks.
        if (garment && garmentSuperType(id) != "default" && !avatar->wearingGarment(garment) && shouldDressAvatar() &&
            shouldDressGarment(garment))
            outfit.queued.add(garment, GarmentManager::getCatalogueVersion(id));
    }
    if (outfit.queued.empty())
        return;

    // Set before the garments are handed over, so that a quick completion is not missed.
    avatar->setAddGarmentsCompleteFunc([this] {
        submission.canReview = true;
        showDressedAvatar();
    });
    // A copy, so the lists handed to the avatar stay the same if outfit.queued is changed
    // meanwhile.
    const GarmentBatch batch = outfit.queued;
    avatar->addGarmentsToSlot(batch.garments, batch.versions, true, false);
    // What the tap stored lacked the garments that were still on their way.
    saveGarmentsInFileWorkOrder();
}

// Expects an avatar, which activateNewSkinBtn has checked before changeBody.
void BaseDressSceneUltra::refreshUndoControls()
{
    const Avatar& avatar = *getAvatar();
    const bool hasPanels = !presentation.useNewFilterLayout;
    if (controls.undoBtn) {
        controls.undoBtn->setVisibleAndEnabled(avatar.canUndo());
        if (hasPanels && controls.undoPanel)
            controls.undoPanel->setVisible(avatar.canUndo());
    }
    if (!controls.redoBtn)
        return;
    // In the older layout the redo button takes no touch here, and only its panel follows canRedo.
    if (hasPanels) {
        controls.redoBtn->setIsTouchEnabled(false);
        if (controls.redoPanel)
            controls.redoPanel->setVisible(avatar.canRedo());
    }
    controls.lockCanUndo = false;
}

} // namespace velloquin
