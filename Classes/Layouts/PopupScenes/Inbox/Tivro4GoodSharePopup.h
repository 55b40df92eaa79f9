#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <string>

namespace engine {
class Image;
}

namespace velloquin {

class DynamicButton;
class PlacableButton;

/// Follows an entry into a charity event: the event's picture, a word of thanks, and the share sheet for the picture
/// once it has arrived. "No thanks" goes back to the events.
class Tivro4GoodSharePopup : public GenericPopup {
public:
    Tivro4GoodSharePopup();
    ~Tivro4GoodSharePopup() override;

    void onEnter() override;
    void onExit() override;

    void share(engine::Node* sender);
    void noThanks(engine::Node* sender);
    void shareImageDownloaded(DynamicButton* button);

    PlacableLayout* createImageLayout(const std::string& url, int version);
    PlacableLayout* createSpacer();
    PlacableLayout* createMessageLayout();

protected:
    void onBackKey(engine::Event* event) override;

private:
    std::string imageUrl;
    int imageVersion = 0;
    DynamicButton* imageButton = nullptr;
    engine::Ref<engine::Image> shareImage;
    PlacableButton* shareButton = nullptr;
    bool leaving = false;
};

} // namespace velloquin
