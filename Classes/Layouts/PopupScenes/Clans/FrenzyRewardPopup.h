#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"

#include <string>

namespace velloquin {

/// What the rally's board can win: for each trunk, large first, its full picture, a title, how its prizes go, the
/// consolation prize of every fill after the last, and one cell for each prize. It reads only cached models.
class FrenzyRewardPopup : public GenericPopup {
public:
    FrenzyRewardPopup();
    ~FrenzyRewardPopup() override;

    void onEnter() override;
    void onExit() override;

    void createModules();
    void createSpacer();
    void createDivider();
    void createTitle(const std::string& text);
    void createMsg(const std::string& text);
    void createMsgSmall(const std::string& text);
    /// The consolation prize's amount: a space, the currency's glyph, a space and the amount; empty for a prize that
    /// is not cached.
    static std::string getConsolationTxt(long prizeId);

protected:
    void onBackKey(engine::Event* event) override;

private:
    void addModule(engine::Node* row);
};

} // namespace velloquin
