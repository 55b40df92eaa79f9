#pragma once

#include "Engine/Base/Ref.h"
#include "Network/DroppedCalls.h"
#include "Platform/Services/Pictures.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class GameJSONValue;
class ProfileHeaderAlt;
class ProfileStat;
class ScrollCell;
class TabbedLayout;

/// The body of every profile: it fills a list that its host owns with the pages about (header and figures), closet,
/// looks and likes, and owns the pages' server calls. The classic interface pins its own bar of the four pages at the
/// top of the list; the modern one shows only the about page, under which the host lists the rest.
///
/// The page's grids are four tiles wide. Rows that fill the list's first screen are built at once; later rows are
/// cells of the measured size whose tiles are made as they come into view.
class ProfileLayout : public PlacableLayout, public ImagePickerDelegate {
public:
    enum Page : int { kNoPage = -1, kAboutPage = 0, kClosetPage = 1, kLooksPage = 2, kLikesPage = 3 };

    /// What a queued module becomes.
    enum ModuleKind : int {
        kGarmentTile = 0,
        kLookCard = 1,
        kBrandTile = 2,
        kLikedGarmentsHeader = 3,
        kLikedLooksHeader = 4,
        kLikedBrandsHeader = 5,
    };

    /// The figures of the about page.
    enum EStatType : int {
        kStyleStars = 0,
        kCareerStars = 1,
        kClosetValue = 2,
        kSeasonalClosetValue = 3,
        kLends = 4,
        kLikes = 5,
        kFriends = 6,
        kFashionHouse = 7,
    };

    struct ModuleInfo {
        std::int64_t id = -1;
        int kind = kGarmentTile;
    };

    static constexpr int kGridWidth = 4;
    static constexpr int kBatchSize = 24;
    /// Rows up to this one keep their tiles when they leave the view.
    static constexpr int kRowsKeptBuilt = 30;
    /// Photos smaller than this on both sides are refused.
    static constexpr int kSmallestPhotoSide = 316;

    /// A user id of -1 is the current player's. `requestedLikesGroup` is 3, 4 or 5, or -1 for none.
    ProfileLayout(PlacableLayout* host, PlacableScrollView* scrollView, TabbedLayout* tabBar, std::int32_t userId,
                  int requestedPage, int requestedLikesGroup);
    ~ProfileLayout() override;

    std::string getObjectType() const override { return "ProfileLayout"; }
    std::int64_t getObjectDataId() const override { return firstCellIndex; }
    void update(float dt) override;
    /// Forgets the likes and builds the current page again.
    void reloadScene() override;

    virtual bool getIsMovingCell() const { return isMovingCell; }
    virtual void setIsMovingCell(bool moving) { isMovingCell = moving; }
    virtual int getClosetValueTierStoryId() const { return closetValueTierStoryId; }
    virtual void setClosetValueTierStoryId(int storyId) { closetValueTierStoryId = storyId; }
    virtual bool getLoadingUserOutfits() const { return outfitsLoading; }
    virtual void setLoadingUserOutfits(bool loading) { outfitsLoading = loading; }
    virtual bool getRequestPending() const { return requestPending; }
    virtual void setRequestPending(bool pending) { requestPending = pending; }
    virtual const TapHandler& getRequestFinishedCallback() const { return requestFinishedCallback; }
    /// While set, the next page reply calls it, with null, instead of building cells: the host is closing.
    virtual void setRequestFinishedCallback(TapHandler callback) { requestFinishedCallback = std::move(callback); }
    virtual bool getCanChangePicture() const { return canChangePicture; }
    virtual void setCanChangePicture(bool can) { canChangePicture = can; }
    virtual const std::function<void()>& getCreateModulesCallback() const { return createModulesCallback; }
    /// Called once the first page is built.
    virtual void setCreateModulesCallback(std::function<void()> callback)
    {
        createModulesCallback = std::move(callback);
    }

    void setProfileName(const std::string& name);
    /// Sends again, after a return from the background, what a load-more was waiting for.
    void rerunActionOnEnteringForeground();
    /// Gives the icons of the look cards in view precedence over other work.
    void rePrioritizeWorkOrders(int priority);

    void enableTabs(bool enabled);
    void activateTabs() { enableTabs(true); }
    void enableTabsDelayed(float);

    // The pages, and the groups of the likes page.
    void tabActionOne(engine::Node* sender = nullptr);
    void tabActionTwo(engine::Node* sender = nullptr);
    void tabActionThree(engine::Node* sender = nullptr);
    void tabActionFour(engine::Node* sender = nullptr);
    void tabSubOne(engine::Node* sender = nullptr);
    void tabSubTwo(engine::Node* sender = nullptr);
    void tabSubThree(engine::Node* sender = nullptr);

    void loadMoreData();
    void loadCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);

    void showImagePicker(engine::Node* sender = nullptr);
    void imageSelected(const std::string& picture, int width, int height) override;
    void imageSelectionCancelled() override {}

    /// Whether the garment is among the current player's unworn ones.
    static bool hasBonus(std::int64_t garmentId);
    /// One module, parsed; null for a garment the catalogue lacks or an unknown kind.
    PlacableLayout* getModule(std::int64_t id, int kind);
    void addWorkOrder(int priority, FastDelegate0 work, const std::string& name);

    ProfileHeaderAlt* getHeader() const { return header.get(); }
    int getCurrentPage() const { return currentPage; }
    int getCurrentLikesGroup() const { return currentLikesGroup; }
    std::int32_t getUserId() const { return userId; }
    const std::vector<std::int64_t>& getOutfitIds() const { return outfitIds; }
    /// The modules that the page's cells hold or will hold when they come into view, in order.
    std::vector<ModuleInfo> getPlacedModules() const;

