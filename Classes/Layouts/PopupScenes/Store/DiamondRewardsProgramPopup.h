#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <map>
#include <string>

namespace velloquin {

/// Explains the diamond rewards program step by step: a title, a description, a picture and a link for each.
class DiamondRewardsProgramPopup : public GenericPopup {
public:
    void onEnter() override;

    PlacableLayout* createSection(const std::string& title, const std::string& description, const std::string& imageUrl,
                                  const std::string& layoutName, const std::string& linkUrl);
    static PlacableLayout* createSpacer();
    static PlacableLayout* createDivider();
    void activeSiteUrl(engine::Node* sender);

protected:
    /// The back key does nothing here.
    void onBackKey(engine::Event*) override {}

private:
    /// The link of each linked picture: every picture opens its own step's link. Departure: the rule keeps one link
    /// for the popup, the last linked step's, which would send every picture to that step's page, the first step's
    /// picture to the last step's.
    std::map<const engine::Node*, std::string> siteLinks_;
};

} // namespace velloquin
