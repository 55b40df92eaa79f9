#pragma once

#include "Avatar/HistoryOutfit.h"
#include "Layouts/Framework/SceneDataBase.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velloquin {

/// What a dressing scene is opened with: its event, what it offers, and the outfit and history to start from.
/// Tutorials switch parts of the room off through it.
class BaseDressSceneData : public SceneDataBase {
public:
    static constexpr int kDefaultSubTab = -1;

    /// Empties the texture cache: a visit to the dressing room leaves a lot of garment art behind.
    ~BaseDressSceneData() override;
    void parseJson(const GameJSONValue& json) override;

    /// 0 for none.
    std::int32_t eventId = 0;
    /// The closet is the model of id 0 instead of the player's.
    bool useFakeGarments = false;

    // What the room offers.
    bool isShopEnabled = true;
    bool isBorrowEnabled = true;
    bool isHairEnabled = true;
    bool isHairAccessoriesEnabled = true;
    bool isMakeupEnabled = true;
    bool isSkinEnabled = true;
    bool isGarmentPriceEnabled = true;
    bool isGarmentInfoEnabled = true;
    bool isEventDetailsEnabled = true;
    bool isSeasonMeterEnabled = true;
    bool isUnwornMeterEnabled = true;
    bool isShareEnabled = true;
    bool isBackButtonEnabled = true;
    bool isUndoBtnEnabled = true;
    bool isWearingOverlayEnabled = true;
    bool showAvatarHeader = true;
    bool showNotDecentPopup = true;
    bool showGreenSubmitBtnWhenDecent = true;
    bool eventResultPopupEnabled = true;
    bool enableSaveLocalGarments = true;

    /// The key of the text on the submit button until the outfit is ready.
    std::string textHintUntilDressed;
    /// The key of a title that replaces the event's.
    std::string filterHeaderText;
    /// 0 for none.
    std::int32_t moveGarmentIdToTopOfList = 0;

    // The outfit to start from.
    bool undressAvatarIfDressed = false;
    /// Ids, each followed by a comma. The first restore takes these; later ones take the saved outfit.
    std::string validGarmentIds;
    bool shouldUseSavedData = false;
    std::vector<historyOutfit> garmentHistory;
    int garmentHistoryIter = 0;
    bool cameFromBackgroundReload = false;

    // The beauty tutorials. Each of these is used once.
    int hairTabControllerSelectedTabIndex = kDefaultSubTab;
    int makeupTabControllerSelectedTabIndex = kDefaultSubTab;
    bool fireHairApplyPixLogs = false;
    bool fireMakeupApplyPixLogs = false;
};

} // namespace velloquin
