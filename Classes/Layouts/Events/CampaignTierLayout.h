#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace velloquin {

class DynamicButton;
class RecurringEventTierDataObject;

/// The module of one tier of the tour, a stack of rows under "content" of the layout "feed". The two kinds,
/// open and locked, differ in the rows that they stack.
class CampaignTierLayout : public PlacableLayout {
public:
    explicit CampaignTierLayout(std::int64_t tierId);

    /// Parses only a module that has no children yet.
    void parseLayout() override;
    void onEnter() override;
    std::int64_t getObjectDataId() const override { return tierId_; }

    /// Stacks a row at the bottom: the rows above move up, and "content" and "btn" take the new size.
    void addChildLayout(PlacableLayout* child);
    void addSmallSpacer();
    void addBigSpacer();
    /// The row last stacked under that layout name, or null.
    PlacableLayout* childLayout(const std::string& name) const;

protected:
    /// A copy of the tier's model, or none when it is not cached.
    std::optional<RecurringEventTierDataObject> readTier() const;
    /// Stacks the row of the tier's name.
    void addTierName(const std::string& name);
    /// Shows the tier's picture in the row's "img"; false when the tier has none.
    static bool showTierPicture(PlacableLayout& row, const std::string& url, std::int32_t version);

    std::int64_t tierId_;
    std::map<std::string, PlacableLayout*> childRegister_;
};

} // namespace velloquin
