#pragma once

#include "Data/Models/Feed/StoryDataObject.h"
#include "Data/Models/Feed/StoryElementDataObject.h"
#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velloquin {

class DynamicButton;
class GameJSONValue;
class LevelTwo;

/// The card of one story element or of one styling event: the feed's cards, the events hub's cards, the modules of an
/// article and the "about" sections of the event cards. Its layout name decides what it draws; it is a stack of
/// section layouts under "content", and its picture, link and video widgets open what the story points to.
class StoryModuleLayout : public PlacableLayout {
public:
    /// Which page of the article scene a card leads to.
    enum class ArticleMode { Feed = 0, WithShopPage = 1, WithoutShopPage = 2 };

    /// What a tap on a link widget does.
    enum class LinkKind : int {
        Website = 0,
        Story = 1,
        FashionFeed = 2,
        ShopOnline = 3,
        DeepLink = 4,
        EmailPromo = 5,
    };

    /// A feed or event card. With `isEvent` the id is an event's, else a story's.
    StoryModuleLayout(StoryElementDataObject element, std::int64_t id, const std::string& layout, ArticleMode mode,
                      bool isEvent, bool useStoryPicture);
    /// A module of an article page; callers pass the element's own layout.
    StoryModuleLayout(StoryElementDataObject element, const std::string& layout, ArticleMode mode,
                      bool buttonsSwallowTouches);
    ~StoryModuleLayout() override;

    void onEnter() override;
    void onExit() override;
    std::int64_t getObjectDataId() const override;
    std::string getObjectType() const override { return "StoryModuleLayout"; }

    /// Builds the card for its layout name.
    void setupContent();
    /// Stacks a section layout at the bottom of the card.
    void addChildLayout(PlacableLayout* child);
    void addSmallSpacer();
    void addBigSpacer();
    /// Places or refreshes the card's picture from "url", "version" and "cells" inside `container`.
    void buildDynamicButton(const TextMap& picture, engine::Node* container);
    /// The layout caching of every stacked section.
    void setChildCaching(bool cache);
    /// An article's modules are laid out for the narrower page of a brand's popup, which shows them too. On a wider
    /// page a module takes the page's width with its parts moved over by half the difference, so that it stands in
    /// the middle, as a narrow picture does. A module as wide as the page, or wider, is left as it is.
    void centreInWidth(float width);

    void activateDynamicButton(engine::Node* sender);
    void activateLinkButton(engine::Node* sender);
    void activateVideoButton(engine::Node* sender);
    void photoCreditUrlHandler(engine::Node* sender);
    void loadHiddenRequirementsUrl(engine::Node* sender);
    void homepageTopClickCallback(const GameJSONValue& data, bool success, bool handled);

    // An event card's status lines, clock tags and prize texts.

    /// Adds the status sections of an event card; the event must be cached.
    void setEventData(std::int64_t eventId);
    void setTimeLeft(std::int64_t eventId);
    void setEventClockTagColors(std::int64_t eventId);
    std::string getGarmentPackText(std::int64_t eventId) const;

    static std::string getEnteredTimeLeftInfoText(std::int64_t eventId);
    static std::string getComingSoonInfoText(std::int64_t eventId);
    static std::string getTimeLeftInfoText(std::int64_t eventId);
    static std::string getPrizeDiamondValueInfoTxt(std::int64_t eventId);
    static std::string getPrizeCashValueTimeLeftInfoText(std::int64_t eventId);

    bool isEventCard() const { return eventCard_; }
    std::int64_t getEventId() const { return eventId_; }
    const std::string& getCardLayoutName() const { return cardLayout_; }
    LinkKind getLinkKind() const { return linkKind_; }
    const std::string& getLinkTarget() const { return linkTarget_; }
    /// The stacked section of that layout name, or null.
    PlacableLayout* childLayout(const std::string& name) const;

    /// Set by the creator for a daily event; passed on to the event's card.
    bool dailyEvent = false;
    /// A second-level scene that handles picture taps itself.
    LevelTwo* ownerScene = nullptr;

private:
    void parseCardLayout(bool skipOwnSheet);
    void showElementText();
    void buildElementList();
    void addGarmentTile(std::int32_t garmentId, engine::Node* content);
    void addOutfitTile(std::int64_t outfitId, engine::Node* content);
    void buildStoryFeedCard();
    void buildNufCard();
    void buildEventPictureSection();
    void buildFeaturePicture();
    DynamicButton* featurePicture() const;
    std::string featureTapTarget() const;
    void buildFullPicture();
    void buildAuthorLine();
    void buildLinkButton(bool deepLink);
    void buildVideo();
    void showPhotoCredit(PlacableLayout& section, const std::string& url, const std::string& text);
    void stackLabelSection(const std::string& layout, const std::string& text, Fit fit,
                           TextFlags flags = TextFlags::None);
    void addRunwayRallyLine(bool isFrenzy);
    /// The event of an event card, or the event that a story's "event_data" names.
    std::int64_t cardEventId() const;
    void openEventFromPicture(std::int64_t eventId);
    void sendTopClick() const;
    static void addToContainer(engine::Node* node, engine::Node* container);

    StoryElementDataObject element_;
    StoryDataObject story_;
    std::string cardLayout_;
    bool eventCard_ = false;
    std::int64_t eventId_ = -1;
    std::int64_t storyId_ = 0;
    ArticleMode articleMode_ = ArticleMode::Feed;
    bool buttonsSwallowTouches_ = false;
    bool useStoryPicture_ = false;
    bool enteredOnce_ = false;
    LinkKind linkKind_ = LinkKind::Story;
    std::string linkTarget_;
    std::string videoId_;
    DynamicButton* pictureButton_ = nullptr;
    std::vector<engine::Node*> childTiles_;
    std::map<std::string, PlacableLayout*> childLayouts_;
    std::string garmentPackText_;
};

} // namespace velloquin
