// The player's profile at the top of the menu, which follows the user's model.
#include "Data/Models/Clans/ClanDataObject.h"
#include "Data/Models/Game/ClosetValueTierDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Layouts/Account/SettingsLayout/SettingsLayout.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Profiles/ProfilePicLayout.h"
#include "Layouts/Profiles/ProfilePicMeter.h"
#include "Network/WorkQueue.h"
#include "UI/Pictures/DynamicButton.h"
#include "UI/Widgets/PlacableButton.h"
#include "Utilities/StringUtil.h"

namespace velloquin {
namespace {

using User = UserDataObject;

// The limit that showName puts on the name before it writes the two labels.
constexpr int kLongestName = 22;

// Looks up the current user's id at each call, so a value is read for whoever is the cached user
// at that moment.
template <class Type>
Type userField(Type User::*field)
{
    return readField(HudTopLayout::getCachedUserID(), field);
}

bool hasRisen(const UpdatedProperty& change)
{
    double before = 0;
    double after = 0;
    change.getOldValue(before);
    change.getNewValue(after);
    return after > before;
}

} // namespace

/// False without the user's model.
bool SettingsLayout::addProfileHeader()
{
    const std::int32_t userId = HudTopLayout::getCachedUserID();
    // Checked before anything is created. On false addSettings stops as well, so the menu gets no
    // entries and no footer.
    if (!readModel<User>(userId))
        return false;

    header_ = createLayout<PlacableLayout>("settings_profile");
    engine::Node* frame = header_->find("profile_pic");
    picture_ = createLayout<ProfilePicLayout>(userId, frame);
    picture_->setButtonHandler({this, &SettingsLayout::commonBtnHit}, true);
    // The tag is how commonBtnHit learns which entry was hit. With this one the picture runs the
    // same action that updateProfileHeader binds to the header's own button.
    if (DynamicButton* button = picture_->getBtn())
        button->setTag(kMenuProfile);
    // Needs header_, since the meter's holder is looked up in it.
    createPicMeter();
    header_->setChildVisible("txt_clan", readField(&GameDataObject::socialFeaturesEnabled));
    // Uses header_ and picture_ without a check, so both must have been assigned by now.
    updateProfileHeader();
    if (frame)
        frame->addChild(picture_);
    addRow(header_);
    return true;
}

void SettingsLayout::updateProfileHeader()
{
    // Two reads in a row: the user's model gives the clan's id, and the clan's model gives the
    // name.
    header_->setText("txt_clan", readField(userField(&User::clanId), &ClanDataObject::name), Fit::Shrink);
    showClosetValue(userField(&User::closetValue));
    showStyleStars(userField(&User::styleStars));
    showName(userField(&User::userName));
    if (PlacableButton* button = header_->findButton("btn"))
        bindEntry(*button, kMenuProfile, travelTo(kMenuProfile));
    picture_->updateUserProfilePicture();
}

void SettingsLayout::createPicMeter()
{
    engine::Node* holder = header_ ? header_->find("meter") : nullptr;
    if (!holder)
        return;
    // The old meter goes before the flag is looked at. If the bonus is off, meter_ therefore stays
    // null, and updateClosetValue leaves the ring alone.
    if (const auto old = std::exchange(meter_, nullptr))
        old->removeFromParent();
    holder->setVisible(readField(&GameDataObject::closetLevelBonusFlag));
    if (!holder->isVisible())
        return;
    meter_ = createLayout<ProfilePicMeter>(holder);
    // Departure: every meter takes the menu's alternate background, also the one rebuilt after a return to the
    // foreground. The rule gives it only to the meter built with the menu, so that the ring would change its look
    // on the way back.
    meter_->showAltBG();
    holder->addChild(meter_);
}

void SettingsLayout::showName(std::string name)
{
    // Shortens the string in place, which is why the name is taken by value. Both labels then get
    // the same shortened text.
    StringUtil::truncateIfLong(name, kLongestName);
    header_->setText("btn", name);
    header_->setText("txt", name, Fit::Shrink);
}

void SettingsLayout::showClosetValue(std::int32_t value)
{
    const std::string text = HudTopLayout::getFontSymbol("hanger") + " $" + StringUtil::FormatWithCommas(value);
    header_->setText("txt_closet_num", text, Fit::Shrink);
}

void SettingsLayout::showStyleStars(float stars)
{
    // Two decimals, so 4.567 stars read as 4.57 after the symbol.
    const std::string text = StringUtil::format("%s %1.2f", HudTopLayout::getFontSymbol("star_full"), stars);
    header_->setText("txt_style_num", text, Fit::Shrink);
}

void SettingsLayout::addUserObserver()
{
    if (const auto user = readModel<User>(HudTopLayout::getCachedUserID())) {
        user->addObserver(this, {User::PROPERTY_CLOSET_VALUE, User::PROPERTY_CLOSET_LEVEL, User::PROPERTY_STYLE_STARS,
                                 User::PROPERTY_PROFILE_URL, User::PROPERTY_USERNAME});
        // Remembered only when the model was there to subscribe to. The removal goes by this id
        // and not by the cached one, which may have changed by then.
        observedUserId_ = HudTopLayout::getCachedUserID();
    }
}

void SettingsLayout::removeUserObserver()
{
    // Emptied at once, so a second call, as from the destructor after onExit, does nothing.
    const auto userId = std::exchange(observedUserId_, std::nullopt);
    if (!userId)
        return;
    if (const auto user = readModel<User>(*userId))
        user->removeObserver(this);
}

// Only posts work, at most one piece for a change. The posted methods read the model again when
// they run, so they show its value of that moment and not the one in the change. Closet level,
// closet value and stars count only when they rise; the picture's address and the name count on
// any change.
void SettingsLayout::notify(const char*, std::int32_t, const std::vector<UpdatedProperty>& changes)
{
    for (const UpdatedProperty& change : changes) {
        if (change.name == User::PROPERTY_CLOSET_LEVEL && hasRisen(change))
            postWork(this, "update_closet_level", &SettingsLayout::updateClosetLevel);
        else if (change.name == User::PROPERTY_CLOSET_VALUE && hasRisen(change))
            postWork(this, "update_closet_value", &SettingsLayout::updateClosetValue);
        else if (change.name == User::PROPERTY_STYLE_STARS && hasRisen(change))
            postWork(this, "update_style_stars", &SettingsLayout::updateStyleStars);
        else if (change.name == User::PROPERTY_PROFILE_URL)
            postWork(this, "update_profile_pic", &SettingsLayout::updateProfilePic);
        else if (change.name == User::PROPERTY_USERNAME)
            postWork(this, "update_username", &SettingsLayout::updateUsername);
    }
}

void SettingsLayout::updateUsername()
{
    // The prefix counts towards the limit in showName: it takes 8 of the 22 characters, which
    // leaves 14 for the name. An empty name leaves the old text standing.
    if (const std::string name = userField(&User::userName); header_ && !name.empty())
        showName(name.starts_with("Stylist") ? "Profile:" + name : name);
}

void SettingsLayout::updateStyleStars()
{
    if (const float stars = userField(&User::styleStars); header_ && stars > 0)
        showStyleStars(stars);
}

void SettingsLayout::updateClosetValue()
{
    using Tier = ClosetValueTierDataObject;
    const std::int32_t value = userField(&User::closetValue);
    // The observer is added in onEnter whether or not addSettings has built the header, so header_
    // may still be null here.
    if (!header_ || value <= 0)
        return;
    showClosetValue(value);

    // The closet level serves as the id of the tier. The text above is already written, so a
    // missing tier or meter costs only the ring.
    const auto tier = copyModel<Tier>(userField(&User::closetLevel));
    if (!meter_ || !tier)
        return;
    const auto start = static_cast<float>(tier->unlockValue);
    // Without a next tier the value itself is the end, which fills the ring. With a tier from 1000
    // to 2000, a value of 1500 gives 500 of 1000, or half; with no next tier it gives 500 of 500.
    const auto end = static_cast<float>(readField(tier->nextTierId, &Tier::unlockValue, value));
    // A value right on the threshold is answered apart. At the last tier it would otherwise be a
    // share of 0 in 0.
    meter_->setPercentage(value == tier->unlockValue
                              ? ProfilePicMeter::kEmpty
                              : ProfilePicMeter::percentageOf(static_cast<float>(value) - start, end - start));
}

void SettingsLayout::updateClosetLevel()
{
    // Levels start at 1; a lower number leaves the picture's level as it is.
    if (const int level = userField(&User::closetLevel); picture_ && level >= 1)
        picture_->setLevel(level);
}

void SettingsLayout::updateProfilePic()
{
    if (std::string url = userField(&User::profileUrl); picture_ && !url.empty()) {
        // The new address has to be in place before the refresh. An empty one does not get here,
        // so the present picture stays.
        picture_->pictureUrl = std::move(url);
        picture_->updateUserProfilePicture();
    }
}

} // namespace velloquin
