/*
 * Measures what two account popups cost: opening the account popup, set against a plain popup of
 * thirteen messages, and typing into the sign-in popup, set against the length of a frame. Both
 * drive a launched game connected to a test server, and hand their times to the yardstick's
 * report. Only the opening and the keystrokes are timed; launching and preparing stay outside.
 */
#include "Layouts/Framework/ClassRegistry.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/PopupScenes/Account/AccountInfoPopupSceneData.h"
#include "Layouts/PopupScenes/Account/GenericLoginPopup.h"
#include "Layouts/PopupScenes/Account/GenericLoginPopupSceneData.h"
#include "Layouts/PopupScenes/Framework/GenericPopup.h"
#include "Tests/Benchmarks/Yardstick.h"
#include "Tests/Support/EngineFixture.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"
#include "UI/Widgets/TextEditBox.h"

using namespace velloquin;

namespace velloquin {

/// The yardstick of the account popup: a generic popup of as many rows, each a message.
class ThirteenMessagesPopup : public GenericPopup {
public:
    void onEnter() override
    {
        GenericPopup::onEnter();
        for (int row = 0; row < 13; ++row)
            addRow(createMessage("Notifications, location, language and the rest of the settings."));
        // Comes after the loop because the popup's size depends on all the rows.
        resizePopupToContent();
    }
};

// Registered under its class name, which is how the benchmark below can push it by a string.
REGISTER_SCENE(ThirteenMessagesPopup);

} // namespace velloquin

namespace {

/// Pushes the popup and draws the frame that shows it; then takes it away, untimed.
double timeOpening(test::GameDriver& game, const std::string& name,
                   const std::function<engine::Ref<SceneDataBase>()>& data)
{
    // The first function is the timed one, the second clears up after it. Taking the screenshot
    // inside the first counts the drawing along with the building and layout.
    return yardstick::seconds(
        [&] {
            // `data()` makes a new data object for each opening, and without the animation a
            // single step is enough to show the popup.
            sceneStack().pushPopup(name, "generic", data(), {.animate = false});
            game.step();
            game.engine().screenshot();
        },
        [&] {
            // Every opening has to begin without the previous popup, or the cost would include
            // what lies beneath.
            sceneStack().popAllPopup(false, true);
            game.step();
        });
}

} // namespace

YARDSTICK(OpenTheAccountPopup)
{
    // Declared before the game, which holds a pointer to it, so it is destroyed after the game.
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch({.account = R"({"email": "ada@example.org", "pending_email": "bea@example.org"})"});
    server.setToggle("localization", true);

    // Timed in the same game and by the same function as the account popup, so the two differ only
    // in the popup itself.
    const double messages =
        timeOpening(game, "ThirteenMessagesPopup", [] { return engine::make<GenericPopupSceneData>(); });
    const double account =
        timeOpening(game, "AccountInfoPopup", [] { return engine::make<AccountInfoPopupSceneData>(); });
    yardstick::report("open_account_popup_13_rows", account, messages, 2);
}

YARDSTICK(TypeIntoTheSignInPopup)
{
    test::TestServer server;
    test::GameDriver game(&server);
    game.launch();
    auto data = engine::make<GenericLoginPopupSceneData>();
    data->setupButtonByIndex(1, "continue", {}, {.showWithoutHandler = true});
    sceneStack().pushPopup("GenericLoginPopup", "generic", data);
    // The popup has to be up before the next line takes it from the stack and uses it without a
    // null check.
    game.waitForPopup("GenericLoginPopup");
    GenericLoginPopup& popup = *sceneStack().currentPopupAs<GenericLoginPopup>();
    TextEditBox* box = popup.getTextBox();
    box->setText("ada@example");
    game.tap(*box);

    // Each keystroke checks the address again and lays out the footer: the dot makes it valid, the Backspace not.
    const double keystroke = yardstick::seconds([&] {
                                 game.engine().type(".");
                                 game.engine().type("\b");
                             }) /
                             2;
    // The yardstick here is one frame at 60 per second, about 16.7 ms.
    yardstick::report("sign_in_keystroke_with_footer_rule", keystroke, 1.0 / 60, 1);
}
