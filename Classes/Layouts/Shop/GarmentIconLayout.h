#pragma once

#include "Data/Models/Observable.h"
#include "Engine/Forward.h"
#include "Network/DroppedCalls.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace velloquin {

class BuyItemClass;
class DynamicButton;
class GameJSONValue;
class GarmentIcon;
class VQAnimation;

/// The defaults make the tile of the shop and of most lists.
struct GarmentTileOptions {
    /// Gets the garment ready to wear before its icon shows.
    bool buildIconFromAssets = false;
    /// The layout "item_alt": a picture and a caption, without tags or option buttons.
    bool useAltLayout = false;
    bool btnSwallowTouches = false;
    bool isPriceEnabled = true;
    bool isInfoEnabled = true;
    /// A tutorial's demonstration: the models of user 0, and no tags, buttons or level.
    bool useFakeData = false;
    /// The accessory shown on this hair; -1 for none.
    int accessoryHairCombo = -1;
    /// The layout "generic_item".
    bool garmentPack = false;
    /// A subclass's own layout, in place of those.
    const char* layout = nullptr;
};

/// The one tag that a tile carries over its icon.
enum class AlertTag { None = 0, Runway = 1, Prize = 2, Unworn = 4, New = 5 };

/// The tile that stands for one catalogue item in every garment list: its icon, texts, price, tag and lock. A tap opens
/// the garment's popup; in the dressing room a selected tile offers to buy the garment or to reset it to unworn.
///
///     auto* tile = createLayout<GarmentIconLayout>(id);
///     tile->isShopTile = true;
///     list->addData(tile);
///
/// The host sets its flags before the tile enters the scene, which is when the tile fills itself.
class GarmentIconLayout : public PlacableLayout, public Observer {
public:
    enum class ButtonState { ResetUnworn = 3, Buy = 4 };

    /// The node tag of an armed buy or reset button.
    static constexpr int kActionButtonTag = 998;
    /// A purchase that a tile started is running.
    static inline bool isBuying = false;

    explicit GarmentIconLayout(std::int32_t id, const GarmentTileOptions& options = {});
    ~GarmentIconLayout() override;

    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    void onTextLabelExpandedOutOfBoundsWidth(PlacableLabel*, float) override {}
    std::int64_t getObjectDataId() const override { return garmentId; }
    std::string getObjectType() const override { return "GarmentIconLayout"; }

    // The icon (Icon.cpp). A list that unloads its rows deletes their icons, and makes them again on loading.

    /// Makes the icon of `garmentId`, and forgets the two purchase callbacks. The tile fills itself again as it
    /// next enters the scene.
    void intializeGarmentIconLayout(bool buildIconFromAssets);
    void deleteGarmentIcon();
    GarmentIcon* getGarmentIcon() const { return garmentIcon.get(); }
    /// Also removes the tap handlers of "img" and "btn".
    void pauseIconUpdate();
    void resumeIconUpdate();
    void showDownloadIcon(bool show);
    /// Takes the grey off the icon.
    void setStoreLayoutIcon();
    /// The picture of this hair with `accessoryHairCombo`.
    std::string getUniqueDownloadUrl();

    static engine::Program* getIconGreyShader();
    /// Scales an icon to the width of its frame and nudges it by the device's class.
    static void adjustGarmentIconPosition(engine::Sprite* icon, DynamicButton* frame, bool keepPosition,
                                          bool packTile = false);

    /// A garment that breaks the event's rules is grey and cannot be selected; a sleeping friend's always does.
    void setBreaksRestriction(bool breaks);
    void setRestrictionIcon();

    // Locks (Locks.cpp). The checks also show or hide the lock.

    bool checkForLocked();
    bool checkHairAccessoryLocked();
    bool getHairAccessoryLocked() const { return hairAccessoryLocked; }
    void setHairAccessoryLocked(bool locked);
    void activateModalButtonLocked(engine::Node* sender = nullptr);

    // Taps (Taps.cpp)

    /// Opens the garment's popup.
    void activateModalButton(engine::Node* sender = nullptr);
    /// With false, a tap opens the popup only on a tile with `isInfoEnabled`.
    void setModalButtonEnabled(bool enabled) { modalButtonEnabled = enabled; }
    void activateBtnLink(engine::Node* sender = nullptr);
    void activateLikeButton(engine::Node* sender);
    void activateUnlikeButton(engine::Node* sender);
    void popAllPopup(engine::Node* sender = nullptr);

    // Tags (Tags.cpp) and the price (Price.cpp)

    /// Sets the text of a tag, whose middle piece "m" stretches to hold it.
    static void setAlertLabel(PlacableLabel* label, const std::string& text, bool upperCase);
    /// Whether the player's list of new hair styles and makeup has that name.
    static bool isNewHairOrMakeup(const std::string& name);
    void initialAlertSetup(const std::string& superType);
    void updateAlertTagState(bool selected);
    void setCanShowUnwornLabel(bool can);
    void setIsBorrowable(bool borrowable);
    /// Shows the owned tick.
    void showBought();
    void showItemAsBought(engine::Node* = nullptr) { showBought(); }
    void showBonus();
    /// For good: the owned tick cannot show afterwards.
    void hideAllAlerts();
    void removeAlerts();

