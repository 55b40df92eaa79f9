#pragma once

#include "Platform/Language.h"
#include "Utilities/Installable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace velloquin {

/// What the platform bridge asks of the application and its session, and what it tells them. The defaults describe an
/// English game in which nobody is logged in and nothing listens.
class PlatformHost : public Installable<PlatformHost> {
public:
    using PixelFields = std::vector<std::pair<std::string, std::string>>;

    // Called on any thread.

    /// 0 while nobody is logged in.
    virtual int32_t cachedUserID() const { return 0; }
    virtual Language selectedLanguage() const { return Language::English; }
    /// The icon font's glyph of that name, or the name itself.
    virtual std::string fontSymbol(const std::string& name) const { return name; }

    virtual void setDidReceiveResultFromActivity(bool /*received*/) {}
    virtual void setLaunchedFromFacebook() {}
    virtual void internetConectivityChange() {}
    virtual void setShouldUpdatePremiumModule(bool /*should*/) {}
    virtual void setShouldShowDiamondAlert(bool /*should*/) {}
    virtual void setShouldUpdateDiamondAlert(bool /*should*/) {}
    virtual void setShouldOpenEmailPermissionPopup(bool /*should*/) {}
    virtual void addToNativePixlogQueue(PixelFields /*fields*/) {}
    virtual void setShouldProcessNativePixlogQueue(bool /*should*/) {}

    bool isLoggedIn() const { return cachedUserID() != 0; }
    std::string cachedUserIDAsString() const { return std::to_string(cachedUserID()); }
    std::string selectedLanguageCode() const { return languageCode(selectedLanguage()); }

    // Called on the main thread.

    virtual int userAvatarVersion() const { return 2; }
    virtual std::string cachedBundleVersion() const { return {}; }
    virtual void setCachedBundleVersion(const std::string& /*version*/) {}
    virtual bool isLaunchedFromFacebook() const { return false; }
    virtual bool isEmailPromotionSuppressed() const { return false; }

    /// The title, text, first button and second button of the rating dialog, as the inbox reply gave them.
    virtual std::vector<std::string> rateMeTexts() const { return {}; }
    virtual void ratePopupClicked(int /*button*/) {}

    virtual void hudVideoUpsell() {}
    virtual void clearVideoUpsell() {}
    virtual void addToUpdatePremiumModuleQueue(const std::string& /*productId*/) {}
};

} // namespace velloquin
