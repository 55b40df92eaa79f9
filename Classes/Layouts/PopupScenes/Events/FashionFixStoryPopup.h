#pragma once

#include "Layouts/PopupScenes/Events/EventDetailsPopup/EventDetailsPopup.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

/// Makes a feature picture that has arrived a row of the list's width; the promotion shares it.
ScalableImageLayout* placeFeaturePicture(ScalableImageLayout& layout, float listWidth, bool linked);

/// The story of a fashion-fix event on its card: the time left, the cost, the article that tells the fix, and the
/// way into the fix's dressing scene or to its promotion. The dressing scene also opens it as the last step of an
/// entry and as a page of information. The list is built once the article's feature pictures are in.
class FashionFixStoryPopup : public EventDetailsPopup {
public:
    FashionFixStoryPopup();
    ~FashionFixStoryPopup() override;

    void onEnter() override;
    void onExit() override;

    void activateAboutButton(engine::Node* sender);
    void activatePromoScene(engine::Node* sender);
    void onImageClicked(engine::Node* sender);
    void activateStyleScene(engine::Node* sender);
    void defaultActionHandler(engine::Node* sender);

    void addTime();
    void addAbout();
    /// One more feature picture is in, or has failed; the last one builds the list.
    void downloadImageDone();
    /// The time left to enter, or in voting to vote, as text; the seconds left when the event has no entry end.
    static std::pair<std::string, std::int64_t> getTimeLeftInfoText(const EventDataObject* event);

private:
    void startFeatureImages(const EventDataObject& event);
    void buildList();
    void setUpButtons(const EventDataObject& event);
    void addFeatureImage(ScalableImageLayout& image);
    void bindStoryButton(const char* path, const WeakHandler& handler, bool wanted);
    /// Shows or hides "div2" over the buttons; the footer's own rule gives way to it while it shows.
    void showDivider(bool shown);

    /// The feature pictures, in the order of the elements that started them.
    std::vector<engine::Ref<ScalableImageLayout>> featureImages;
    std::size_t nextFeatureImage = 0;
    /// By a picture's tag: the website that it links to, and the link's label.
    std::map<int, std::pair<std::string, std::string>> imageMap;
    int imagesPending = 0;
    bool listBuilt = false;
    std::shared_ptr<TapHandler> closeHandler;
};

} // namespace velloquin
