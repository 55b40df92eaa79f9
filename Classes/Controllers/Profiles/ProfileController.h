#pragma once

#include "Controllers/Framework/BaseController.h"
#include "Engine/Base/Ref.h"
#include "TouchHandler/TouchEventType.h"

#include <cstdint>
#include <string>

namespace velloquin {

class ProfileLayout;

/// The profile tab of the modern interface, in the profile scene and in the profile popup: the about page, under
/// which a line for each of the player's lists opens that list as a page of its own.
class ProfileController : public BaseController {
public:
    /// The lines under the about page, in their order.
    enum LineItem : int { kCloset = 0, kLooks = 1, kLikedGarments = 2, kLikedLooks = 3, kLikedBrands = 4 };
    static constexpr int kPageModulesLimit = 24;

    /// A user id below 0 is the current player's.
    ProfileController(PushedSceneBase* scene, std::int32_t userId);
    ~ProfileController() override;

    void initialize() override;
    void onApplicationWillEnterForeground() override;
    void reloadScene() override;

    virtual std::int32_t getUserId() const { return userId; }
    virtual void setUserId(std::int32_t id) { userId = id; }
    virtual bool getIntializedLayout() const { return intializedLayout; }
    virtual void setIntializedLayout(bool initialized) { intializedLayout = initialized; }

    void createLineItem(const std::string& title, int index, std::string tag);
    void activateLineItem(engine::Node* sender);
    void createLayoutLater(float dt);

    ProfileLayout* getProfileLayout() const { return page.get(); }

private:
    bool isOwnProfile() const;
    void addLineItems(bool withTags);
    void letPictureOpenPicker();

    std::int32_t userId;
    bool intializedLayout = false;
    engine::Ref<ProfileLayout> page;
};

} // namespace velloquin
