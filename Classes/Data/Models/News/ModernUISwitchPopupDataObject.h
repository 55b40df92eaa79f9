/*
 * Holds the texts and the image of one popup, reachable both as public members and through
 * accessors that only read or assign them.
 */
#pragma once

#include "Data/Models/DataObject.h"

#include <string>

namespace velloquin {

/// The popup that offers the new user interface.
class ModernUISwitchPopupDataObject final : public Model<ModernUISwitchPopupDataObject> {
public:
    static constexpr std::string_view kKind = "ModernUISwitchPopupData";

    // The reference points into the model, so for a cached one copy the text before the lock is
    // released; a later reply may rewrite the member.
    const std::string& getTitle() const { return title; }
    void setTitle(const std::string& value) { title = value; }
    const std::string& getBody() const { return body; }
    void setBody(const std::string& value) { body = value; }
    const std::string& getImage() const { return image; }
    void setImage(const std::string& value) { image = value; }
    const std::string& getBtnText() const { return buttonText; }
    void setBtnText(const std::string& value) { buttonText = value; }

    std::string title;
    std::string buttonText;
    std::string image;
    std::string body;

private:
    std::span<const ModelField> fields() const override;
};

} // namespace velloquin
