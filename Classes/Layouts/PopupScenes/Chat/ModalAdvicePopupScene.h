#pragma once

#include "Engine/Base/Ref.h"
#include "Layouts/Framework/PopupScene.h"
#include "Network/DroppedCalls.h"

#include <cstdint>
#include <map>
#include <string>

namespace velloquin {

class GameJSONValue;
class PlacableScrollView;
class ScrollCell;
class TextEditBox;

/// The thread of one request for style advice: the looks that the player asked about, page by page, who asked, the
/// advice given so far and, for every mate but the one who asked, a box to give more. An answer goes to the server and
/// to the clan chat, quoting the request's asker and event.
class ModalAdvicePopupScene : public PopupScene {
public:
    /// The kinds of list module.
    enum AdviceModuleLayoutType { kInfoHeader = 1, kAskerInfo = 2, kAdviceHeader = 4, kNoAdvice = 8 };

    /// One advice, as the modal keeps it: a copy, since the cache replaces its entries with every reply.
    struct AdviceMessage {
        std::int32_t userId = -1;
        std::string advice;
        std::int32_t time = 0;
    };

    ModalAdvicePopupScene();
    ~ModalAdvicePopupScene() override;

    void onEnter() override;
    void onExit() override;
    void onEnterTransition() override;
    void onApplicationWillEnterForeground() override;
    void actionSequenceFinished(engine::Node* node, Transition transition) override;
    void popupRegainedFocus() override;
    void popupLostFocus() override;
    std::string getObjectType() const override { return "ModalAdvicePopupScene"; }

    void activateCloseBtn(engine::Node* sender = nullptr);
    void activateBackBtn(engine::Node* sender = nullptr);
    void activateInfoBtn(engine::Node* sender = nullptr);
    void onSendBtnPressed(engine::Node* sender = nullptr);
    void showUserProfile(engine::Node* sender = nullptr);
    void eventDetailsClosed(engine::Node* /*sender*/ = nullptr) {}
    void loadHiddenRequirementsUrl(engine::Node* sender = nullptr);

    void createTextBox();
    void returnCallback() {}
    void newlineHandler();
    void shouldTextChanged(int newLength);

    void createAvatarCell(std::string url, ScrollCell* cell);
    void loadAvatarCell(ScrollCell* cell);
    void loadAdviceCell(ScrollCell* cell);
    void unloadCell(ScrollCell* cell);
    void addAdvice(const AdviceMessage& message, ScrollCell* cell);
    PlacableLayout* getAdviceModuleLayout(AdviceModuleLayoutType type);
    void updateNavDotsStates();
    void snapEndedCb();
    void touchEndedHandler() {}

    void getAdviceCB(const GameJSONValue& data, bool success, bool handled);
    void giveAdviceCB(const GameJSONValue& data, bool success, bool handled);

    bool isBusy() const { return busy; }
    const std::string& getQuotePrefix() const { return quotePrefix; }
    int getPageCount() const { return pageCount; }

private:
    void onBackKey(engine::Event* event) override;
    void fitToWindow();
    PlacableLayout* centredInList(PlacableLayout* subheader) const;
    static void setModuleTitle(PlacableLayout& module, const std::string& key);
    std::int32_t adviceId() const;
    std::string askerName() const;
    std::string eventName() const;
    void addModule(AdviceModuleLayoutType type, int& rowIndex);
    void setListTouch(bool enabled);
    void showRemaining(int length);
    void hearDroppedAdvice();
    void adviceDropped();

    engine::Ref<PlacableScrollView> avatarStrip;
    engine::Ref<PlacableScrollView> adviceList;
    engine::Ref<engine::Node> navDots;
    std::map<int, std::string> lookUrls;
    std::map<int, AdviceMessage> advices;
    engine::Ref<TextEditBox> textBox;
    int pageCount = 0;
    int infoHeaderRow = -1;
    int askerInfoRow = -1;
    int adviceHeaderRow = -1;
    int noAdviceRow = -1;
    bool busy = false;
    /// The thread's own "get" is out.
    bool adviceAwaited = false;
    std::string quotePrefix;
    std::string preservedText;
    bool covered = false;
    /// On its way out, by the close or the back button.
    bool leaving = false;
    bool handlingBackKey_ = false;
    DroppedCalls droppedCalls_;
};

} // namespace velloquin
