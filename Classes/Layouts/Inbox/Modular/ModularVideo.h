#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/Inbox/Modular/ModularBase.h"

#include <string>

namespace engine {
class VideoPlayer;
}

namespace velloquin {

/// A packaged clip over its poster, playing in a loop once the popup has come in.
class ModularVideo : public ModularBase {
public:
    ModularVideo() : ModularBase("generic_vid") {}
    ~ModularVideo() override;
    static ModularBase* create(const GameJSONValue& element, ModularPopup* popup);

    void onEnter() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void onApplicationWillEnterForeground() override;

    /// The poster's name: the clip's, with the part after its last dot replaced by "jpg".
    static std::string posterNameOf(const std::string& videoName);

    engine::VideoPlayer* getVideoPlayer() const { return videoPlayer.get(); }
    bool hasPlaybackFailed() const { return playbackFailed; }

protected:
    void connectionErrorWillShow() override;
    void connectionErrorWillHide() override;

private:
    void showPoster();
    void createPlayer(engine::Node* parent, engine::Size size);
    void play();

    engine::Ref<engine::VideoPlayer> videoPlayer;
    bool playbackFailed = false;
    std::string videoFileName;
};

} // namespace velloquin
