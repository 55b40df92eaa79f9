#pragma once

#include "Avatar/Figure/DrawRules.h"
#include "Avatar/Garment.h"
#include "Avatar/HistoryOutfit.h"
#include "Avatar/Snapshot.h"
#include "Engine/Base/FastDelegate.h"
#include "Engine/Scene/Sprite.h"
#include "Network/NetworkCallbackThread.h"

#include <array>
#include <bitset>
#include <functional>
#include <map>

namespace engine {
struct HttpResponse;
}

namespace velloquin {

class GroupPainter;

/// The dressed figure. The sprite's own texture is the body; the pieces of what it wears are painted into nine group
/// textures, of which only those that a change touches are painted again. Its sources are in Figure/.
class Avatar : public engine::Sprite, public NetworkCallbackThread {
public:
    using garmentLayers = GarmentLayer;
    using GarmentDelegate = engine::FastDelegate1<Garment*>;

    /// What the dressing room keeps on the avatar, which itself reads none of it.
    struct Face {
        int faceId = 0;
        int makeupBaseId = 0;
        int lipTopId = 0;
        int lipBottomId = 0;
        int lashesId = 0;
        int browsId = 0;
    };

    Avatar();
    ~Avatar() override;

    // The body

    /// A packaged classic body, by its skin suffix. False when its picture does not load.
    bool initFromFile(const std::string& bodyName, bool rebuild, bool dressDefaults);
    /// A modern body. These answer false and show a wheel until its pictures and the person's face have arrived.
    bool initWithPersonData(int personId, bool rebuild, bool dressDefaults);
    bool initWithAvatarData(int avatarId, bool rebuild, bool dressDefaults);
    bool initFromData(bool rebuild, bool dressDefaults);

    /// The classic body's name, or the modern body's skin tone.
    const std::string& getSkin() const { return body_.skin; }
    bool isBodyReady() const { return body_.ready; }
    int getCurrentAvatarId() const { return body_.avatarId; }
    void setCurrentAvatarId(int avatarId) { body_.avatarId = avatarId; }
    int getCurrentPersonId() const { return body_.personId; }
    void setCurrentPersonId(int personId) { body_.personId = personId; }
    /// Its meshes bend the garments of its type, in place of their own.
    int getForcedSilhouette() const { return body_.forcedSilhouette; }
    void setForcedSilhouette(int silhouetteId) { body_.forcedSilhouette = silhouetteId; }

    // What it wears

    bool wearingSlot(int slot) const { return worn_.contains(slot); }
    bool wearingLayer(int layer) const { return layers_.contains(layer); }
    /// By catalogue id, so the built-in hair matches its twin.
    bool wearingGarment(const Garment* garment) const;
    Garment* getGarmentInSlot(int slot) const;
    Garment* getMakeup() const { return getGarmentInSlot(kSlotMakeup); }
    Garment* getHair() const { return getGarmentInSlot(kSlotHair); }
    Garment* getHairAccessory() const { return getGarmentInSlot(kSlotHairAccessory); }
    /// In slot order.
    std::vector<engine::Ref<Garment>> getGarments() const;
    std::vector<engine::Ref<Garment>> getGarmentsNoDefaults() const;
    GarmentPieceInfo getGarmentPieceInfoForLayer(int layer) const;

    /// "top", "bottom", "shoes", "body", or empty when nothing is missing.
    std::string getGarmentMissingToBeDecent() const;
    /// Whether the look is decent. Unlike the above it takes only leggings, not all of their slot, for a bottom.
    bool validateGarments() const;

    // Dressing. With `rebuild` the textures follow: at once, or in a work order when `deferred`.

    void addGarmentToSlot(Garment* garment, bool rebuild, int version = kNoGarmentVersion, bool deferred = true,
                          bool callerFlag = false);
    void addGarmentsToSlot(const std::vector<engine::Ref<Garment>>& garments, const std::vector<int>& versions,
                           bool rebuild, bool deferred);
    /// Puts on those of the garments that the registry knows, each at its catalogue version, and builds once, in a work
    /// order. Returns the ids put on; the others are passed over.
    std::vector<std::int32_t> wearKnownGarments(const std::vector<std::int32_t>& garmentIds);
    void RemoveGarment(Garment* garment, bool rebuild);
    /// Takes the default bra and underwear off under clothes, and puts them on where there are none.
    void calculateUndergarments();

    bool canTuck() const;
    bool isTucked() const { return tucked_; }
    void setTuck(bool tucked, bool rebuild);

    /// Told of each garment put on that is not built in.
    GarmentDelegate addGarmentDelegate;
    /// Told of each removal: with null when it came off, with the garment when it was not being worn.
    GarmentDelegate removeGarmentDelegate;
    /// Runs once, after the next build.
    void setAddGarmentsCompleteFunc(std::function<void()> completion);

    Face face;

    // The garment on loan; -1 for none

