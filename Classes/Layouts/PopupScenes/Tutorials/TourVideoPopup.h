#pragma once

#include "Layouts/PopupScenes/Tutorials/VideoPlayerPopup.h"

namespace velloquin {

class TourVideoPopupSceneData;

/// A paged video tour: a clip, a title and a body a page, a button that moves on and closes after the last page,
/// and four page buttons that jump to a page.
class TourVideoPopup : public VideoPlayerPopup {
public:
    TourVideoPopup();

    using VideoPlayerPopup::init;
    bool init() override;
    void onEnter() override;
    void onApplicationWillEnterForeground() override;
    void popupDoneAnimating() override;
    void activateBtnClose(engine::Node* sender = nullptr) override;

    void btn1Handler(engine::Node* node);
    void navigateByTag(engine::Node* node);
    void closePopup(engine::Node* node);

    void addText();
    void setupData();
    void updateNavButtons();

    int getCurrentPage() const { return currentPage; }

protected:
    void onBackKey(engine::Event* event) override;

private:
    TourVideoPopupSceneData& tourData() const;
    /// Plays the page `currentPage` from its start.
    void showPage();
    static void sendPixel(const std::string& item, const std::string& state);

    int currentPage = 0;
    bool backKeyUsed_ = false;
};

} // namespace velloquin
