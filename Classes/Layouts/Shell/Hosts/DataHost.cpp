/*
 * Lets the data layer read and change shell state through the DataHost interface, without
 * depending on the hub, the application or the tutorial code. The methods forward at once and
 * store nothing, so a value set here is seen directly by the rest of the shell.
 */
#include "Data/DataHost.h"

#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/Hosts/Hosts.h"
#include "Tutorials/GuidedFlowManager.h"
#include "Tutorials/TipMini.h"

namespace velloquin {
namespace {

class ShellDataHost : public DataHost {
public:
    std::string playerCountry() const override { return HudTopLayout::getCountry(); }
    void setCurrentSeason(const std::string& season) override { HudTopLayout::setCurrentSeason(season); }
    bool getUseOldLoginFlow() const override { return GameApplication::getInstance()->getUseOldLoginFlow(); }
    void setUseOldLoginFlow(bool useOld) override { GameApplication::getInstance()->setUseOldLoginFlow(useOld); }
    int getUserAvatarVersion() const override { return HudTopLayout::getUserAvatarVersion(); }
    void connectionError() override { GameApplication::getInstance()->connectionError(); }

    bool getShouldSeeTipMini(const std::string& tag) const override { return TipMini::getShouldSeeTipMini(tag); }
    bool getHasSeenTipMini(const std::string& tag) const override { return TipMini::getHasSeenTipMini(tag); }
    void setHasSeenTipMini(const std::string& tag, bool seen) override { TipMini::setHasSeenTipMini(tag, seen); }
    void clearTipByTag(const std::string& tag) override { TipMini::clearTipByTag(tag); }

    void setNufEventIds(std::int32_t first, std::int32_t second) override
    {
        // These ids, like serverNufState below, are static members, so they can be set without
        // going through the singleton, unlike the localization flag.
        GuidedFlowManager::firstNufEventId = first;
        GuidedFlowManager::secondNufEventId = second;
    }
    void setServerNufState(std::int32_t state) override { GuidedFlowManager::serverNufState = state; }
    void setHasLocalizationData() override { GuidedFlowManager::singleton()->setHasLocalizationData(); }
    void fireGuidedFlowEvent(const std::string& event, std::int64_t value) override
    {
        GuidedFlowManager::fireEvent(event, value);
    }
};

} // namespace

void installDataHost()
{
    // Created once and never deleted, so the data layer can use the pointer until the process
    // ends. A second call installs the same object.
    static auto* const host = new ShellDataHost;
    DataHost::install(host);
}

} // namespace velloquin
