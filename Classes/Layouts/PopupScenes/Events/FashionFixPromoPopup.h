#pragma once

#include "Data/Models/Events/EventDataObject.h"
#include "Engine/Base/Ref.h"
#include "Layouts/PopupScenes/Events/FashionFixBasePopup.h"

#include <optional>
#include <string>

namespace velloquin {

class FashionFixPromoPopupSceneData;
class ScalableImageLayout;

/// An event's promotion: a feature picture, links and story cards, on the layout "modal_fix". It follows an entry
/// (then it leads back to the events hub) or is opened from the event, and it can take the player into the dressing
/// scene. The list is built once the feature picture is in.
class FashionFixPromoPopup : public FashionFixBasePopup {
public:
    FashionFixPromoPopup();

    void onEnter() override;
    void onExit() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;

    void gotoStyle(engine::Node* sender);
    void btnClose(engine::Node* sender);
    void onImageClicked(engine::Node* sender);
    void gotoPromo(engine::Node* sender);
    void gotoStory(engine::Node*) {}
    void downloadImageDone();

    /// The data that the popup was opened with, when it is a promotion's.
    FashionFixPromoPopupSceneData* getSceneData() const;

private:
    void addLink(const StoryElementDataObject& element);
    void addFeatureImage();
    void addStoryCard(const StoryElementDataObject& element);

    std::optional<EventDataObject> event;
    engine::Ref<ScalableImageLayout> featureImage;
    std::string promoLinkUrl;
    std::string promoLinkLabel;
    std::string websiteUrl;
};

} // namespace velloquin