    void updatePrice(std::int64_t boostExpiry);
    void updatePriceWorker();
    void notify(const char* kindName, std::int32_t id, const std::vector<UpdatedProperty>& changes) override;

    // Selection, the option button and its purchase (Options.cpp)

    void toggleSelected(bool selected);
    /// Decides between buying and resetting, by the closet of that user.
    void setButtonStates(std::int64_t userId);
    void initializeShopStyleStates();
    void showCurrentButtonStates(bool selected);
    void setEnabledBuyResetButton(bool enabled);
    /// Turns the info button into a tick.
    void checkShopItemAsOwned();
    void removeOverlayButtonHandlers();
    void setEnabledAllShopButtons(bool enabled);
    bool isBorrowedItem() const;
    void activateBuyGarment(engine::Node* sender = nullptr);
    void activateResetGarment(engine::Node* sender = nullptr);
    /// The tap on the confirm button.
    void buyYesHandler(engine::Node* sender = nullptr);

    // Properties

    bool getIsClanBought() const { return isClanBought; }
    void setIsClanBought(bool bought) { isClanBought = bought; }
    bool getIsSleepingFriend() const { return isSleepingFriend; }
    void setIsSleepingFriend(bool sleeping) { isSleepingFriend = sleeping; }
    bool getIsParentOverlay() const { return isParentOverlay; }
    void setIsParentOverlay(bool overlay) { isParentOverlay = overlay; }
    bool getIsBorrowed() const { return isBorrowed; }
    void setIsBorrowed(bool borrowed) { isBorrowed = borrowed; }
    bool getIsClanBorrowable() const { return isClanBorrowable; }
    void setIsClanBorrowable(bool borrowable) { isClanBorrowable = borrowable; }
    bool getBtnSwallowTouches() const { return btnSwallowTouches; }
    void setBtnSwallowTouches(bool swallow) { btnSwallowTouches = swallow; }
    bool getIsPriceEnabled() const { return isPriceEnabled; }
    void setIsPriceEnabled(bool enabled) { isPriceEnabled = enabled; }
    bool getIsInfoEnabled() const { return isInfoEnabled; }
    void setIsInfoEnabled(bool enabled) { isInfoEnabled = enabled; }
    bool getUseFakeData() const { return useFakeData; }
    void setUseFakeData(bool fake) { useFakeData = fake; }
    int getAccessoryHairCombo() const { return accessoryHairCombo; }
    void setAccessoryHairCombo(int accessoryId) { accessoryHairCombo = accessoryId; }
    bool getGarmentPack() const { return garmentPack; }
    void setGarmentPack(bool pack) { garmentPack = pack; }
    /// The event's restrictions that the garment breaks.
    const std::set<int>& getRestrictionFilterID() const { return restrictionFilterID; }
    void setRestrictionFilterID(std::set<int> ids) { restrictionFilterID = std::move(ids); }

    const std::function<void(std::int32_t)>& getBoughtGarmentCB() const { return BoughtGarmentCB; }
    void setBoughtGarmentCB(std::function<void(std::int32_t)> callback) { BoughtGarmentCB = std::move(callback); }
    const std::function<void()>& getFailedGarmentCB() const { return FailedGarmentCB; }
    void setFailedGarmentCB(std::function<void()> callback) { FailedGarmentCB = std::move(callback); }
    /// Whether the garment can be borrowed now.
    const std::function<bool(std::int32_t)>& getcanBorrowDelegate() const { return canBorrowDelegate; }
    void setcanBorrowDelegate(std::function<bool(std::int32_t)> query) { canBorrowDelegate = std::move(query); }
    // The tile only holds these three for its host.
    const std::function<void(std::int32_t)>& getborrowDelegate() const { return borrowDelegate; }
    void setborrowDelegate(std::function<void(std::int32_t)> callback) { borrowDelegate = std::move(callback); }
    const std::function<std::int32_t()>& getGetBorrowedGarmentId() const { return GetBorrowedGarmentId; }
    void setGetBorrowedGarmentId(std::function<std::int32_t()> query) { GetBorrowedGarmentId = std::move(query); }
    const std::function<void()>& getWearBorrowedGarment() const { return WearBorrowedGarment; }
    void setWearBorrowedGarment(std::function<void()> callback) { WearBorrowedGarment = std::move(callback); }

    // Set by the host.

    std::int32_t garmentId;
    /// Sent with a purchase; the event may also unlock all hair or makeup.
    std::int64_t eventId = -1;
    /// The host handles taps on "btn", and selecting shows the option button.
    bool isDressingRoomTile = false;
    bool isShopTile = false;
    bool swallowTileTouches = false;
    bool showBonusTag = false;
    /// No option button and no info button.
    bool hideOptionButtons = false;
    /// The icon waits while this screen's transition runs. It must outlive the tile's time in the scene.
    PlacableLayout* hostScene = nullptr;
    /// Called as the garment's popup closes, with a node whose tag is the garment's id.
    TapHandler modalCloseDelegate;

