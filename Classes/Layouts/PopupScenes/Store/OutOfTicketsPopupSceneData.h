#pragma once

#include "Layouts/PopupScenes/Framework/GenericPopupSceneData.h"

#include <string>

namespace velloquin {

/// What the out-of-tickets popup says under its fixed alert: the opener's message.
class OutOfTicketsPopupSceneData : public GenericPopupSceneData {
public:
    virtual const std::string& getMessageData() const { return message_; }
    virtual void setMessageData(const std::string& message) { message_ = message; }

private:
    std::string message_;
};

} // namespace velloquin
