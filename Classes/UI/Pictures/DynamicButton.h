#pragma once

#include "Engine/Base/FastDelegate.h"
#include "UI/Pictures/PictureFit.h"
#include "UI/Widgets/PlacableSprite.h"

#include <map>

namespace velloquin {

class GameJSONValue;

/// A parent that says how large the scenery around its avatar must be drawn.
class SceneryParent {
public:
    virtual float getSceneryScale() const = 0;

protected:
    ~SceneryParent() = default;
};

/// A tappable picture from the content server. It downloads when it enters the scene or is told to, fits the picture
/// into its box by its PictureOptions and fades it in.
///
///     auto* logo = find<DynamicButton>("img_logo");
///     logo->cropToFill = true;
///     logo->showPicture(brand.logoUrl, brand.version);
class DynamicButton : public PlacableSprite, public PictureOptions {
public:
    using ImageDelegate = engine::FastDelegate1<DynamicButton*>;
    static constexpr int kNoVersion = -1;

    DynamicButton();
    ~DynamicButton() override;
    static DynamicButton* createWithJSON(engine::Node* parent, const GameJSONValue& element,
                                         const std::string& layoutName);

    /// Both ignore a URL that is empty, "null" or without an extension, and start no download.
    void setURLAndVersion(const std::string& url, int version, bool forceSuffix = false);
    void setMaskURL(const std::string& url);
    void startDownload();
    /// The file of the picture on show, once its download has completed; empty before.
    std::string getDownloadedFilePath() const;
    /// Sets the URL and starts the download.
    void showPicture(const std::string& url, int version = kNoVersion, bool forceSuffix = false);
    /// Shows a picture that is already at hand, fitted like a downloaded one.
    void swapTexture(engine::Texture* texture);
    /// Forgets the picture, its mask and the two delegates, unless `keepContent`.
    void clear(bool keepContent = false);
    /// Shows on the next frame what the button holds, as a look's picture does once its figure has been drawn: the
    /// display flags become kShowWhenReady alone, and the picture and mask count as installed.
    void revealOnNextFrame();

    /// Shows a player's rendered look. A size without width means the widget's own.
    void createAvatarPreview(const std::string& url, engine::Size size, ImageDelegate callback = {});
    /// The picture is cached under `downloadFolder` where its URL has `defaultFolder`.
    void setDefaultImageDownloadFolder(std::string downloadFolder, std::string defaultFolder);
    /// The file that a button showing the rendered look at `url`, with those folders, loads once it is downloaded;
    /// empty for a name that is not safe.
    static std::string renderedLookPathOnDisk(const std::string& url, const std::string& downloadFolder,
                                              const std::string& defaultFolder);
    void setOldSize(engine::Size size, bool capWidth = false);
    const std::string& getImageURL() const { return image_.url; }
    int getVersion() const { return version_; }
    /// True from the moment a picture has faded in.
    bool isDisplayingContent() const { return displaying_; }

    void applyGreyShader();
    void removeGreyShader() override;
    void applyPulseEffect();
    void removePusleEffect();
    void createCircleShader();

    void setEnabled(bool enabled) override;
    void setTouchAllowed(bool allowed, bool) override { setEnabled(allowed); }
    bool isButton() const override { return true; }
    void triggerTap();

    void setMetadata(const std::string& key, std::string value) { metadata_[key] = std::move(value); }
    std::string getMetadata(const std::string& key) const;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(engine::Renderer& renderer, const engine::Transform& toWorld) override;
    void draw(engine::Renderer& renderer, const engine::Transform& toWorld) override;

    ImageDelegate onImageReady;
    /// Called at the fourth failure, when `retryDownloads` is set and `downloadRetries` was started at 0.
    ImageDelegate onImageFailed;
    bool retryDownloads = false;
    int downloadRetries = -1;
    bool fadeInOnLoad = true;
    bool showGrey = false;
    /// The picture is drawn far smaller than it is and has thin lines, which plain sampling breaks up: it is sampled
    /// from mipmaps. Set before it loads.
    bool smoothWhenSmall = false;
    /// A picture or mask has been installed; kShowWhenReady consumes them.
    bool contentShown = false;
    bool maskApplied = false;

    static inline int instanceCount = 0;

private:
    /// The picture's or the mask's way from a URL to a texture.
    struct Download {
        enum class State { Idle, Pending, Downloaded, Loading, Done };

        /// With the device's suffix.
        std::string url;
        /// Worked out at the first attempt, from options that may be set only meanwhile.
        std::string localName;
        std::string remoteUrl;
        int version = kNoVersion;
        int mode = 0;

        State state = State::Idle;

        std::string pathOnDisk() const;
    };

    static std::string appendAssetUrl(const std::string& url, bool force);
    /// The local name and the address of a rendered look's picture, from its URL.
    static void nameAvatarPicture(Download& picture);
    void applyClearTimeVisibility();
    void resolveImageSource();
    void startImageDownload();
    void startImageMaskDownload();
    void processDownload();
    void processMaskDownload();
    void updateImageFromDownload();
    void updateImageMaskFromDownload();
    void startLoads();
    bool readAvatarHeader();
    void cancelDownloads();

    void completeImageMaskTexture(engine::Texture* texture);
    void handleFailedLoad();
    void deleteDownloadedFile();
    void applyFit();

    void setupShader();
    engine::Rect clipArea(const engine::Transform& parentToWorld) const;

    void touchBegan(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    void touchCancelled();
    void addDelayedRelease();

    Download image_;
    Download mask_;
    int version_ = kNoVersion;
    std::string defaultFolder_;
    std::string downloadFolder_;
    AvatarPictureHeader avatarHeader_;
    engine::Ref<engine::Texture> maskTexture_;
    bool displaying_ = false;
    bool clipToOldSize_ = false;
    engine::Vec2 placedPosition_;
    std::optional<engine::Vec2> fittedPosition_;

    bool greyApplied_ = false;
    bool circular_ = false;
    bool pulsing_ = false;
    bool pulseRising_ = true;
    float pulseLevel_ = 0;

    bool enabled_ = true;
    bool tracking_ = false;
    engine::Vec2 touchStart_;
    /// When not zero, a tap must end inside it.
    engine::Rect touchRect_;
    std::map<std::string, std::string> metadata_;
};

} // namespace velloquin
