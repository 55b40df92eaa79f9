/*
 * Checks the state that the game keeps between screens and launches: language, interface versions,
 * login flow and waiting chat messages, plus the icon table. Much of it lives both in memory and
 * in the preferences, so the tests compare the two sides after a change. Static state outlasts a
 * single call, which is why some steps tear down or clear it before they read again.
 */
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelsCache.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Platform/Preferences.h"
#include "Tests/Support/Folders.h"
#include "Tests/Support/Journey.h"
#include "Utilities/SimpleFileIO.h"

namespace velloquin {
namespace {

class SessionTest : public test::DeviceFixture {
protected:
    SessionTest() : DeviceFixture({.language = "pt"}) {}

    static void storeUser(const std::string& flags)
    {
        // The flags are pasted into the object as raw JSON members, so they must come without
        // braces or a trailing comma.
        ModelsCache::singleton()->storeModels(parseJson(R"([{"$": "UserData", "id": 0, )" + flags + "}]"));
    }
};

TEST(FontSymbols, AreTheCharactersThatTheIconFontDraws)
{
    const GameJSONValue icons =
        parseJson(simple_file_io::readFile(test::sourceFolder() / "Resources/Theme/icons.json").value());
    int known = 0;
    for (const auto& [name, icon] : icons.members()) {
        const std::string glyph = HudTopLayout::getFontSymbol(name);
        // An unknown name comes back unchanged, which marks an icon of the file that the table
        // lacks. Such icons are passed over here.
        if (glyph == name)
            continue;
        const GameJSONValue expected = parseJson("[\"\\u" + icon["code"].GetString() + "\"]");
        EXPECT_EQ(glyph, expected[0].GetString()) << name;
        ++known;
    }
    // Without this count the loop would also pass if every lookup failed and each icon were
    // skipped.
    EXPECT_EQ(known, 129);
    EXPECT_EQ(HudTopLayout::getFontSymbol("Menu"), "Menu");
}

TEST_F(SessionTest, TheSavedLanguageWinsOverTheDevicesUnlessItIsUnknown)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", "Portuguese"}, {"German", "German"}, {"Klingon", "Portuguese"}};
    for (const auto& [saved, selected] : cases) {
        // Drops the language selected in the case before, so that the selection starts from the
        // newly saved one.
        HudTopLayout::teardown();
        saveLanguageSetting(saved);
        EXPECT_EQ(HudTopLayout::getLanguageByEnum(HudTopLayout::getSelectedLanguage()), selected);
        // Read after the selection, the setting agrees with it, so "Klingon" is no longer what
        // comes back.
        EXPECT_EQ(loadLanguageSetting(), selected);
    }
}

TEST_F(SessionTest, ALanguageOutOfRangeIsEnglishAndNotSavedWithoutAUser)
{
    saveLanguageSetting("German");
    HudTopLayout::setSelectedLanguage(static_cast<Language>(9));

    EXPECT_STREQ(HudTopLayout::getSelectedLanguageCode(), "en");
    EXPECT_EQ(loadLanguageSetting(), "German");
}

TEST_F(SessionTest, TheVersionsAreFixedByTheFirstUserModel)
{
    // The 3 given before a user model is stored is not kept, or the next check could not find 2.
    EXPECT_EQ(HudTopLayout::getUserUIVersion(), 3);

    storeUser(R"("is_classic_ui": true, "is_classic_layout": false)");
    EXPECT_EQ(HudTopLayout::getUserUIVersion(), 2);
    EXPECT_EQ(HudTopLayout::getUserAvatarVersion(), 2);

    storeUser(R"("is_classic_ui": false, "is_classic_layout": true)");
    // The second model alone changes nothing, and only clearing the cached versions lets its flags
    // count. The UI version follows is_classic_ui, whereas the avatar version is 2 with either
    // flag set.
    EXPECT_EQ(HudTopLayout::getUserUIVersion(), 2);
    HudTopLayout::clearCachedUserUIAvatarVersion();
    EXPECT_EQ(HudTopLayout::getUserUIVersion(), 3);
    EXPECT_EQ(HudTopLayout::getUserAvatarVersion(), 2);
}

TEST_F(SessionTest, TheInstallActionChoosesTheLoginFlowOnlyWhenItNamesOne)
{
    struct Case {
        const char* reply;
        bool wasOld;
        bool isOld;
    };
    const Case cases[] = {
        {R"({"InstallAction": "InstallGame"})", false, true},
        {R"({"InstallAction": "InitializeUser"})", true, false},
        {R"({"InstallAction": ""})", true, false},
        {"{}", true, true},
    };
    GameApplication& application = *GameApplication::getInstance();
    for (const Case& test : cases) {
        // Both the application and the preference start from the old value, so the reply without
        // an action proves that neither is touched.
        application.setUseOldLoginFlow(test.wasOld);
        setPrefsBool("useOldLoginFlow", test.wasOld);

        application.chooseLoginFlow(parseJson(test.reply));

        EXPECT_EQ(application.getUseOldLoginFlow(), test.isOld) << test.reply;
        EXPECT_EQ(getPrefsBool("useOldLoginFlow"), test.isOld) << test.reply;
    }
}

TEST_F(SessionTest, ChatMessagesQueueUpUntilTheyAreCleared)
{
    hud().setShouldSendChatMessageWhenConnected(true, "a");
    hud().setShouldSendChatMessageWhenConnected(true, "b");
    // The messages are kept in one string, in the order of the calls and joined by "#".
    EXPECT_EQ(getPrefsString("chat_messages_0"), "a#b");
    EXPECT_TRUE(hud().getShouldSendChatMessageWhenConnected());

    hud().setShouldSendChatMessageWhenConnected(false, "");
    EXPECT_EQ(getPrefsString("chat_messages_0"), "");
    EXPECT_FALSE(hud().getShouldSendChatMessageWhenConnected());
}

} // namespace
} // namespace velloquin
