#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <string>
#include <vector>

namespace velloquin {

/// After a claim that won prizes: everything it won, grouped by trunk size, one cell for each prize. Leaving it runs
/// the handler that rebuilds the rally tab which opened the claim.
class FrenzyPrizeSummaryPopup : public GenericPopup {
public:
    FrenzyPrizeSummaryPopup();
    ~FrenzyPrizeSummaryPopup() override;

    void onEnter() override;
    void onExit() override;

    void createModules();
    void createSpacer();
    void createMsg(const std::string& text);

protected:
    void onBackKey(engine::Event* event) override;

private:
    void addModule(engine::Node* row);
    void addSection(const char* headerKey, const std::vector<long>& prizes);
};

} // namespace velloquin