    std::int32_t getBorrowedGarmentID() const { return borrowed_.garmentId; }
    void setBorrowedGarmentID(std::int32_t garmentId) { borrowed_.garmentId = garmentId; }
    std::int32_t getBorrowedFromUser() const { return borrowed_.fromUser; }
    void setBorrowedFromUser(std::int32_t userId) { borrowed_.fromUser = userId; }
    std::int32_t getBorrowedUserType() const { return borrowed_.userType; }
    void setBorrowedUserType(std::int32_t userType) { borrowed_.userType = userType; }

    // Undo and redo

    void saveToHistory(std::int32_t borrowedGarmentId, std::int32_t borrowedFromUser, std::int32_t borrowedUserType);
    void undo(std::int32_t borrowedGarmentId, std::int32_t borrowedFromUser, std::int32_t borrowedUserType);
    void redo();
    bool canUndo() const { return historyIter_ > 0; }
    bool canRedo() const { return historyIter_ + 1 < static_cast<int>(history_.size()); }
    const std::vector<historyOutfit>& getGarmentHistory() const { return history_; }
    void setGarmentHistory(std::vector<historyOutfit> history) { history_ = std::move(history); }
    /// The number of entries after a save; the entry on show after an undo or redo.
    int getHistoryIter() const { return historyIter_; }
    void setHistoryIter(int iter) { historyIter_ = iter; }

    // Drawing

    void buildAvatarTexture(bool deferred);
    /// False after a build that met a missing picture or mesh: the avatar is hidden until the next one.
    bool isTextureReady() const { return textureReady_; }
    engine::Texture* getGroupTexture(int group) const { return groupTextures_.at(group); }
    /// The body and all groups in one picture.
    engine::Texture* getFigureTexture();
    /// A line for each piece of the last build of a modern body, naming its mesh.
    const std::string& getMeshReport() const { return meshReport_; }

    void setPositionAndScale(float x, float y, float scale);
    void setLoadingWheel(const engine::Node* parent);
    /// Renders the figure on its layout's background, or on white for a picture button. Calls back in a later frame.
    void takeSnap(engine::Node* container, SnapshotCallback callback);

    /// Drops pending work orders and download callbacks.
    void killCallbacks();
    void onExit() override;
    void draw(engine::Renderer& renderer, const engine::Transform& nodeToWorld) override;

private:
    struct Body {
        std::string skin;
        int avatarId = 0;
        int personId = 0;
        int forcedSilhouette = 0;
        bool ready = false;
        engine::Ref<engine::Texture> leftPart;
        engine::Ref<engine::Texture> rightPart;
    };
    struct BodyDownload {
        int pendingPictures = 0;
        bool allRequestsIssued = false;
        bool faceDownloaded = false;
        bool failed = false;
    };
    struct Loan {
        std::int32_t garmentId = -1;
        std::int32_t fromUser = -1;
        std::int32_t userType = -1;
    };

    void AddGarment(Garment* garment, int slot) { worn_[slot] = garment; }
    void addRegisteredGarment(int id, bool rebuild = false, int version = kNoGarmentVersion, bool deferred = true);
    void clearSlot(int slot) { RemoveGarment(getGarmentInSlot(slot), false); }
    void makeRoomFor(int slot);
    void prepareDress();
    void prepareOnePiece();
    void addGarmentFinished();
    bool wearingAnyOf(std::initializer_list<int> slots) const;

    historyOutfit currentOutfit(Loan loan, bool withBuiltIns) const;
    /// Takes a copy, since the delegates that it calls may change the history.
    void applyOutfit(historyOutfit outfit);
    bool restoreBody(const historyOutfit& outfit);

    void addBuiltInOutfit();
    void downloadPerson();
    void avatarDownloadCallback(const engine::HttpResponse* response);
    void defaultFaceDownloadCallback();
    void continueOnceBodyArrived();
    void initPersonAfterDownload();
    void tellHolderBodyArrived();
    void addLoadingWheel(engine::Vec2 position);
    void showLoadingWheel(bool show);

    DrawRules drawRules() const;
    void markLayerChanged(int layer);
    void markGroupOf(int layer);
    void addMasksToRebuildList(int layer);
    void buildAvatarTextureWorker();
    bool buildGroup(int group, GroupPainter& painter);
    void handleFailedPiece(const GarmentPieceInfo& info);
    void removeCorruptGarment(int garmentId);
    std::vector<engine::Texture*> texturesInDrawOrder() const;

    void onDraw(engine::Renderer& renderer, const engine::Transform& nodeToWorld);

    Body body_;
    BodyDownload download_;
    Loan borrowed_;

    std::map<int, engine::Ref<Garment>> worn_;
    std::map<int, GarmentPieceInfo> layers_;
    bool tucked_ = false;
    int pendingAdds_ = 0;
    std::vector<std::function<void()>> completions_;

    std::vector<historyOutfit> history_;
    int historyIter_ = 0;

    std::bitset<DrawRules::kGroupCount> dirtyGroups_;
    std::array<engine::Ref<engine::Texture>, DrawRules::kGroupCount> groupTextures_;
    /// The body and the groups in one texture, so that a frame blends one canvas and not twelve. Null when outdated.
    engine::Ref<engine::Texture> figure_;
    bool textureReady_ = false;
    std::string meshReport_;
    engine::Ref<engine::Node> loadingWheel_;
};

} // namespace velloquin
