#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Network/DroppedCalls.h"

namespace velloquin {

class GameJSONValue;

/// Exchanges diamonds for cash or tickets: a list of packages, each confirmed before the server converts it.
class DiamondExchangePopup : public GenericPopup {
public:
    void onEnter() override;
    void activateBtnClose(engine::Node* sender = nullptr) override;
    void onApplicationWillEnterForeground() override;

    virtual int getPackageIndex() const { return packageIndex_; }
    virtual void setPackageIndex(int index) { packageIndex_ = index; }
    virtual bool getPendingRequest() const { return pendingRequest_; }
    virtual void setPendingRequest(bool pending) { pendingRequest_ = pending; }

    void activatePackage(engine::Node* sender);
    void showConvertConfirmation();
    void convertYes(engine::Node* sender);
    void convertNo(engine::Node* sender);
    void closeConfirmation(engine::Node* sender);
    void makeConvertCall();
    void convertCallbackHandler(const GameJSONValue& data, bool success, bool handled);
    void enableButtons(bool enabled);
    void createModules();

private:
    void addFixedSpacer();
    void conversionDropped();

    int packageIndex_ = -1;
    bool pendingRequest_ = false;
    /// Hears while the conversion is out whether the request layer gave up on it.
    DroppedCalls droppedCalls_;
};

} // namespace velloquin