private:
    /// The refusal of a small photo waits for the next frame; a page that goes first takes it along.
    static constexpr const char* kTooSmallFunction = "ProfileLayout::showTooSmallPopup";
    /// Who made the page, which decides how it starts and what it tells its host.
    enum class HostKind { ClassicScene, ModernScene, ClassicPopup, ModernPopup };

    // Starting (ProfileLayout.cpp)
    HostKind hostKind() const;
    bool isOwnProfile() const;
    void buildPageTabs();
    void createModules();
    void runCreateModules();
    /// The start shared by every page reply: false when the host is closing and has been told.
    bool replyStarts();
    bool isSceneHost() const;
    /// The first request of the page: the player's looks in a scene, the player's clan in a popup.
    void askForFirstPage();
    void clanGetInfoCallback(const GameJSONValue& data, bool success, bool handled);
    void initialGetOutfitsDataCallback(const GameJSONValue& data, bool success, bool handled);

    // Pages (ProfileLayoutPages.cpp)
    void changeTabs(engine::Node* sender, int page);
    void runPageAction(int page);
    void requestOutfits(bool more);
    void requestLikes(bool more);
    /// The request of the page shown, once more: a return from the background dropped it before its reply.
    void askForPageAgain();
    bool addUserGarments();
    bool addLikedGarments();
    bool queueGarments(const std::vector<std::int32_t>& garmentIds);
    void queueOutfits(const std::vector<std::int64_t>& ids);
    void loadMoreOutfits();
    void endLoadingMore();
    void gotUserGarmentsData(const GameJSONValue& data, bool success, bool handled);
    void getOutfitsDataCallback(const GameJSONValue& data, bool success, bool handled);
    void readOutfitsReply(const GameJSONValue& data, bool success);
    void getLikesDataCallback(const GameJSONValue& data, bool success, bool handled);
    void imageUploaded(const GameJSONValue& data, bool success, bool handled);
    void showTooSmallPopup();
    void sendUpload();

    // The about page (ProfileLayoutAbout.cpp)
    void createAboutModules();
    void addSpacer();
    void createStatModule(int kind);
    void setStatModule(ProfileStat& stat, int kind);
    void toggleStatDisplay(engine::Node* sender);

    // Grids (ProfileLayoutGrid.cpp)
    void createGarmentIcons();
    void addBuiltModule(const ModuleInfo& module);
    void addLazyModule(const ModuleInfo& module);
    engine::Size sizeOfKind(int kind);
    PlacableLayout* createSeparator(const std::string& title);
    void createLikedIcons();
    void createRefineTabs();
    void removeRefineTabs();
    void selectLikesGroup(int group, engine::Node* sender);
    void followScrollWithSubTabs(int cellIndex);

    PlacableLayout* host;
    engine::Ref<PlacableScrollView> scrollView;
    engine::Ref<TabbedLayout> tabBar;
    engine::Ref<TabbedLayout> subTabBar;
    engine::Ref<ProfileHeaderAlt> header;

    int currentPage = kNoPage;
    int requestedPage;
    int requestedLikesGroup;
    int currentLikesGroup = kLikedGarmentsHeader;
    std::int32_t userId;
    int firstCellIndex = 0;

    std::vector<ModuleInfo> moduleQueue;
    std::map<int, std::vector<ModuleInfo>> cellModules;
    std::map<int, int> groupCells;
    std::map<int, engine::Size> sizes;
    int rowFill = 0;

    std::vector<std::int64_t> outfitIds;
    std::vector<std::int64_t> likedLookIds;
    std::vector<std::int64_t> likedGarmentIds;
    std::vector<std::int64_t> likedBrandIds;
    std::int32_t garmentsModelId = -1;
    int closetCount = 0;
    std::string pagingIndex;
    int closetValueTierStoryId = -1;
    int outfitCount = 0;
    int likesCount = 0;

    std::string pickedPicture;
    bool uploadPending = false;
    bool tabsDisabled = false;
    bool loadingMore = false;
    bool garmentsLoading = false;
    bool outfitsLoading = false;
    /// The closet was asked for on this page; a reply that leaves it uncached is not followed by another request.
    bool garmentsRequested = false;
    bool aboutBuilt = false;
    bool modulesReady = false;
    bool outfitsLoaded = false;
    bool outfitsLoadedOnce = false;
    bool iconsCreated = false;
    bool requestPending = false;
    /// Hears of the page's calls given up on; a notice's drops are taken back once, on the next frame.
    DroppedCalls droppedCalls_;
    bool dropsTakenBack_ = false;
    void pageCallDropped(const DroppedCall& call);
    TapHandler requestFinishedCallback;
    bool canChangePicture = false;
    std::function<void()> createModulesCallback;
    bool isMovingCell = false;
};

} // namespace velloquin
