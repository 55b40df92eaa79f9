#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

namespace velloquin {

/// What the clan settings form is opened with: the clan to edit, or 0 to create one.
class GenericClanSettingsSceneData : public GenericPopupSceneData {
public:
    virtual int getClanId() const { return clanId; }
    virtual void setClanId(int id) { clanId = id; }
    /// Closing the form asks first; set when the form ends the match-me quiz's create flow.
    virtual bool getShowConfirmOnExit() const { return showConfirmOnExit; }
    virtual void setShowConfirmOnExit(bool confirm) { showConfirmOnExit = confirm; }

    /// The data that every opener builds: with a clan, "leave" and "save"; without, "create".
    static engine::Ref<GenericClanSettingsSceneData> forUserClan(int userClanId);

private:
    int clanId = 0;
    bool showConfirmOnExit = false;
};

} // namespace velloquin
