#pragma once

#include "Data/Models/DataObject.h"
#include "UI/Layout/PlacableLayout.h"

#include <map>
#include <string>

namespace velloquin {

class DynamicButton;
class PlacableScrollView;

/// One card of the rally's feed of events: the event's picture with its tags (kind, time left, label), whether the
/// player has entered it, and the clan's star goal for it: for an open event the stars needed and the score that
/// each entrant must bring, for a finished one whether the goal was met. A tap opens the event in the events hub.
/// The card is built once from the cached event and does not follow it.
class FrenzyStoryModuleLayout : public PlacableLayout {
public:
    FrenzyStoryModuleLayout(PlacableScrollView* list, int eventId);

    virtual int getEventId() const { return eventId_; }
    virtual void setEventId(int eventId) { eventId_ = eventId; }
    /// The list that the card stands in; the layout's look-up of its own "content" stays beside it.
    using PlacableLayout::getScrollView;
    virtual PlacableScrollView* getScrollView() const { return list_; }
    virtual void setScrollView(PlacableScrollView* list) { list_ = list; }

    void setupContent();
    void setEventData(long eventId);
    void setEventClockTagColors(long eventId);
    void setTimeLeft(long eventId);
    std::string getTimeLeftInfoText(long eventId) const;

    /// Stacks a part under those already in the card.
    void addChildLayout(PlacableLayout* part);
    void addSmallSpacer();
    void addEarnedHeader();
    void buildDynamicButton(const TextMap& picture, engine::Node* holder);
    void activateDynamicButton(engine::Node* sender);

    /// The parts by layout name; a later part of the same name stands for it.
    PlacableLayout* getChildLayout(const std::string& name) const;

    /// Whether an event brought the stars that it needed, in single precision and within a few of its steps.
    static bool isGoalMet(double eventStars, double starsNeeded);
    /// Whether a score per entrant of more than 5.8 is needed, which no entry can bring.
    static bool isMoreNeeded(double starsNeeded, int entrants);

private:
    PlacableLayout* stackPart(const std::string& layout);
    void addGoalHeader(const std::string& stars);
    void addGoalText(const std::string& stars);
    void addEntrantsLine(int entrants);
    void addScoreLine(double starsNeeded, int entrants);
    void addResult(double eventStars, double starsNeeded);

    int eventId_;
    PlacableScrollView* list_;
    std::map<std::string, PlacableLayout*> childLayouts_;
    DynamicButton* imageButton_ = nullptr;
};

} // namespace velloquin
