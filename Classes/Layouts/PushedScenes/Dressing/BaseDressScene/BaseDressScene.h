#pragma once

#include "Avatar/DressingRoom.h"
#include "Data/Models/Observable.h"
#include "Data/Models/User/UserDetailsDataObject.h"
#include "Layouts/Filters/FilterDelegate.h"
#include "Layouts/Filters/FilteredDressingScene.h"
#include "Layouts/Framework/PushedSceneBase.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/ClosetState.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/HairState.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/ListState.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/MakeupState.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/OutfitState.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/PurchaseState.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/SceneState.h"
#include "Layouts/PushedScenes/Dressing/BaseDressScene/SkinTabState.h"
#include "Layouts/PushedScenes/Dressing/BaseDressSceneData.h"
#include "Layouts/Shop/GarmentTileHost.h"
#include "Network/ActionParams.h"
#include "Network/DroppedCalls.h"

namespace velloquin {

class Avatar;
class AvatarPlacableLayout;
class DynamicButton;
class GameJSONValue;
class ScrollCell;
class StoreTypeLayout;
struct Confirmation;
struct HairAccessory;

/// The dressing room: the avatar on the left, the list of garments with its tabs on the right. Creating a look,
/// styling an event and fixing a look all derive from it, virtually, and add the avatar and the submit button.
///
/// Each concern has a section here, a source file beside this one, and its state in a small struct. The state is
/// public because the room's overlays, tiles and controllers work on it too. Main thread only.
class BaseDressScene : public PushedSceneBase,
                       public FilterDelegate,
                       public FilteredDressingScene,
                       public DressingRoom,
                       public GarmentTileHost,
                       public Observer {
public:
    /// The current scene if it is a dressing scene, else null.
    static BaseDressScene* current();

    // ---- The scene and its life (Scene.cpp, Entry.cpp, Foreground.cpp)

    BaseDressScene();
    ~BaseDressScene() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void sceneRegainedFocus() override;
    void onApplicationWillEnterForeground() override;
    bool isDressingScene() const override { return true; }
    void hideNativeTextView() override { safeActivateShareTextArea(false); }

    /// The scene data, or its defaults for a scene that was opened without.
    BaseDressSceneData& options() const;
    bool isEventStyleScene() const override { return sceneKind == SceneKind::EventStyle; }
    /// 0 without an event.
    std::int32_t getSceneEventID() const;
    const EventDataObject& getSceneEventData() const { return sceneEvent.data; }
    const EventDataObject* getFilterEvent() const override;
    bool isEventSocialEnabled() const;
    bool isShareEnabled() const override { return options().isShareEnabled; }
    /// The id of the "UserGarmentsData" model that counts as the player's: 0 with fake garments.
    std::int32_t ownClosetId() const;
    /// By that model; nothing while it has not arrived.
    std::optional<bool> ownsGarment(GarmentId garmentId) const;
    /// False, after a popup that says so, when the device is offline.
    bool checkInternetConnection();
    /// Asks for the player's closet if it has not arrived.
    void runRequest() override;
    void setReceivedGarments() { sceneEvent.receivedUserGarments = true; }

    /// Queued as the scene enters. A concrete scene makes the avatar, then calls this to hand it the undo history.
    virtual void initializeAvatar();
    /// Makes `avatarLayout` anew in "avatar_placeholder", without an avatar yet.
    AvatarPlacableLayout* createAvatarLayout();
    /// Null until it is loaded.
    Avatar* getAvatar() override;
    bool checkIfAvatarLoaded() override { return getAvatar() != nullptr; }
    /// Downloads the event's background and foreground, or the default background.
    void loadScenery();
    /// Forgets the garments that the scene has asked for.
    void cancelGarmentDownloads();

    void activateBackBtn(engine::Node* sender = nullptr);
    void popAllPopup(engine::Node* sender = nullptr);
    /// Switches the touch of everything below the group.
    static void allowTouch(engine::Node* group, bool allowed, bool refreshLook = true);

    SceneKind sceneKind = SceneKind::EventStyle;
    Presentation presentation;
    EventState sceneEvent;
    SubmissionState submission;
    engine::Ref<AvatarPlacableLayout> avatarLayout;
    bool avatarInitialized = false;
    bool foregroundReturned = false;

    // ---- What the concrete scenes fill in

    virtual void updateAdviceReady(int /*rulesMet*/, int /*ruleCount*/) {}
    virtual void activateShared(engine::Node* /*sender*/) {}
    virtual void shareClose(engine::Node* /*sender*/) {}
    virtual bool shouldDressAvatar() { return true; }
    virtual bool shouldDressGarment(const Garment* /*garment*/) { return true; }
    virtual bool getIsSubmitting() const { return false; }
    virtual void activateBtnInfo(engine::Node* /*sender*/) {}
    /// Fills the countdown row.
    virtual void checkIfOutOfTimeToJoin() {}
    /// The queued garments have gone to the avatar.
    virtual void queuedGarmentsWorn() {}

    // ---- The layout and the tab bar (Tabs.cpp)

    void parseLayout() override;
    int getFilterLayoutKind() const override { return presentation.filterLayoutKind; }

    virtual void createTabs();
    void createTabsLayout(const std::string& name);
    /// Takes the bar away, for a scene that wants another.
    void removeTabsLayout();
    /// Gives the button "btn_<number>" the icon of that name and the handler.
    void setupTabButton(StyleTab tab, int number, std::string_view icon, const TapHandler& handler);
    /// The same with the tab's usual icon and handler.
    void setupTabButton(StyleTab tab, int number);
    void highlightTab(StyleTab tab);
    void setTabsEnabled(bool enabled);
    void enableAllTabs() { setTabsEnabled(true); }
    /// Whether the "hair" or "makeup" tab has something new.
    static bool showAlert(std::string_view kind);
    void resizeScrollViewForTab(StyleTab tab);

    virtual void setupAlerts();
    void addCountDownTimer();
    void launchGenericPreamblePopup(engine::Node* sender = nullptr);

    TabBar tabs;

    // ---- Flyouts (Overlays.cpp)

    float calculateFlyoutY() const;
    engine::Size calculateFlyoutSize() const;
    /// Parses the overlay from "style_flyout", sizes it and adds it to "flyout_placeholder", where it slides in.
    void presentFlyout(PlacableLayout* overlay);
    /// The alert rows give way to an overlay.
    void onOverlayOpeningClosing(bool opening) override;
    /// Held by a clan screen while it closes the popups after the player left the clan: the room looks at the clan
    /// once the leave has been dealt with, not in the middle of it.
    bool holdClanStatusRefresh = false;
    void safeActivateShareTextArea(bool active) override;
    void activateWearingFilter(engine::Node* sender = nullptr);
    void closeWearingOverlay(engine::Node* sender = nullptr);
    void closeStyleAdviceOverlay(engine::Node* sender = nullptr);
    void setHairAndMakeupOverlay(RefineHairAndMakeupOverlay* overlay) override;

    Overlays overlays;

    // ---- The list's rows and tiles (GarmentList.cpp, ListCells.cpp)

    /// Lists those of the ids that are clothes and pass the filters, and answers how many they are.
    int filterAndCreateFromList(GarmentIds ids);
    /// The same, with the garments that break a rule of the event after the others.
    int listByRestrictions(const GarmentIds& ids);
    /// Places the first pending id. Null when its row is out of view, so that its tile is made later.
    GarmentIconLayout* createGarmentModules();
    /// A parsed and autoreleased tile that is in no row yet.
    GarmentIconLayout* createModule(GarmentId garmentId, bool makeup);
    /// Books the first pending id into a row: the one that `makeTile`'s tile joins while the view is not full, and
    /// after that one that is filled later. Answers the tile, if one was made.
    GarmentIconLayout* placePendingGarment(const std::function<GarmentIconLayout*(GarmentId)>& makeTile);
    void setLayoutProperties(GarmentIconLayout* tile);
    void bindBorrowHandlers(GarmentIconLayout& tile);
    void initializeGarmentIconLayouts(GarmentIconLayout* tile, GarmentId garmentId, bool invert = false);
    void addStyleListHeader(const std::string& title);
    void addStyleListEmpty(const std::string& title);
    void resetCountIndex() { list.count = list.countScrollIndex = 0; }

    /// The first row that a rebuild may clear.
    int getClearDataIndex() const;
    /// Forgets the list's tiles and headers.
    void removeLayoutsFromScrollView();
    /// That, and clears the rows from `getClearDataIndex` on.
    void clearList();
    /// The same, with the jump bar and the one-touch header.
    void clearListAndBars();

    void setLoadUnloadCallbacks();
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    void downloadVisibleGarments();

    /// The tiles in the rows in view.
    static std::vector<GarmentIconLayout*> visibleTilesOf(const PlacableScrollView* view);
    static std::vector<GarmentIconLayout*> allTilesOf(const PlacableScrollView* view);
    GarmentIconLayout* getVisibleGarmentIconLayout(GarmentId garmentId);
    void addToPrevActiveLayouts(GarmentId garmentId, GarmentIconLayout* tile);
    void removeLayoutFromPreactiveLayouts(GarmentId garmentId, GarmentIconLayout* tile);
    void updateGarmentSelectedStates();
    /// Drops what is no longer worn from `garmentIdsToAdd`, and brings the tiles in step.
    void trackActiveGarmentIds();
    void setEnabledAllShopButtons(bool enabled) override;
    bool isCurrentlyBorrowed(GarmentId garmentId) const override { return garmentId == outfit.loan.garmentId; }
    bool wasBorrowedForResubmit(GarmentId garmentId) const override;
    void garmentTileSelected() override { addGarmentAlertLayout(false); }

    ListState list;

    // ---- What the garments tab lists (Refilter.cpp, Filters.cpp, JumpBar.cpp)

    void refilter() override;
    /// Opens the garments tab: on the type chooser or the filters for a large closet, else on the whole of it.
    void activateAllBtn(engine::Node* sender = nullptr);
    /// The tab's button.
    virtual void activateAllBtnPlus(engine::Node* sender);
    void activateStoreType(engine::Node* sender);
    void removeFilterBreakingRecentlyPurchased();

    // The slide-in panel.
    bool isFilterPanelOpen() const;
    void openFilter(engine::Node* sender);
    void closeFilter(engine::Node* sender) override;
    void clearFilter(engine::Node* sender);
    void enableButtonsOnFilter() override { enableDisableButtonsOnFilter(true); }
    void enableDisableButtonsOnFilter(bool enabled);

    // The pull-down and the one-touch list.
    FilterLayoutController* getFilterLayoutController() const override { return filters.controller; }
    void createFilterLayoutController(bool collapsed);
    void enableDisableClosetFilter(bool open, bool keepHeader, bool lockFooter);
    void activateFilterButton(engine::Node* sender) override;
    void createFilterHeaderLayout();
    void removeFilterHeaderLayout();
    void activateRefineFilters(engine::Node* sender);
    void activateBackToFilters(engine::Node* sender);

    // The jump bar.
    void createStyleListRefine();
    void removeStyleListRefine();
    void refineLayoutSelectButton(int section);
    void activateRefineBtn(engine::Node* button);

    FilterState filters;

    // ---- Trying on (TryOn.cpp, Dressing.cpp)

    /// The handler of every tile.
    void activateBtnTapIcon(engine::Node* tapped);
    /// Without a tile it looks for the garment's own.
    void activateGarmentForAvatar(GarmentId garmentId, GarmentIconLayout* tile);
    /// Whether the garment is loaded and the avatar has it on.
    bool isWearing(GarmentId garmentId);
    /// Saves the outfit as a step to undo, with its loan.
    void saveToHistory();

    /// Queues the work order that puts `outfit.queued` on.
    void queueDressing();
    void addGarmentsToSlotWorker();
    /// Puts on all of `garmentIdsToAdd`.
    void allGarmentsDownloaded(bool deferred);
    /// Fetches the garments, then puts them on with the rest of `garmentIdsToAdd`. One that fails is left out.
    void downloadAndWear(const GarmentIds& ids);
    /// Counts `downloadCount` down, and dresses the avatar at 0.
    void garmentsDownloadedCallback(GarmentId garmentId);
    /// Shows the avatar and tells the tutorials and the submit button; for the end of a texture build.
    void showDressedAvatar();
    /// Downloads the variants of that makeup look for the other skins, from among `candidates`.
    void prefetchMakeupForOtherSkins(GarmentId makeupId, const GarmentIds& candidates);

    void checkAndSetUnowned(GarmentId garmentId);
    /// Sets the unowned garment and its cached id, and stores it for the event.
    void storeUnownedGarment(GarmentId garmentId);
    void updateIsUnownedBorrowed();
    std::string getUnwornEventKey() const;
    void checkIfStartedDressing();

    /// Reports the section when it is not the one last reported.
    void garmentSectionPixlog(GarmentSection section);

    OutfitState outfit;

    // ---- Tuck, undo, redo and the submit button's look (Controls.cpp)

    void shouldShowTuckBtn();
    void setBtnTuckVisible(bool visible);
    void setTuckInBtn(bool tuck);
    void activateBtnToggleTuck(engine::Node* sender = nullptr);

    void activateBtnUndo(engine::Node* sender = nullptr);
    void activateBtnRedo(engine::Node* sender = nullptr);
    void showRedoBtn();
    /// Slides the redo button away.
    void slideOutEffect();
    void setUndoVisible(bool visible);
    bool getUndoBtnShouldBeVisible();

    void checkIsDecentButtonStates();
    void onAddGarmentHandler(Garment* garment = nullptr);

    OutfitControls controls;

    // ---- The meters and the count of rules met (Meters.cpp)

    float calculateSeasonNum(float scale);
    float calculateBonusNum(float divisor, float cap);
    virtual void updateUnwornAndSeasonBar();
    virtual void updateRestrictionsIcon();

    // ---- Keeping and describing the outfit (SavedOutfit.cpp)

    void saveGarmentsInFile();
    void saveGarmentsInFileWorkOrder();
    /// Puts the saved outfit on, or with `useDefaults` the default hair, makeup and skin. False when it did neither.
    bool loadLocalGarmentToAvatar(bool useDefaults);
    void deleteGarmentsInFile();

    /// False, and `params` stay as they were, when nothing is worn.
    bool getOutfitURLParams(ActionParams& params);
    /// The clothes that the avatar wears, in slot order; none outside an event.
    GarmentIds getWornGarments() override;
    bool isResubmit() const;
    void resetResubmitGarments(bool clear);

    // ---- The hair tab (HairTab.cpp)

    /// The styles that an accessory is made for, as a text, and their number.
    struct HairStyleList {
        std::string text;
        int count;
    };

    virtual void activateHairBtn(engine::Node* sender);
    /// Refreshes the badges of the hair and makeup tabs.
    void updateHairAndMakeup();
    HairLists loadHairVectors(bool useFakeData) const;
    void addPreviousHair(const GarmentIds& ids);
    /// The plain tile of a whole style. Autoreleased.
    StoreTypeLayout* createHairGroupTile(GarmentId hairId, bool locked);
    void showTileAsWorn(GarmentIconLayout& tile);
    /// Takes the hair tab's bars out of the list, if it has been opened.
    void removeHairSectionHeaders();

    /// Opens the flyout of the style whose tile was tapped.
    void activateHairFilter(engine::Node* tapped);
    /// Opens the flyout of the accessory whose id is the node's tag.
    void activateAccessoryFilter(engine::Node* tapped);
    /// Refreshes the tiles of the hair overlay and answers its list; null while it is closed.
    PlacableScrollView* refreshHairOverlay();
    /// Notes the hair overlay's tiles of these garments as worn. The first is no longer locked.
    void selectHairandAccessory(GarmentId firstId, GarmentId secondId, bool firstOnly);
    void openRefineHairAndMakeup(bool forHair);
    bool showRefinedHair() override;
    bool takeApplyPixelRequest(bool forHair) override;

    int findBlackHairMatch(const std::string& styleName) override;
    int getCompatibleHairAccessoryId(int hairId) override;
    /// Queues the variant of the accessory that fits the hair, if it has one.
    void addBackHairAccessoryIfPossible(GarmentId hairId, GarmentId accessoryId);
    /// Queues the black hair of the accessory's style, unless that style is worn.
    void changeToBlackHairIfNeeded(GarmentId accessoryId);
    /// With `queueOnly` it joins a try-on that is under way, and is no step of its own to undo.
    void wearHairOrAccessory(GarmentId garmentId, bool clearQueued, bool queueOnly);
    static HairStyleList getSortedHairAccessoryHairList(const std::string& accessoryName);

    HairState hair;

private:
    /// Makes the hair or the makeup tab the current one, with an empty list.
    void clearListForTab(StyleTab tab, bool clearFilterRows);
    void chooseHairSection();
    void showSectionedHair();
    void showPlainHair();
    /// The next styles of the plain list.
    void addStoreTypeLayouts();
    void openHairOverlay(const std::string& style);
    void hairFlyoutClosed();
    void noteFirstTryOn();

public:
    // ---- The makeup tab (MakeupTab.cpp)

    /// Without a sender it builds the tab again even if it is the current one.
    virtual void activateMakeupBtn(engine::Node* sender);
    // The two buttons of the makeup bar: the favourites, and all makeup.
    virtual void activateMakeupTabOne(engine::Node* sender);
    virtual void activateMakeupTabTwo(engine::Node* sender);
    void updateIfMakeupTab();
    void showRefinedMakeup() override;
    bool getShowingMakeupIcons() const;
    int getModernFace() const;
    /// Takes the makeup bar and its refine header out of the list.
    void destroyMakeupRefineLayout();
    /// Selects that button of the makeup bar, if there is one.
    void selectMakeupRefineButton(int button);

    MakeupState makeup;

protected:
    /// The makeup for the avatar's skin.
    virtual MakeupListing listMakeup();
    /// The makeup for the avatar's person.
    MakeupListing listModernMakeup();

private:
    bool doesEventUnlockMakeup() const;
    bool passesMakeupFilter(GarmentId id) const { return makeup.tags.passes(id); }
    void chooseMakeupSection();
    void switchMakeupSection(MakeupSection section);
    void showPlainMakeup(MakeupListing listing);
    void showMakeupSection(MakeupListing listing);
    void showFavoriteMakeup(const MakeupListing& listing);
    void showAllMakeup(MakeupListing listing);
    void addMakeupTiles(const GarmentIds& ids, BareFaceSelection onBareFace);
    GarmentIconLayout* createMakeupModules();
    void addMakeupRefineLayout();
    void addMakeupRefineHeader(const std::string& title);
    void addMakeupHeader(const std::string& title, int count, int maximum);
    void markMakeupSection(MakeupSection section);
    void activateRefineMakeup() { openRefineHairAndMakeup(false); }

public:
    // ---- The skin tab (SkinTab.cpp)

    virtual void activateSkinBtn(engine::Node* sender);
    /// The handler of the tab's icons.
    virtual void activateNewSkinBtn(engine::Node* sender);
    /// Changes the classic body, and the makeup to the same look for the new skin.
    void applyTheSkin(const std::string& skinSuffix, bool rebuild);
    /// These show the icon of the avatar's skin or person as selected, and no other.
    void trackActiveSkins();
    void trackActivePerson();
    void clearPersonIcons() { skinTab.personIconLayouts.clear(); }
    virtual void avatarBGLoaded(DynamicButton* picture);
    virtual void avatarFGLoaded(DynamicButton* picture);

    SkinTabState skinTab;

protected:
    /// False while a purchase runs, without an avatar, and when the tab is open already.
    bool canOpenSkinTab();
    /// Makes the skin tab the current one, with an empty list.
    void clearListForSkinTab();
    void addSkinTabIcon(PlacableLayout* icon);
    /// The player has the modern body, which is built from a person and not from a skin tone.
    static bool usesPersons();
    /// Moves the avatar, or its scenery, clear of the row of controls under it.
    void raiseAboveControls(engine::Node* node) const;

private:
    void savedMakeupDownloadedCallback(GarmentId garmentId);

public:
    // ---- Buying garments (Buying.cpp)

    bool isBought(GarmentId garmentId) const;
    // The alert row's three buttons.
    void activateBuyGarment(engine::Node* sender);
    void buyYesHandler(engine::Node* sender);
    void cancelBuyGarment(engine::Node* sender);
    /// The alert row's buy button can be pressed again.
    void resetBuyPress() { purchase.btnBuyGarmentPressed = false; }

    /// A purchase is awaited after a return to the foreground.
    bool isPurchaseBeingConfirmed() const { return purchase.beingConfirmed; }
    /// On a return to the foreground: asks what became of a garment purchase that was running.
    void resumeGarmentPurchase();
    void checkToResetBorrowAndUnownedAfterBuy(GarmentId garmentId);

    /// Puts on what has just been bought.
    void applyRecentPurchasedGarments();
    /// The same through the garment's tile, if that is in view.
    void applyRecentPurchasedGarments(GarmentId garmentId);
    void setEnableAllWearingButtons(bool enabled) override;
    void garmentModalCloseCB(engine::Node*) { updateUnwornAndSeasonBar(); }
    void launchGarmentPackPopup(engine::Node* sender) override;
    /// Closes the top popup, and then opens the store.
    void buyInAppPurchaseCallback(engine::Node* sender);

    PurchaseState purchase;

private:
    void purchaseConfirm();
    void currencyPurchasePopup();
    /// Asks for the closet again; `then` runs after the reply, unless the scene is gone.
    void refreshCloset(void (BaseDressScene::*then)());

public:
    // ---- Hair accessory tokens (AccessoryTokens.cpp)

    void unlockAnyLockedAwardedAccessories();
    /// The try-on's gate: true, after offering to unlock it, when the tile shows a locked accessory.
    bool refuseLockedAccessory(GarmentIconLayout& tile);
    void launchAHairAccessoryPopupOnLocked(GarmentId accessoryId);
    void activateHairGroupLocked(engine::Node* sender);

    // The buttons of the accessory popup.
    void getAccessoryToken(engine::Node* sender);
    void buyAccessoryToken(engine::Node* sender);
    void unlockAccessoryToken(engine::Node* sender);

    /// On a return to the foreground, first: asks again whether a token can be bought.
    void resumeTokenCheck();
    /// On a return to the foreground, last. True while an accessory is being unlocked or bought.
    bool resumeAccessoryPurchase();
    /// The store had the receipt of a token answered.
    void setBuyingHairAccessory(bool buying) { tokens.buyingHairAccessory = buying; }

    AccessoryTokenState tokens;

private:
    void offerUnlock(const HairAccessory& accessory, const std::string& description);
    void canBuyTokenCB(const GameJSONValue& data, bool success, bool handled);
    void buyAccessoryTokenAfterCan();
    void unlockAccessoryTokenCompleted(const GameJSONValue& data, bool success, bool handled);
    /// Hears of the token's check and the unlock given up on by a server notice on another call.
    DroppedCalls droppedTokenCalls_;
    void listenForDroppedTokenCalls();
    void confirmUnlockHairAccessory();
    void awardHairAccessory();
    void wearAwardedAccessory(const HairAccessory& accessory);

public:
    /// Rebuilds the hair list of the hair tab for an accessory that was just unlocked, here or in the store.
    void unlockHairTabControllersAccessory(GarmentId accessoryId, const std::string& name);

    // ---- Borrowing (Borrowing.cpp)

    /// The borrow section, after its header: the join rows, the closet row, `borrowFilterRow` and the tiles.
    void addBorrowSection();
    /// Gives a tile of the borrow section the marks of the closet on show.
    void markBorrowTile(GarmentIconLayout& tile);
    void openBorrowOverlay();
    void closeBorrowOverlay(engine::Node* sender = nullptr);
    bool isBorrowOverlayOpen() const;
    /// On a return to the foreground: tells the borrow overlay, and asks again for a closet that has not arrived.
    void resumeBorrowing();

    bool eligibleToBeBorrowed(GarmentId garmentId) const;
    /// The try-on's gates for a borrowable tile, in order: sleeping friend, probation, held only by sleeping members,
    /// lent out. True when one of them has answered the tap.
    bool refuseBorrowing(GarmentIconLayout& tile);
    /// Whether putting this tile's garment on is a loan: it is borrowable and its lender is awake.
    bool isLoanFrom(const GarmentIconLayout& tile) const;
    /// Makes the garment the loan, in place of an earlier one. False, after a popup, when it cannot be borrowed.
    bool borrowGarment(GarmentId garmentId);

    ClosetState closet;

private:
    void addClosetOrFacebookModule();
    /// The row that names the closet; null while the list has no borrow section.
    PlacableLayout* getClosetModule();
    void addBorrowedGarments();
    void relistBorrowedGarments();
    /// Drops the rows after the closet row. False when there were none.
    bool removeBorrowCells();
    void removeBorrowablePreactiveLayouts();

    void chooseCloset(std::int32_t userId, std::int32_t kind, const std::string& name, bool isSleeping);
    void turnToBorrowSection(bool forceScroll);
    void gotBorrowableFriendsGarmentsData(const GameJSONValue& data, bool success, bool handled);
    void runGetFriendsGarmentsAction();
    void gotFriendsGarmentsData(const GameJSONValue& data, bool success, bool handled);
    void removeFriendsCloset();
    /// Back to the player's own closet, without touching the list.
    void resetClosetToOff();

    void saveBorrowedGarmentData();
    void explainGarmentOnLoan(GarmentId garmentId);
    void buyBorrowedGarmentCB(GarmentId garmentId, engine::Node* sender);
    void buyInsteadOfBorrowing(GarmentId garmentId, std::function<void()> onBought, std::function<void()> onFailed);

public:
    // ---- The clan closet (ClanBorrowing.cpp)

    /// As the scene enters: reads the borrowing toggles, the lock, probation and the clan, and observes the user.
    void enterClosets();
    /// As it leaves: stops observing.
    void exitClosets();
    void notify(const char* kindName, std::int32_t id, const std::vector<UpdatedProperty>& changes) override;
    /// Catches up with a change of clan or the end of probation.
    void updateUsersClanStatus();

    /// Before a rebuild of the list: chooses the clan closet the first time, and builds it when its counts are new.
    void prepareClanCloset();
    /// Asks for the counts of free copies, if the clan closet is in use.
    void runClanAction();
    /// Counts a try-on that reached the gates.
    void countClanClosetTap();
    /// After a try-on: fetches the clan's counts again once enough have been counted.
    void refreshClanClosetIfDue();

    ClanState clan;

protected:
    // An event scene offers here to wake the friend, or the owners of `clan.pokeGarmentId`.
    virtual void showPokeFriendPopup() {}
    virtual void showPokeClanFriendPopup() {}

private:
    void adoptClan(std::int32_t clanId);
    void clanChanged(std::int32_t clanId);
    void buildClanCloset();
    /// Shows free copies over holders on the tile.
    void setClanXY(GarmentIconLayout& tile);
    bool isWearingClanGarment() const;
    void clanCallback(const GameJSONValue& data, bool success, bool handled);

    bool mayOfferPoke() const;
    void activateBtnPoke();
    void activateBtnClanPoke();
    bool refuseClanGarment(GarmentId garmentId);
    /// For a garment that was tapped and cannot be borrowed.
    void presentBuyClanGarment(GarmentId garmentId);
    /// For the garment on loan: keep it, buy it or take it off.
    void presentIneligibleClanGarment(clanMessageTypes reason);
    void presentOverGarmentsTab(Confirmation popup);
    void buyLentOUtClanGarment(GarmentId garmentId);
    void buyBorrowedClanGarment();
    void wearBorrowedClanGarment();
    void takeOffBorrowedClanGarment();

public:
    // ---- The alert rows and the invitations (StyleAlerts.cpp)

    void addGarmentAlertLayout(bool show);
    void setGarmentAlertText(const std::string& text, bool buyState);
    /// Shows the row's buy button, or else its question with confirm and cancel.
    void showGarmentAlertState(bool buyState);
    void resetGarmentStyleAlertContainers() { showGarmentAlertState(true); }
    /// The row is active only over the shop section.
    void activateStyleAlert(bool enable, bool setVisibility);
    /// Shows the row if an unowned garment is worn and its tile is out of view.
    void checkAndSetStyleAlert();
    bool isGarmentAlertVisible() const;
    void safeAddBorrowGarmentAlertLayout();
    void activateBorrowStyleAlert(bool enable, bool setVisibility);
    bool isBorrowAlertVisible() const;
    void hideAlertRows();
    /// For the destructor.
    void destroyAlertRows();
    virtual void showReauthPopup();

    AlertRows alerts;

private:
    void createGarmentAlertRow();
    void addGarmentOrBorrowAlertToScrollview(PlacableLayout& row);
    void addJoinClanModule();
    void addJoinFacebookModule();
    void reauthFacebook();

private:
    /// The garment of a tap, and what goes with it.
    struct TryOn {
        GarmentId id;
        /// Null while it is not loaded.
        engine::Ref<Garment> garment;
        std::string superType;
        /// Null when the garment has none in view.
        GarmentIconLayout* tile;
        /// The hair accessory that the tile shows, else the one that is worn.
        engine::Ref<Garment> accessory;
    };

    // Scene.cpp
    void showBottomBar(bool show);
    void removeAvatarLayout();
    void requestCloset(std::int32_t userId);
    void gotUserGarmentsData(const GameJSONValue& data, bool success, bool handled);

    // Entry.cpp
    void readEvent();
    void readPlayerSettings();
    void forgetUnownedGarmentIfBought();
    void fitAvatarColumn();
    void setUpFilterHeader();
    void showTitle();
    void restoreEnteredLoan();
    void initializeAvatarWorker();

    // Foreground.cpp
    bool shouldReloadScene() const;
    void reloadWithHistory();
    void popPopupHandler();
    void cleanupAndRecreateAvatarWithGarments();
    void listAfterAvatarRecreated();

    // Tabs.cpp and Overlays.cpp
    float footerHeight() const;
    void showEmptyNote(bool show);
    void openWearingOverlay();
    /// What the flyout buttons do first: close the wearing overlay when it is open. True when that took the tap, or
    /// while the flyouts' buttons are locked or style advice is busy.
    bool flyoutButtonsHeld();

    // GarmentList.cpp and ListCells.cpp
    bool isBeautyTab() const;
    bool fetchesWithIcon(GarmentId garmentId) const;
    GarmentIconLayout* newTile(GarmentId garmentId, bool makeup);
    engine::Ref<GarmentIconLayout> reuseTile(GarmentId garmentId);
    void bindTile(GarmentIconLayout& tile);
    void markTileForRow(GarmentIconLayout& tile, int row);
    void markIfWorn(GarmentIconLayout& tile);
    bool TogglePredicate(GarmentId garmentId);
    bool isTryingOn(GarmentId garmentId);
    void offerToBuy(GarmentId garmentId);
    void scrollMoved(float delta);
    void visibleGarmentDownloaded(GarmentId garmentId);

    // Refilter.cpp
    static std::optional<bool> isClosetSmall();
    void buildList();
    void beginSection(ListSection section, const std::string& titleKey);
    void listOwnedSection();
    void listShopSection();
    void announceList();
    void announceFirstLoad();
    void offerChoice();
    void addTypeChooser();

    // Filters.cpp
    FilterLayout* filterPanel();
    void logFilterPanel(const char* status) const;
    PlacableScrollView* fitPulldown();
    void bindPulldown();
    void applySelection(bool fromRefineOverlay);
    void reopenFilters();

    // TryOn.cpp and Dressing.cpp
    bool isReadyToWear(const TryOn& tryOn);
    bool refuseRestricted(GarmentIconLayout& tile);
    bool settleWhoseItIs(const TryOn& tryOn);
    void putOn(const TryOn& tryOn);
    void takeOff(const TryOn& tryOn);
    void showChangedOutfit();
    void unlockFooter();
    void stopAwaiting(GarmentId garmentId);
    void giveUpOnFailedDownloads();
    std::optional<GarmentId> loadUnownedGarment() const;

    // Controls.cpp
    void setUpOutfitControls();
    void labelTuckButton(bool tucked);
    void delayButton();
    void preformUndo();
    void preformRedo();
    void followHistory(const Avatar& avatar);
    engine::Node* redoControl() const;
    void setRedoShown(bool shown);
    void slideRedo(const std::string& label, void (BaseDressScene::*finished)());
    void stopRedoSlide();
    void inAnimationFinished();
    void outAnimationFinished();

    // Meters.cpp
    GarmentId countedLoan() const;
    void showMeter(const std::string& group, const char* titleKey, float fill, bool enabled);

    // SavedOutfit.cpp
    bool TogglePredicateForSaveFile(GarmentId garmentId);
    void wearSavedGarments(Avatar& avatar, const GarmentIds& ids);
    void downloadSavedGarments(const GarmentIds& missing);
    void wearDefaults(Avatar& avatar);
    GarmentIds wornClothes();

    mutable engine::Ref<BaseDressSceneData> defaultOptions_;
    UserDetailsDataObject::UserDownloadSettings downloadSettings_{};
};

} // namespace velloquin
