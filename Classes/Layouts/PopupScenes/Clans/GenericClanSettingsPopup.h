#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"

#include <string>
#include <utility>
#include <vector>

namespace velloquin {

class GameJSONValue;
class GenericClanSettingsSceneData;
class PlacableLabel;
class TextEditBox;

/// The form in which a player founds a clan or, as one of its leaders, changes its name, description, privacy,
/// language and region, or leaves it. Each of the three choices opens its own picker.
class GenericClanSettingsPopup : public GenericPopup {
public:
    /// What a request on its way is.
    enum PendingRequest : int { kNoRequest = 0, kCreateRequest = 1, kUpdateRequest = 2 };
    /// The option rows, by the tag of their buttons.
    enum OptionKind : int { kStatusOption = 1, kRegionOption = 2, kLanguageOption = 3 };

    GenericClanSettingsPopup();
    ~GenericClanSettingsPopup() override;

    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    void onApplicationWillEnterForeground() override;
    void popupRegainedFocus() override;

    // Taps
    void activateChooseToClose(engine::Node* sender = nullptr);
    void activateCreate(engine::Node* sender = nullptr);
    void activateSave(engine::Node* sender = nullptr) { activateCreate(sender); }
    void activateLeave(engine::Node* sender = nullptr);
    void activateOptionEdit(engine::Node* button);
    void confirmLeaveClan(engine::Node* sender = nullptr);
    void cancelLeaveClan(engine::Node* sender = nullptr);
    void alertClosed();

    // The entries
    void onTitleTextChanged(int length);
    void onDescriptionTextChanged(int length);
    std::string getClanNameText() const;
    std::string getClanDescText() const;

    // Replies
    void clanCreateCB(const GameJSONValue& data, bool success, bool handled);
    void clanLeaveCallback(const GameJSONValue& data, bool success, bool handled);

    /// "12 characters left": what is left of the limit, counted in bytes as the entry counts them.
    static std::string remainingCountText(int limit, int length);

    int getLanguageIndex() const { return languageIndex; }
    int getRegionIndex() const { return regionIndex; }
    int getStatusIndex() const { return statusIndex; }
    int getPendingRequest() const { return pendingRequest; }

private:
    void onBackKey(engine::Event* event) override;
    const GenericClanSettingsSceneData* settingsData() const;
    void readClan();
    void wireFooter();
    void loadModules();
    void rebuildRows();
    void addNameRow(float spacerHeight, float width);
    void addDescriptionRow();
    void addOptionRow(OptionKind kind);
    void destroyTextBox();
    /// Keeps the typed texts before the entries go.
    void keepTexts();
    void sendCreateOrUpdate();
    void hearDroppedRequest();
    void leaveCleanUp();

    int clanId = 0;
    TextEditBox* clanNameBox = nullptr;
    TextEditBox* clanDescBox = nullptr;
    PlacableLabel* nameCountLabel = nullptr;
    PlacableLabel* descCountLabel = nullptr;
    int descMaxLength = 0;
    std::vector<std::string> languageCodes;
    std::vector<std::string> regionCodes;
    std::vector<std::pair<std::string, std::string>> statusTexts;
    std::vector<std::string> statusCodes;
    int languageIndex = 0;
    int regionIndex = 0;
    int statusIndex = 0;
    int pendingRequest = kNoRequest;
    /// A leave was sent and its reply has not come.
    bool leavePending_ = false;
    /// Hears of the create, the update or the leave that a notice on another call drops.
    DroppedCalls droppedRequest_;
    bool reloadOnFocus = false;
    /// The player leads or co-leads the clan being edited.
    bool officer_ = false;
    std::string clanName;
    std::string clanDesc;
};

} // namespace velloquin
