#pragma once

#include "Layouts/PopupScenes/Tutorials/VideoPlayerPopup.h"

#include <string>
#include <vector>

namespace velloquin {

class NufLaunchPopupSceneData;

/// The new player's welcome: a short clip a page, with its title and a few words, and a button that moves on and
/// closes after the last page. The guided flow that opened it hears its first button when it leaves, however it
/// closes.
class NufLaunchPopup : public VideoPlayerPopup {
public:
    NufLaunchPopup();
    ~NufLaunchPopup() override;

    using VideoPlayerPopup::init;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onApplicationWillEnterForeground() override;
    void popupDoneAnimating() override;

    void btn1Handler(engine::Node* node);
    void closePopup(engine::Node* node = nullptr);
    void setupData();

    int getCurrentPage() const { return currentPage; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    NufLaunchPopupSceneData& launchData() const;
    /// The page's button label on the data and on the button that shows.
    void defineButton();
    /// The body's row, as high as the longest body, showing the page's.
    PlacableLayout* createMessageLayout();
    void addMessageRows();
    void startPageVideo();
    static void sendPixel(const std::string& state);

    int currentPage = 0;
    PlacableLayout* messageLayout = nullptr;
    bool backKeyUsed_ = false;
    bool flowTold_ = false;
};

} // namespace velloquin