    // Kept by the tile; hosts read these.

    bool isBorrowable = false;
    bool breaksRestriction = false;
    bool isLocked = false;
    bool isOwned = false;
    /// The tile is selected, and so grey.
    bool selectionGreyed = false;
    AlertTag alertTagType = AlertTag::None;
    std::set<ButtonState> buttonStates;

protected:
    /// Puts the icon over "img", which shows a wheel until the picture has loaded. Nothing when it is there already.
    void attachIcon();
    /// At once when its picture has loaded, else as soon as it has.
    void greyIcon();
    void restoreIconProgram();
    /// Centres the spinner of "loading" and hides it.
    void hideLoadingSpinner();
    /// Shows the price, and keeps it in step with the clan boost until the tile leaves the scene.
    void startPrice();
    void stopPrice();
    /// The brand's name in "txt_brand", and the mark "designer".
    void showBrand(std::int32_t brandId);
    /// Shows or hides a widget that not every tile layout has.
    void showIfPlaced(std::string_view path, bool visible);
    void setTextIfPlaced(std::string_view path, const std::string& text, Fit fit = Fit::None);

    engine::Ref<GarmentIcon> garmentIcon;
    engine::Ref<engine::Program> savedIconProgram;
    bool greyOnLoad = false;
    /// Counts draws while a boosted price shows; negative otherwise.
    int priceRefreshCounter = -1;

private:
    struct Facts;

    // Filling
    void fill();
    void showTexts(const Facts& item);
    void setUpLink(const Facts& item);
    void setUpTaps(const Facts& item);
    void showHairAndMakeupMarks(const Facts& item);
    void forgetPreviousGarment();
    std::int64_t closetId() const;

    // The icon
    void finishLoadedIcon();
    void turnSpinner();
    void showSelectionGrey(bool selected);
    void showRestrictedCover();
    void showButtonGrey(std::optional<bool> strong);

    // Locks and taps
    /// The closet value that unlocks the item, as the server wrote it; nothing for an item that is not locked.
    std::optional<std::string> getLockedGarmSet() const;
    bool isUnlockedByEvent() const;
    void sendLike(const char* action, engine::Node* sender);
    void likecallbk(const GameJSONValue& data, bool success, bool handled);

    // Tags and the price
    /// False when the tag stays hidden.
    bool showTag(AlertTag tag, bool wanted);
    bool isNewArrival(const std::string& superType) const;
    void showBorrowedTag();
    bool canBorrowNow() const { return canBorrowDelegate && canBorrowDelegate(garmentId); }
    bool isUnwornIn(std::int64_t userId) const;
    void countPriceDraw();

    // The option button
    PlacableButton* actionButton() const;
    void disarmActionButton();
    void armActionButton();
    void setInfoButtonAvailable(bool available);
    void slideToConfirm(const std::string& priceText);
    void playButtonAnimation(engine::Node* actor, const char* label, void (GarmentIconLayout::*finished)());
    void listenForDroppedPurchase();
    void stopButtonAnimation();
    void purchaseCompleted();
    void purchaseHandedOver();
    void purchaseFailed();
    void endPurchase();
    void playAnimation();
    void animationInFinished();
    void animationOutFinished();
    void animationConfirmFadeFinished();
    void animationOwnedFinished();

    bool useAltLayout;
    bool btnSwallowTouches;
    bool isPriceEnabled;
    bool isInfoEnabled;
    bool useFakeData;
    int accessoryHairCombo;
    bool garmentPack;

    bool isClanBought = false;
    bool isSleepingFriend = false;
    bool isParentOverlay = false;
    bool isBorrowed = false;
    bool isClanBorrowable = false;
    bool modalButtonEnabled = true;
    bool hairAccessoryLocked = false;
    std::set<int> restrictionFilterID;

    bool hasEntered = false;
    /// The texts, price and tags are those of `garmentId`.
    bool filled_ = false;
    bool showsPrice_ = false;
    bool iconPlaced = false;
    std::string downloadUrl;

    bool canShowUnwornLabel = true;
    bool alertTagsFixed = false;
    engine::Node* activeAlertTag = nullptr;
    /// Whose model the tile observes.
    std::optional<std::int64_t> observedUserId_;

    bool infoButtonShown = false;
    bool resetUnworn = false;
    bool resetTapped = false;
    bool buyTapped = false;
    /// `isBuying` is this tile's doing.
    bool ownsPurchase_ = false;
    engine::Ref<VQAnimation> buttonAnimation;
    /// Never plays: it remembers where the action button rests.
    engine::Ref<VQAnimation> restingPose_;
    engine::Ref<BuyItemClass> purchase;
    /// Hears of the purchase's own call given up on, while it is out.
    DroppedCalls droppedPurchase_;

    std::function<void(std::int32_t)> BoughtGarmentCB;
    std::function<void()> FailedGarmentCB;
    std::function<void(std::int32_t)> borrowDelegate;
    std::function<bool(std::int32_t)> canBorrowDelegate;
    std::function<std::int32_t()> GetBorrowedGarmentId;
    std::function<void()> WearBorrowedGarment;
};

} // namespace velloquin
