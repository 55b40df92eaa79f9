#pragma once

#include "Layouts/Framework/PopupScene.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Tests/Support/GameDriver.h"
#include "Tests/Support/TestServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace test {

/// `close` takes the popup on top off the stack while the replies held for it are out. One frame on, the popup is
/// off the stack but still sliding away; the held replies come then, and the game settles. Fails, answering nothing,
/// when `close` left the popup on the stack or it had gone before its replies could come.
inline testing::AssertionResult answerAsThePopupSlidesOut(GameDriver& game, const std::function<void()>& close)
{
    const engine::Ref<velloquin::PopupScene> closed = velloquin::sceneStack().currentPopup;
    if (!closed)
        return testing::AssertionFailure() << "no popup to close";
    close();
    game.step();
    if (velloquin::sceneStack().isOnStack(closed.get()))
        return testing::AssertionFailure() << "the popup is still on the stack";
    if (!closed->isRunning())
        return testing::AssertionFailure() << "the popup had gone before its replies came";
    game.releaseReplies();
    game.settle();
    return testing::AssertionSuccess();
}

/// Lets the held replies come, and counts the frames until `popup` has slid away in which `shows` holds.
inline int framesShowingUntilItHasGone(GameDriver& game, const velloquin::PopupScene& popup,
                                       const std::function<bool()>& shows)
{
    game.releaseReplies();
    int frames = 0;
    while (popup.isRunning()) {
        game.step();
        frames += shows() ? 1 : 0;
    }
    return frames;
}

/// The player taps a product's button (`button`), and every popup is closed at once, as a link does, while the check
/// that its purchase may start is out; the check's reply comes as the popup slides away.
inline testing::AssertionResult closeEveryPopupAsThePurchaseCheckLands(GameDriver& game, TestServer& server,
                                                                       const std::string& button)
{
    game.holdReply("CanPurchaseIAP");
    game.tap(button);
    server.awaitCalls("CanPurchaseIAP");
    return answerAsThePopupSlidesOut(game, [] { velloquin::sceneStack().popAllPopup(false, true); });
}

} // namespace test
