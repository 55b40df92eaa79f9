#pragma once

#include "Controllers/Framework/BaseController.h"
#include "Network/ActionParams.h"
#include "Network/DroppedCalls.h"

namespace velloquin {

class GameJSONValue;

/// Gets a player without a session to one in the newer login flow: as a new guest, or by signing in with Facebook or
/// an e-mail address. The application keeps it for the run.
class LoginController : public BaseController {
public:
    /// Stays "1" while a guest's install is unanswered, so that the next one can report a lost user.
    static void setInstallRunning(bool running);

    /// Makes a guest account, unless somebody is signed in.
    void initialize() override;
    /// Starts a sign-in again that the background cut short.
    void onApplicationWillEnterForeground() override;

    /// The platform's Facebook login has succeeded.
    void facebookLoggedIn();
    /// Signs in with the address in `requestParams`.
    void runEmailAuth();

    bool getNewUserInstall() const { return newUserInstall; }
    void setNewUserInstall(bool isNew) { newUserInstall = isNew; }
    bool getLoaded() const { return loaded; }
    void setLoaded(bool isLoaded) { loaded = isLoaded; }
    bool getRunningEmailAction() const { return runningEmailAction; }
    void setRunningEmailAction(bool running) { runningEmailAction = running; }
    bool getRunningFacebookAction() const { return runningFacebookAction; }
    void setRunningFacebookAction(bool running) { runningFacebookAction = running; }
    bool getLoggedOut() const { return loggedOut; }
    void setLoggedOut(bool isLoggedOut) { loggedOut = isLoggedOut; }
    /// A check of the account, or the sign-in that follows it, is on its way. The have-an-account popup ignores taps
    /// meanwhile.
    bool isCheckingAccount() const;

    /// Of the sign-in requests.
    ActionParams requestParams;

private:
    void installGuest();
    void installGameCallback(const GameJSONValue& reply, bool success, bool handled);

    void runFacebookUserAuth();
    void runEmailAuthOrder();
    void hasTivroAccount(const GameJSONValue& reply, bool success, bool handled);
    void hasTivroEmailAccount(const GameJSONValue& reply, bool success, bool handled);
    void signUpDataCallbk(const GameJSONValue& reply, bool success, bool handled);
    void signInSucceeded(const GameJSONValue& reply);
    void signInFailed(const GameJSONValue& reply, bool handled);
    void continueAsNewGuest();
    void hearDroppedSignIn();

    bool newUserInstall = false;
    /// A guest's install has been answered.
    bool loaded = false;
    bool runningEmailAction = false;
    bool runningFacebookAction = false;
    /// Hears of the check or the sign-in that a notice on another call drops.
    DroppedCalls droppedSignIn_;
    /// The loading screen asks how to go on, instead of a guest being made.
    bool loggedOut = false;
};

} // namespace velloquin
