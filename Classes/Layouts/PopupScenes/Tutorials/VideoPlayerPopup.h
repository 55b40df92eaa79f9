#pragma once

#include "Engine/Base/Ref.h"
#include "Engine/Math/Geometry.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <string>

namespace engine {
class VideoPlayer;
}

namespace velloquin {

class VideoPlayerPopupData;

/// A dialog that plays a packaged clip in a row as wide as its list. The clip starts once the popup has come in,
/// hides while the connection-error dialog or another popup covers it, and a player that reported an error keeps
/// still for good.
class VideoPlayerPopup : public GenericPopup {
public:
    enum class VideoEvent : int { Playing = 0, Paused = 1, Stopped = 2, Completed = 3, Error = 4 };

    VideoPlayerPopup();
    ~VideoPlayerPopup() override;

    void onEnter() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void prepareHideSelfForOtherPopup() override;
    void prepareShowSelfFromOtherPopup() override;
    void update(float dt) override;

    /// Only closes the popup.
    void activateBtnClose(engine::Node* sender = nullptr) override;
    /// The popup has come in and nothing plays any longer.
    virtual void popupDoneAnimating();

    using GenericPopup::init;
    /// A new player for the file, in place of the last one. The container decides the size.
    void init(const std::string& fileName, engine::Size size, bool loop);
    void playVideo();
    void stopVideo();
    void pauseVideo();
    void resumeVideo();
    void videoEventCallback(engine::Node* sender, VideoEvent event);
    /// Gives the container the list's width, and the clip's proportions when they are known.
    void calculatePlayerDimensions(engine::Size videoSize);

    engine::VideoPlayer* getPlayer() const { return player.get(); }
    bool hasVideoFailed() const { return videoFailed; }

protected:
    void onBackKey(engine::Event* event) override;
    void connectionErrorWillShow() override;
    void connectionErrorWillHide() override;

    const VideoPlayerPopupData* videoData() const;

    bool videoFailed = false;
    engine::Node* videoContainer = nullptr;
    engine::Ref<engine::VideoPlayer> player;

private:
    void setPlayerVisible(bool visible);

    bool waitingForAnimations_ = true;
    bool handlingBackKey_ = false;
};

} // namespace velloquin
