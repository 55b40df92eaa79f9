/*
 * Puts a video player into a row of a generic popup and ties its playback to the popup's life.
 * `onEnter` finds and sizes the container, so the `init` that takes a file name has to come after
 * it; before that it makes no player. Playback can begin from the end of the entry transition or
 * from `update`, once no animation runs, and both go through `playVideo`. The playback methods do
 * nothing without a player or after an error, so callers need not check first.
 */
#include "Layouts/PopupScenes/Tutorials/VideoPlayerPopup.h"

#include "Engine/Files/FileUtils.h"
#include "Engine/Video/VideoPlayer.h"
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Tutorials/VideoPlayerPopupData.h"
#include "Platform/Services/BackKey.h"
#include "UI/Animation/AnimationManager.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/SimpleFileIO.h"

namespace velloquin {

using engine::Node;
using engine::VideoPlayer;

REGISTER_SCENE(VideoPlayerPopup);

namespace {

constexpr float kCloseButtonReach = 0.1f;

} // namespace

VideoPlayerPopup::VideoPlayerPopup()
{
    setKeypadEnabled(true);
    scheduleUpdate();
}

VideoPlayerPopup::~VideoPlayerPopup()
{
    setKeypadEnabled(false);
    unscheduleUpdate();
}

const VideoPlayerPopupData* VideoPlayerPopup::videoData() const
{
    return sceneDataAs<VideoPlayerPopupData>();
}

void VideoPlayerPopup::onEnter()
{
    parseIfEmpty();
    listenForConnectionErrors();
    GenericPopup::onEnter();

    if (findOptional<PlacableButton>("btn_close")) {
        findButton("btn_close")->isExtraTouchBoundsEnabled(true, kCloseButtonReach);
        // The method is virtual, so a subclass that overrides it gets the tap through this same
        // pointer.
        onTap("btn_close", &VideoPlayerPopup::activateBtnClose);
        setGlyph("btn_close", "cross", Fit::Shrink);
    }

    PlacableLayout* row = createAndParseLayout("generic_vid_alt");
    videoContainer = row->findOptional("vid");
    // Data of another type counts as an unknown clip size. The container is sized before its row,
    // which copies the result.
    calculatePlayerDimensions(videoData() ? videoData()->videoSize : engine::Size());
    if (videoContainer)
        row->setContentSize(videoContainer->getContentSize());
    addRow(row);
    // Opened alone, the panel takes the clip's height; a paged popup resizes again under its own rows.
    resizePopupToContent();
    if (PlacableScrollView* list = getScrollView())
        list->scrollEnabled = false;
}

// The width comes from the list and the height follows the clip: a 1280 by 720 clip in a list 640
// wide gets 720 / 1280 * 640 = 360. Without a container or a list the sizes stay as they are.
void VideoPlayerPopup::calculatePlayerDimensions(engine::Size videoSize)
{
    PlacableScrollView* list = getScrollView();
    if (!videoContainer || !list)
        return;
    const float width = list->getContentSize().width;
    float height = width;
    // A clip of no width keeps the square: its proportions are unknown.
    if (videoSize.width > 0 && videoSize.height > 0)
        height = videoSize.height / videoSize.width * width;
    videoContainer->setContentSize({width, height});
}

void VideoPlayerPopup::init(const std::string& fileName, engine::Size /*size*/, bool loop)
{
    // The old player is taken out of the container before its reference is dropped. Otherwise the
    // container would still hold it beside the new one.
    if (player) {
        player->removeFromParent();
        player = nullptr;
    }
    if (!videoContainer)
        return;
    player = engine::make<VideoPlayer>(videoContainer->getContentSize());
    // The callback looks up `player` when the event arrives, not when the listener is set.
    player->setEventListener(
        [this](VideoPlayer::Event event) { videoEventCallback(player.get(), static_cast<VideoEvent>(event)); });
    player->setAnchorPoint({0, 0});
    player->setKeepAspectRatio(true);
    player->setFullScreen(false);
    player->setLooping(loop);
    // The name comes from a script: only a file of the package itself is played, never a path.
    player->setFileName(simple_file_io::isPlainFileName(fileName) ? engine::fileUtils().fullPathForFilename(fileName)
                                                                  : std::string());
    videoContainer->addChild(player);
}

// Safe to call twice, as both starting paths may do: a player that is already playing is left
// alone.
void VideoPlayerPopup::playVideo()
{
    if (player && !player->isPlaying() && !videoFailed)
        player->play();
}

void VideoPlayerPopup::stopVideo()
{
    if (player && player->isPlaying() && !videoFailed)
        player->stop();
}

void VideoPlayerPopup::pauseVideo()
{
    if (player && player->isPlaying() && !videoFailed)
        player->pause();
}

void VideoPlayerPopup::resumeVideo()
{
    if (player && !player->isPlaying() && !videoFailed)
        player->resume();
}

// Only an error matters here. The flag is never cleared, so it also silences any player that a
// later `init` makes.
void VideoPlayerPopup::videoEventCallback(Node*, VideoEvent event)
{
    if (event == VideoEvent::Error)
        videoFailed = true;
}

// Polls each frame until the popup is running and no animation plays. The flag is cleared before
// the call, so `popupDoneAnimating` is reached from here only once.
void VideoPlayerPopup::update(float)
{
    if (!waitingForAnimations_ || !isRunning() || AnimationManager::getInstance()->isAnimationPlaying())
        return;
    waitingForAnimations_ = false;
    popupDoneAnimating();
}

void VideoPlayerPopup::popupDoneAnimating()
{
    playVideo();
}

void VideoPlayerPopup::actionSequenceFinished(Node* node, Transition transition)
{
    GenericPopup::actionSequenceFinished(node, transition);
    if (transition == kTransition_In)
        playVideo();
}

void VideoPlayerPopup::activateBtnClose(Node*)
{
    sceneStack().popPopup(false);
}

void VideoPlayerPopup::onBackKey(engine::Event* event)
{
    if (handlingBackKey_ || !handleBackKey(BackKeyKind::Popup, event, this))
        return;
    // Closing may release the last other reference to this popup, and the flag below is written
    // afterwards. The local reference keeps the object alive until then, while the flag keeps a
    // nested back key from closing twice.
    const engine::Ref<VideoPlayerPopup> keepAlive(this);
    handlingBackKey_ = true;
    activateBtnClose(nullptr);
    handlingBackKey_ = false;
}

// Changes visibility only: a clip that is playing is not paused here while it is hidden.
void VideoPlayerPopup::setPlayerVisible(bool visible)
{
    if (player)
        player->setVisible(visible);
}

void VideoPlayerPopup::connectionErrorWillShow()
{
    setPlayerVisible(false);
}

void VideoPlayerPopup::connectionErrorWillHide()
{
    setPlayerVisible(true);
}

void VideoPlayerPopup::prepareHideSelfForOtherPopup()
{
    GenericPopup::prepareHideSelfForOtherPopup();
    setPlayerVisible(false);
}

void VideoPlayerPopup::prepareShowSelfFromOtherPopup()
{
    GenericPopup::prepareShowSelfFromOtherPopup();
    setPlayerVisible(true);
}

} // namespace velloquin
