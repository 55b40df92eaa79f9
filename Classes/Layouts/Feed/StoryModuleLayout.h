#pragma once

#include "Data/Models/Feed/StoryElementDataObject.h"
#include "UI/Layout/PlacableLayout.h"

#include <string>

namespace velloquin {

class LevelTwo;

/// One element of an article, as a row.
// TODO: not built yet, but for the plain text and picture rows of a brand's article. Any other row stays empty.
class StoryModuleLayout : public PlacableLayout {
public:
    enum class ArticleMode { Feed = 0, WithShopPage = 1, WithoutShopPage = 2 };

    StoryModuleLayout(StoryElementDataObject element, const std::string& layout, ArticleMode mode,
                      bool buttonsSwallowTouches);

    void parseLayout() override;
    std::string getObjectType() const override { return "StoryModuleLayout"; }

    /// A second-level scene that handles picture taps itself.
    LevelTwo* ownerScene = nullptr;

private:
    void showPicture();

    StoryElementDataObject element_;
};

} // namespace velloquin
