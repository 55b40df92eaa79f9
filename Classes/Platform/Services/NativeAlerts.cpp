/*
 * Shows native alerts and routes the pressed button back to a delegate. The show functions fill
 * the shared slots before the alert goes up, since the answer may come on another thread;
 * alertViewCallback() then picks the slot by button.
 */
#include "Platform/Services/NativeAlerts.h"

#include "Network/WorkQueue.h"
#include "Platform/Jni/Activity.h"
#include "Platform/Services/CrashReports.h"
#include "Utilities/Guarded.h"

namespace velloquin {
namespace {

// Delegate and name are replaced as one value, so that an answer doesn't run one alert's delegate
// under another's name.
struct NamedCallback {
    FastDelegate0 delegate;
    std::string name;
};

Guarded<NamedCallback> succCallback;
Guarded<NamedCallback> cancCallback;

void run(const NamedCallback& callback)
{
    // Reached when a confirm alert has one delegate: the platform reports either button, and the
    // other slot is empty.
    if (callback.delegate.empty())
        return;
    if (callback.name.empty())
        callback.delegate();
    else
        postWork(nullptr, callback.name, callback.delegate);
}

} // namespace

void showInfoAlert(const std::string& title, const std::string& message, const std::string& buttonText,
                   FastDelegate0 onButton, const char* callbackName)
{
    // A null name becomes "", as a std::string can't be built from null. The cancel slot keeps its
    // old delegate, but this alert has no negative button to run it.
    succCallback.set({onButton, callbackName ? callbackName : ""});
    nativeAlert(title, message, "", "", buttonText, !onButton.empty());
}

void showConfirmAlert(const std::string& title, const std::string& message, const std::string& positiveText,
                      const std::string& negativeText, FastDelegate0 onCancel, FastDelegate0 onSuccess,
                      const char* cancelName, const char* successName)
{
    succCallback.set({onSuccess, successName ? successName : ""});
    cancCallback.set({onCancel, cancelName ? cancelName : ""});
    nativeAlert(title, message, negativeText, "", positiveText, !onSuccess.empty() || !onCancel.empty());
}

void nativeAlert(const std::string& title, const std::string& message, const std::string& negativeText,
                 const std::string& neutralText, const std::string& positiveText, bool wantsCallback)
{
    // Only alerts that pass through here leave a breadcrumb; the settings alert below goes
    // straight to the platform.
    leaveBreadcrumb(title);
    android_nativeAlert(title, message, negativeText, neutralText, positiveText, wantsCallback);
}

void showSettingsRedirectAlert(int kind, const std::string& title, const std::string& body,
                               const std::string& closeText, const std::string& settingsText)
{
    android_showSettingsRedirectAlert(kind, title, body, closeText, settingsText);
}

// A neutral press runs nothing.
void alertViewCallback(AlertButton button)
{
    if (button == AlertButton::Positive)
        run(succCallback.get());
    else if (button == AlertButton::Negative)
        run(cancCallback.get());
}

} // namespace velloquin
