#pragma once

#include "Engine/Base/FastDelegate.h"
#include "Engine/Scene/Sprite.h"
#include "Network/NetworkCallbackThread.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
struct HttpResponse;
}

namespace velloquin {

struct GarmentIconOptions {
    /// The photograph in place of the drawing.
    bool real = false;
    /// Gets the garment ready to wear before the icon shows.
    bool assetsFirst = false;
    /// The accessory to get ready with a hair; -1 lets the dressing scene choose.
    int hairAccessoryId = -1;
    /// A picture in place of the catalogue's.
    std::string downloadUrl;
};

/// The picture of a garment, or of a saved look, in a list or a popup. It fetches its picture when it enters the stage,
/// loads it in a work order and fades in.
///
///     tile->addChild(engine::make<GarmentIcon>(garmentId, GarmentIconOptions{.assetsFirst = true}));
class GarmentIcon : public engine::Sprite, public NetworkCallbackThread {
public:
    static constexpr std::int64_t kNoOutfit = -1;

    explicit GarmentIcon(std::int32_t garmentId, GarmentIconOptions options = {});
    GarmentIcon(std::vector<std::int32_t> garmentIds, std::int64_t outfitId);
    ~GarmentIcon() override;

    /// Whether everything that was asked for has answered.
    bool isSafe() const;
    bool isLoaded() const { return loaded_; }

    const std::string& getDownloadURL() const { return options_.downloadUrl; }
    void setDownloadURL(std::string url) { options_.downloadUrl = std::move(url); }
    /// The picture is fitted into this. Without a box it takes its parent's height.
    void setBox(engine::Size box) { box_ = box; }

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    void draw(engine::Renderer& renderer, const engine::Transform& nodeToWorld) override;

private:
    /// Where a picture comes from, and its name and version in the asset cache.
    struct Source {
        std::string localName;
        std::string url;
        int version = -1;
    };

    bool showsGarment() const;
    void setHairAccessoryIdIfNeeded();
    void addWorker();
    void addGarmentIcon();
    void addCompanion();
    void pushBackBlackHair();
    void downloadAssetsIfNeeded();
    void garmentsDownloadedCallback();

    Source garmentPicture() const;
    void downloadIconIfNeeded();
    void iconDownloadedCallback(const engine::HttpResponse* response, std::int32_t garmentId);
    bool loadJpeg();
    void fitGarmentPicture();

    Source outfitPicture() const;
    void downloadAvatarIcon();
    void avatarIconDownloadedCallback();
    bool loadAvatarIcon();

    void request(const Source& source, engine::FastDelegate1<const engine::HttpResponse*> callback);
    bool loadPicture(const Source& source);
    void expectAnswers(int count);
    void countAnswer();

    std::vector<std::int32_t> garmentIds_;
    std::int64_t outfitId_ = kNoOutfit;
    GarmentIconOptions options_;
    engine::Size box_;

    bool isHairAccessory_ = false;
    int hairAccessoryId_ = 0;
    bool loaded_ = false;
    bool fadedIn_ = false;
    int retries_ = 0;

    // Answers arrive on the transfers' threads.
    std::atomic<int> awaitedAnswers_ = 0;
    std::atomic<bool> answered_ = false;
    std::atomic<bool> downloadsDone_ = false;
};

} // namespace velloquin
