#pragma once

#include "Data/Json/GameJSONValue.h"
#include "Layouts/Framework/PushedSceneManager.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Platform/LocalizationManager.h"
#include "Tests/Support/Journey.h"
#include "UI/Widgets/TextEditBox.h"
#include "Utilities/StringUtil.h"

#include <string>
#include <vector>

namespace test {

/// A journey through the account's popups, with the outbox of the server at hand: what the game has mailed, and its
/// links, which the test opens as the player would in a browser.
class AccountJourney : public Journey {
protected:
    using Journey::Journey;

    struct Mail {
        std::string to;
        std::string subject;
        std::string link;
    };

    /// The mail sent to the address so far, oldest first.
    std::vector<Mail> mails(const std::string& address) const
    {
        std::vector<Mail> found;
        const velloquin::GameJSONValue outbox = server.control("outbox", R"({"to": ")" + address + R"("})");
        for (const velloquin::GameJSONValue& mail : outbox.elements())
            found.push_back({mail["to"].GetString(), mail["subject"].GetString(), mail["link"].GetString()});
        return found;
    }

    /// What the page of the link said, as the browser would show it.
    std::string openMailLink(const std::string& link) const
    {
        return server.control("open_mail_link", R"({"link": ")" + link + R"("})")["message"].GetString();
    }

    /// Taps the box, empties it and types the text, as the player would.
    void typeInto(velloquin::TextEditBox* box, const std::string& text)
    {
        ASSERT_NE(box, nullptr);
        game.tap(*box);
        game.type(std::string(box->getText().size(), '\b') + text + "\n");
        game.settle();
    }

    /// A text of the downloaded table as a label shows it in capitals.
    static std::string upper(const std::string& key)
    {
        return velloquin::StringUtil::getUpperString(velloquin::localized(key));
    }
    static std::string text(const std::string& key) { return velloquin::localized(key); }

    static std::int32_t userId() { return velloquin::HudTopLayout::getCachedUserID(); }
};

} // namespace test
