#pragma once

#include "UI/Layout/PlacableLayout.h"

#include <cstdint>
#include <set>
#include <string>

namespace velloquin {

/// A row of words in the clan chat: the sender's picture, online dot and name, the bubble of text with, for an advice
/// answer, its quoted line, and how long ago it was sent. `Self` is the row's class, which a report collects the
/// following rows of: a row of another class ends the group.
template <class Self>
class ChatTextRow : public PlacableLayout {
public:
    /// `senderId` -1 stands for the player.
    ChatTextRow(const std::string& layoutName, long senderId, int closetLevel, bool isAdvice);

    void parseLayout() override;
    void onEnter() override;
    void onExit() override;
    void visit(engine::Renderer& renderer, const engine::Transform& parentToWorld) override;
    void update(float dt) override;
    void onTextLabelExpandedOutOfBoundsHeight(PlacableLabel* label, float growth) override;
    void onTextLabelExpandedOutOfBoundsWidth(PlacableLabel* label, float growth) override;

    void setUserName(const char* name);
    /// Fills the row; `appendedLength` is how much of an advice answer's text is quoted.
    void setMessage(const char* text, long timestamp, int appendedLength);
    void updateTimestamp();
    void appendTextMessage(std::string text);
    std::string getTextMessage(bool withSeparators) const;

    void activateProfileBtn(engine::Node* sender = nullptr);
    void activateReportBtn(engine::Node* sender = nullptr);

    std::int32_t getSenderId() const { return senderId; }
    std::int32_t getMessageTime() const { return messageTime; }
    bool getIsAdvice() const { return isAdvice; }

private:
    void showOnlineState();
    void collectGroupTexts();
    void putProfilePicture();

    std::int32_t senderId;
    std::int32_t messageTime = 0;
    bool isAdvice;
    int closetLevel;
    /// This row's own text and, while a report is made, those of the rows that continue its group.
    std::set<std::string> messageTexts;
    int lastOnlineState = -1;
    std::string senderName;
    /// The row has entered the stage and not yet been drawn since: its sender's picture is put in before it is.
    bool pictureWanted = false;
};

} // namespace velloquin
