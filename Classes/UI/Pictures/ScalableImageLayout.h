#pragma once

#include "Network/NetworkCallbackThread.h"
#include "UI/Layout/PlacableLayout.h"

namespace velloquin {

/// A large picture whose size is known only once it has arrived. Its owner adds it to the scene when told it is ready.
class ScalableImageLayout : public PlacableLayout, public NetworkCallbackThread {
public:
    /// Autoreleased. `onReady` is never called for a picture that fails; `onFailed` is, once it is known.
    static ScalableImageLayout* create(std::string path, int version, FastDelegate0 onReady,
                                       FastDelegate0 onFailed = {});
    ~ScalableImageLayout() override;

    /// Null until the picture has loaded.
    PlacableButton* getImage() const { return image_; }
    void cancelImageReadyCallback();

    void onEnter() override;
    void onExit() override;
    std::string getObjectType() const override { return "ScalableImageLayout"; }
    std::string getObjectDataType() const override { return url_; }

private:
    void onImageDownloaded();
    void imageDownloadDone();
    void onImageRecieved(engine::Texture* texture);

    FastDelegate0 onReady_;
    FastDelegate0 onFailed_;
    std::string url_;
    std::string file_;
    engine::Ref<PlacableButton> image_;
};

} // namespace velloquin
