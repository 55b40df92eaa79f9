/*
 * Fetches one picture and wraps its texture in a button for the owner to show. create starts the
 * download, onImageDownloaded posts the next step as work, imageDownloadDone asks DynamicHelper
 * for the texture, and onImageRecieved stores the button before it reports that the picture is
 * ready. `file_` names the load both when it is requested and when it is cancelled, so it must not
 * change in between.
 */
#include "UI/Pictures/ScalableImageLayout.h"

#include "Network/NetworkManager.h"
#include "Network/Transfers/FileNames.h"
#include "Network/WorkQueue.h"
#include "UI/Pictures/DynamicHelper.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/SimpleFileIO.h"

namespace velloquin {

ScalableImageLayout* ScalableImageLayout::create(std::string path, int version, FastDelegate0 onReady,
                                                 FastDelegate0 onFailed)
{
    constexpr int kPriority = 9999;
    constexpr int kBackgroundMode = 20;
    auto* layout = engine::create<ScalableImageLayout>();
    if (!layout)
        return nullptr;

    NetworkManager::appendAssetUrl(path);
    layout->onReady_ = std::move(onReady);
    layout->onFailed_ = std::move(onFailed);
    layout->url_ = NetworkManager::getURLforFile(path);
    if (simple_file_io::isSafeRelativePath(path))
        layout->file_ = NetworkManager::getFilePathOnDisk(addURLVersionToFilename(path, version));
    NetworkManager::GetInstance()->CreateRequestWithHandlerAndSaveFile(
        path, {layout, &ScalableImageLayout::onImageDownloaded}, layout, kPriority, version, kBackgroundMode,
        layout->url_, true);
    return layout;
}

// Each call withdraws one stage at which the layout may be waiting: download, posted work or
// texture load.
ScalableImageLayout::~ScalableImageLayout()
{
    cancelImageReadyCallback();
    WorkQueue::getInstance()->removeWorkers(this);
    DynamicHelper::Get()->cancelLoadImage(file_, this);
}

void ScalableImageLayout::cancelImageReadyCallback()
{
    // A texture load already under way is not stopped here; the destructor does that.
    NetworkManager::GetInstance()->cancelCallBacks(this);
    onReady_.clear();
    onFailed_.clear();
}

void ScalableImageLayout::onEnter()
{
    PlacableLayout::onEnter();
    // The parent check keeps the button from being added again when the layout re-enters the
    // scene.
    if (image_ && !image_->getParent())
        addChild(image_);
}

void ScalableImageLayout::onExit()
{
    cancelImageReadyCallback();
    PlacableLayout::onExit();
}

void ScalableImageLayout::onImageDownloaded()
{
    postWork(this, "ScalableImageLayout::imageDownloadDone", &ScalableImageLayout::imageDownloadDone, 1);
}

void ScalableImageLayout::imageDownloadDone()
{
    DynamicHelper::Get()->loadImage(file_, {this, &ScalableImageLayout::onImageRecieved}, this);
}

void ScalableImageLayout::onImageRecieved(engine::Texture* texture)
{
    if (!texture) {
        if (onFailed_)
            onFailed_();
        return;
    }
    image_ = engine::make<PlacableButton>();
    image_->initWithTexture(texture);
    onReady_();
}

} // namespace velloquin
