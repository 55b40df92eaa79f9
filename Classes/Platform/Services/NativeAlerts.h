#pragma once

#include "Utilities/Delegate.h"

#include <string>

/// The platform's own alerts. Only the newest alert's delegates are kept. A delegate with a name runs on the main
/// thread, as a work order of that name; one without runs on whichever thread the answer comes.
namespace velloquin {

enum class AlertButton { Positive = 0, Neutral = 1, Negative = 2 };

/// An alert with one button.
void showInfoAlert(const std::string& title, const std::string& message, const std::string& buttonText,
                   FastDelegate0 onButton = {}, const char* callbackName = nullptr);

void showConfirmAlert(const std::string& title, const std::string& message, const std::string& positiveText,
                      const std::string& negativeText, FastDelegate0 onCancel, FastDelegate0 onSuccess,
                      const char* cancelName = nullptr, const char* successName = nullptr);

/// The bare alert; a button with an empty text is left out.
void nativeAlert(const std::string& title, const std::string& message, const std::string& negativeText,
                 const std::string& neutralText, const std::string& positiveText, bool wantsCallback);

/// An alert that can take the player to the system's settings.
void showSettingsRedirectAlert(int kind, const std::string& title, const std::string& body,
                               const std::string& closeText, const std::string& settingsText);

/// From the platform: the player pressed a button.
void alertViewCallback(AlertButton button);

} // namespace velloquin
