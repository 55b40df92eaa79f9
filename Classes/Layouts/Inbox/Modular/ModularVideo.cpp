/*
 * Shows a looping clip from the package inside a layout's "vid" button, with a still poster as
 * that button's texture. The create method lays the module out, checks the clip's name, then sets
 * the poster and adds a stopped player; the end of the incoming transition starts it. The player
 * is thrown away and rebuilt when the app returns to the foreground, and hidden while a connection
 * error shows. Both paths to playback go through play, which checks the shared failure flag.
 */
#include "Layouts/Inbox/Modular/ModularVideo.h"

#include "Engine/Files/FileUtils.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Video/VideoPlayer.h"
#include "UI/Pictures/DynamicButton.h"
#include "Utilities/SimpleFileIO.h"

namespace velloquin {

namespace {

using engine::VideoPlayer;

} // namespace

ModularVideo::~ModularVideo() = default;

// Cuts at the last dot, so "walk.v2.mp4" gives "walk.v2.jpg"; a name without a dot keeps its whole
// text, and "walk" gives "walk.jpg".
std::string ModularVideo::posterNameOf(const std::string& videoName)
{
    const std::size_t dot = videoName.rfind('.');
    return (dot == std::string::npos ? videoName : videoName.substr(0, dot)) + ".jpg";
}

ModularBase* ModularVideo::create(const GameJSONValue& element, ModularPopup*)
{
    auto* video = engine::create<ModularVideo>();
    video->parseLayout();
    auto* screen = video->findOptional<DynamicButton>("vid");
    if (!screen)
        return video;
    // The name comes from the server: only a file of the package itself is played, never a path.
    const std::string name = element["name"].GetString();
    // A refused name leaves the module in place without a player or poster. With videoPlayer null,
    // the later callbacks do nothing.
    if (!simple_file_io::isPlainFileName(name)) {
        video->playbackFailed = true;
        return video;
    }
    video->videoFileName = name;
    video->showPoster();
    video->createPlayer(screen, screen->getContentSize());
    return video;
}

void ModularVideo::onEnter()
{
    ModularBase::onEnter();
    listenForConnectionErrors();
}

void ModularVideo::showPoster()
{
    auto* screen = findOptional<DynamicButton>("vid");
    if (!screen)
        return;
    if (engine::Texture* poster = engine::textureCache().addImage(posterNameOf(videoFileName)))
        screen->swapTexture(poster);
}

void ModularVideo::createPlayer(engine::Node* parent, engine::Size size)
{
    videoPlayer = engine::make<VideoPlayer>(size);
    videoPlayer->setAnchorPoint({0, 0});
    videoPlayer->setKeepAspectRatio(true);
    videoPlayer->setFullScreen(false);
    videoPlayer->setLooping(true);
    videoPlayer->setFileName(engine::fileUtils().fullPathForFilename(videoFileName));
    // The flag is not cleared anywhere in this class, so after one Error a player rebuilt on
    // return to the foreground is not started either.
    videoPlayer->setEventListener([this](VideoPlayer::Event event) {
        if (event == VideoPlayer::Event::Error)
            playbackFailed = true;
    });
    parent->addChild(videoPlayer);
}

void ModularVideo::play()
{
    if (videoPlayer && !playbackFailed && !videoPlayer->isPlaying())
        videoPlayer->play();
}

void ModularVideo::actionSequenceFinished(engine::Node*, Transition transition)
{
    if (transition == kTransition_In)
        play();
}

void ModularVideo::onApplicationWillEnterForeground()
{
    if (!videoPlayer)
        return;
    // Parent and size must be read before the player is removed and released, since createPlayer
    // needs both to put the new one in the same place.
    engine::Node* parent = videoPlayer->getParent();
    const engine::Size size = videoPlayer->getContentSize();
    videoPlayer->stop();
    videoPlayer->removeFromParent();
    videoPlayer = nullptr;
    if (!parent)
        return;
    createPlayer(parent, size);
    play();
}

void ModularVideo::connectionErrorWillShow()
{
    if (videoPlayer)
        videoPlayer->setVisible(false);
}

void ModularVideo::connectionErrorWillHide()
{
    if (videoPlayer)
        videoPlayer->setVisible(true);
}

} // namespace velloquin
