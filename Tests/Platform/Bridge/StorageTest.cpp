/*
 * Tests what the platform layer stores on disk and reads back: preferences, the sealed token,
 * outfit records, garment replies, the archive manifest, localized texts, device class and
 * settings. The StorageTest cases run inside one fixture, while the Relaunch cases use GameDriver
 * to play earlier runs and then look at what their files hand on to the next start. The outfit
 * tests share a pattern: put a record in place, arm WriteFaults at step 1, 2, 3 and so on, make
 * the change, and compare the eleven texts read back. Setup writes come before arming, because an
 * armed fault would count and hit them too.
 */
#include "Engine/Files/WriteFaults.h"
#include "Platform/CacheFolders.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalData.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Preferences.h"
#include "Platform/Services/CrashReports.h"
#include "Platform/Settings.h"
#include "Platform/UUIDManagerCPP.h"
#include "Tests/Platform/Bridge/BridgeFixture.h"
#include "Utilities/SimpleFileIO.h"

#include <fstream>

using namespace velloquin;
using namespace velloquin::simple_file_io;
using namespace testing;

namespace {

using engine::WriteFaults;

struct StorageTest : test::BridgeFixture {
    // Initialized after the base fixture is built. Names are appended to it directly, as in files
    // + "tar_manifest_7", so the tests take it to end in a separator.
    const std::string files = getApplicationSupportDirectory();
};

using Texts = std::vector<std::string>;

// Kept in the same order as the texts in textsOf, because the two lists are compared position by
// position. A suffix added or moved here needs the same change there and in outfitOfSave.
constexpr const char* kOutfitSuffixes[] = {"event_skin_data",     "event_garment_data",  "event_tuck_data",
                                           "event_time_dressing", "event_time_shopping", "event_person_id",
                                           "event_person_clicks", "borrowed_garment_id", "borrowed_user_id",
                                           "borrowed_type",       "borrowed_clan_id"};

/// Every text of the record tells which save wrote it.
LocalEventData outfitOfSave(const std::string& save)
{
    // Gives "older-skin" for the save "older", so a record mixed from two saves shows up as texts
    // with different prefixes.
    const auto text = [&](const char* what) { return save + "-" + what; };
    return {text("skin"),     text("garments"),    text("tuck"),         text("dressing"),
            text("shopping"), text("person"),      text("clicks"),       text("borrowed garment"),
            text("lender"),   text("lender type"), text("lender's clan")};
}

// Flattens the record into the order of kOutfitSuffixes, so that it can be compared with
// storedOutfit in one step.
Texts textsOf(const LocalEventData& outfit)
{
    return {outfit.skin,           outfit.garments,     outfit.tuck,          outfit.timeDressing,
            outfit.timeShopping,   outfit.personId,     outfit.personClicks,  outfit.borrowedGarmentId,
            outfit.borrowedUserId, outfit.borrowedType, outfit.borrowedClanId};
}

/// Event 12's outfit in progress as the dressing room reads it back.
Texts storedOutfit()
{
    Texts texts;
    // A removed record reads as eleven empty texts rather than as a shorter list, since loading a
    // missing text gives "".
    for (const char* suffix : kOutfitSuffixes)
        texts.push_back(loadLocalEventData(12, suffix));
    return texts;
}

/// A change of the eleven files of an outfit in progress, which must not be seen half made.
struct OutfitChange {
    // Goes into failure messages only, to tell which change broke.
    const char* name;
    // Saved again ahead of each attempt, so that an attempt does not build on what the last one
    // left.
    LocalEventData before;
    std::function<void()> change;
    // What storedOutfit must return once the change has gone through.
    Texts after;
};

std::vector<OutfitChange> outfitChanges()
{
    // The lambda below copies newer, because these locals are gone by the time a test calls the
    // change.
    const LocalEventData older = outfitOfSave("older"), newer = outfitOfSave("newer");
    // The parentheses around the count make a list of that many empty strings, which is how a
    // removed outfit reads.
    return {{"saving", older, [newer] { saveLocalEventData(12, newer); }, textsOf(newer)},
            {"removing", newer, [] { removeFile(12); }, Texts(std::size(kOutfitSuffixes))}};
}

Matcher<Texts> isWholeBeforeOrAfter(const OutfitChange& change)
{
    // Compares whole lists, so ten texts from one save and one from the other match neither side
    // and fail.
    return AnyOf(Eq(textsOf(change.before)), Eq(change.after));
}

TEST(Relaunch, KeepsPreferencesAndTheSealedToken)
{
    test::GameDriver game;
    UUIDManagerCPP& identity = *UUIDManagerCPP::getInstance();
    game.inEarlierRun([&] {
        game.start();
        EXPECT_TRUE(identity.isNewUUID("UUID") && identity.isNewUUID("UTK"));
        identity.setGameID("12345");
        identity.setUTK("12345:secrettoken");
        setPrefsLong("long", -1);
        setPrefsDouble("double", 48.856614);
        // Stores -1 on purpose: getUIVersion answers 3 for it after the relaunch, while the avatar
        // version, which is not set here, reads as 0.
        setPrefsInt("userUIVersion", -1);
    });
    // This start has to rebuild the values from the files of the earlier run, which is what the
    // expectations below depend on.
    game.start();

    EXPECT_EQ(identity.getUUID("UUID"), "12345");
    EXPECT_EQ(identity.getUUID("UTK"), "12345:secrettoken");
    EXPECT_FALSE(identity.isNewUUID("UUID") || identity.isNewUUID("UTK"));
    EXPECT_EQ(getPrefsLong("long"), -1);
    EXPECT_EQ(getPrefsDouble("double"), 48.856614);
    EXPECT_EQ(getUIVersion(), 3);
    EXPECT_EQ(getAvatarVersion(), 0);
    EXPECT_FALSE(getCrashlyticsDidLastCrash());

    const std::filesystem::path store = game.dataFolder() / "preferences.properties";
    // The token came back in full above, yet its text must not be readable in the preferences
    // file.
    EXPECT_THAT(*readFile(store), Not(HasSubstr("secrettoken")));
    // An exact comparison: a permission bit for the group or for others fails it as well as a
    // missing owner bit.
    EXPECT_EQ(status(store).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(Relaunch, ReadsWhatAnOlderVersionLeftWhenItCrashed)
{
    test::GameDriver game;
    // Both lines must be in place before the start. The token is unsealed and is still accepted as
    // it stands, and 4294967301 is 2^32 + 5, of which getPrefsLong returns the low 32 bits, 5.
    writeFileAtomically(game.dataFolder() / "preferences.properties", "Tivro/UTK=7:plain\nTivro/wide=4294967301\n");
    // The presence of this file at start is what turns getCrashlyticsDidLastCrash true; the test
    // above starts without it and gets false.
    writeFileAtomically(game.dataFolder() / "crash.log", "SIGSEGV");
    game.start();

    EXPECT_EQ(UUIDManagerCPP::getInstance()->getUUID("UTK"), "7:plain");
    EXPECT_EQ(getPrefsLong("wide"), 5);
    EXPECT_TRUE(getCrashlyticsDidLastCrash());
}

TEST_F(StorageTest, KeepsEachUsersValuesApartAndNoneWhileLoggedOut)
{
    saveUserNufStatus(5);
    saveLocalData("x", "launchCount", "LocalData", true);
    // The fixture's user has id 7, and that id is part of both the preference key and the file
    // name.
    EXPECT_EQ(getPrefsInt("user-7-nufstatus"), 5);
    EXPECT_EQ(readFile(files + "LocalData-7-launchCount_data"), "x");
    EXPECT_EQ(loadLocalData("LocalData", "launchCount", true), "x");

    // User id 0 means logged out. Saves made in this state must leave nothing to load, neither
    // under id 0 nor from user 7, whose "x" is still on disk.
    shell.userId = 0;
    saveLocationSharingEnabled(true);
    saveLocalData("y", "launchCount", "LocalData", true);
    EXPECT_EQ(loadUserNufStatus(), 0);
    EXPECT_FALSE(loadLocationSharingEnabled());
    EXPECT_EQ(loadLocalData("LocalData", "launchCount", true), "");
}

TEST_F(StorageTest, AnOutfitInProgressComesBackByItsSuffixes)
{
    // Each text equals its own suffix, so a loader that swaps two files returns a text that
    // differs from the suffix asked for.
    const LocalEventData outfit{"event_skin_data",     "event_garment_data",  "event_tuck_data",
                                "event_time_dressing", "event_time_shopping", "event_person_id",
                                "event_person_clicks", "borrowed_garment_id", "borrowed_user_id",
                                "borrowed_type",       "borrowed_clan_id"};
    // A set avatar version becomes part of the file name, here "12-7-UI3-event_garment_data";
    // without one the name is "12-7-event_skin_data", as a later test reads it.
    shell.avatarVersion = 3;
    saveLocalEventData(12, outfit);
    // 112 ends in 12, so a removal that matched file names too loosely would take this record
    // along with event 12.
    saveLocalEventData(112, outfit);

    for (const std::string& suffix :
         {outfit.skin, outfit.garments, outfit.tuck, outfit.timeDressing, outfit.timeShopping, outfit.personId,
          outfit.personClicks, outfit.borrowedGarmentId, outfit.borrowedUserId, outfit.borrowedType,
          outfit.borrowedClanId})
        EXPECT_EQ(loadLocalEventData(12, suffix), suffix);
    EXPECT_TRUE(FileExists(files + "12-7-UI3-event_garment_data"));

    removeFile(12);
    EXPECT_EQ(loadLocalEventData(12, outfit.skin), "");
    EXPECT_EQ(loadLocalEventData(112, outfit.skin), outfit.skin);
}

TEST_F(StorageTest, AnOutfitChangeThatAFullDiskStopsAtAnyStepLeavesItWholeBeforeOrAfter)
{
    for (const OutfitChange& change : outfitChanges()) {
        // The loop has no fixed bound. If a change takes 15 steps, steps 1 to 15 are hit in turn
        // and the attempt at 16 meets no fault, which ends it.
        for (int step = 1;; ++step) {
            saveLocalEventData(12, change.before);
            // Without staysFull only this one step fails and the later ones go through.
            WriteFaults::arm({.action = WriteFaults::Action::Fail, .at = step});
            change.change();
            const std::string hit = WriteFaults::hit();
            WriteFaults::disarm();
            if (hit.empty()) {
                // An untouched attempt proves that all steps were covered. More than 11 is
                // required because a change touches eleven files, so fewer steps would mean that
                // faults were missed.
                EXPECT_GT(step, 11) << change.name;
                break;
            }
            EXPECT_THAT(storedOutfit(), isWholeBeforeOrAfter(change)) << change.name << ", failed at " << hit;
        }
        // The last attempt ran without a fault, so only the finished state is accepted here, not
        // the one before.
        EXPECT_EQ(storedOutfit(), change.after) << change.name;
    }
}

TEST_F(StorageTest, WhileTheDiskStaysFullAnOutfitReadsAsTheLastWrittenChangeLeavesIt)
{
    struct Case {
        const char* name;
        // Empty means that no record exists beforehand, which is the first save.
        std::optional<LocalEventData> before;
        std::function<void()> change;
        Texts after;
    };
    const LocalEventData older = outfitOfSave("older"), newer = outfitOfSave("newer");
    const Texts none(std::size(kOutfitSuffixes));
    const std::vector<Case> cases = {
        {"saving over a record", older, [newer] { saveLocalEventData(12, newer); }, textsOf(newer)},
        {"a first save", std::nullopt, [newer] { saveLocalEventData(12, newer); }, textsOf(newer)},
        {"removing", newer, [] { removeFile(12); }, none},
    };
    for (const Case& change : cases) {
        for (int step = 1;; ++step) {
            // Clears what the previous attempt left, which matters most for the first save, as it
            // has no earlier record to write over it.
            removeFile(12);
            if (change.before)
                saveLocalEventData(12, *change.before);
            const Texts before = change.before ? textsOf(*change.before) : none;
            // From this step on writes keep failing, so the change cannot be completed until
            // disarm is called.
            WriteFaults::arm({.action = WriteFaults::Action::Fail, .at = step, .staysFull = true});
            change.change();
            const std::string hit = WriteFaults::hit();
            // The change is made once its journal is in place, even if no file of the outfit could be written yet.
            const bool isMade = hit.find(".event_data_journal") == std::string::npos || hit.starts_with("Remove");
            // Read twice, first with the disk still full and then after it is freed: the answer
            // must not change when the held-up writes can go on.
            EXPECT_EQ(storedOutfit(), isMade ? change.after : before) << change.name << ", failing from " << hit;
            WriteFaults::disarm();
            EXPECT_EQ(storedOutfit(), isMade ? change.after : before) << change.name << ", freed from " << hit;
            if (hit.empty())
                break;
        }
    }
}

TEST_F(StorageTest, AChangeThatTheDiskHoldsUpGivesWayToTheNextOfTheSameOutfit)
{
    saveLocalEventData(12, outfitOfSave("older"));
    // The journal can be written, and the outfit's skin cannot.
    WriteFaults::arm({.action = WriteFaults::Action::Fail, .at = 1, .file = "event_skin_data", .staysFull = true});
    saveLocalEventData(12, outfitOfSave("newer"));
    // The save before this one is still held up. The newer one has to replace it, or its texts
    // could come back later over "newest".
    saveLocalEventData(12, outfitOfSave("newest"));
    EXPECT_EQ(storedOutfit(), textsOf(outfitOfSave("newest")));
    removeFile(12);
    EXPECT_EQ(storedOutfit(), Texts(std::size(kOutfitSuffixes)));
    saveLocalEventData(12, outfitOfSave("again"));
    WriteFaults::disarm();
    EXPECT_EQ(storedOutfit(), textsOf(outfitOfSave("again")));
    // Looks at the file itself, since the loads above would give the same answer while the text
    // was held elsewhere.
    EXPECT_THAT(readFile(files + "12-7-event_skin_data"), Optional(Eq("again-skin")));
}

TEST(Relaunch, AnOutfitChangeKilledAtAnyStepComesBackWholeBeforeOrAfter)
{
    test::Shell shell;
    test::GameDriver game;
    const std::filesystem::path ranToItsEnd = game.dataFolder() / "ran_to_its_end";
    const std::filesystem::path report = game.dataFolder() / "killed_at";
    const std::vector<OutfitChange> changes = outfitChanges();
    // Each run checks what the kill of the run before it left, once the activity has started.
    const OutfitChange* cutShort = nullptr;
    std::string killedAt;
    for (const OutfitChange& change : changes) {
        for (int step = 1;; ++step) {
            game.inEarlierRun([&] {
                game.start();
                if (cutShort) {
                    // Checked after start, which is the chance to finish or drop the change that
                    // was cut short. The record is then saved anew for the next kill.
                    EXPECT_THAT(storedOutfit(), isWholeBeforeOrAfter(*cutShort)) << cutShort->name << ", " << killedAt;
                }
                saveLocalEventData(12, change.before);
                WriteFaults::arm({.action = WriteFaults::Action::Kill,
                                  .at = step,
                                  .kill = [report](WriteFaults::Step, const std::string&) {
                                      // The temporary stream is closed at the end of this
                                      // statement, so the report is on disk before the run is
                                      // killed in the next one.
                                      std::ofstream(report) << "killed at " << WriteFaults::hit();
                                      test::GameDriver::killEarlierRun();
                                  }});
                change.change();
                WriteFaults::disarm();
                // Reached only if no kill happened. It follows disarm so that writing the marker
                // is not itself taken for a step of the change.
                writeFileAtomically(ranToItsEnd, "");
            });
            // Returns true only if the marker was there, and deletes it at the same time, so that
            // the next run cannot be mistaken for a finished one.
            if (std::filesystem::remove(ranToItsEnd)) {
                EXPECT_GT(step, 11) << change.name;
                cutShort = nullptr;
                break;
            }
            cutShort = &change;
            killedAt = readFile(report).value_or("killed at an unknown step");
        }
    }
}

TEST(Relaunch, ATokenIsNeverSealedUnderADeviceKeyThatCouldNotBeStored)
{
    test::GameDriver game;
    UUIDManagerCPP& identity = *UUIDManagerCPP::getInstance();
    const std::filesystem::path store = game.dataFolder() / "preferences.properties";
    game.inEarlierRun([&] {
        game.start();
        identity.setGameID("12345");
        // Only the key's file fails; the preferences can still be written, which is the case where
        // a token could end up sealed under a key that no later run has.
        WriteFaults::arm({.action = WriteFaults::Action::Fail, .at = 1, .file = "/device.key", .staysFull = true});
        identity.setUTK("12345:firsttoken");
        // Makes sure that the fault really struck, as the checks below would mean little without
        // it.
        EXPECT_THAT(WriteFaults::hit(), HasSubstr("device.key"));
        WriteFaults::disarm();
        EXPECT_EQ(identity.getUUID("UTK"), "12345:firsttoken") << "the run keeps it";
        EXPECT_THAT(*readFile(store), Not(HasSubstr("UTK"))) << "sealed under a key that is lost";
    });
    game.inEarlierRun([&] {
        game.start();
        EXPECT_EQ(identity.getUUID("UUID"), "12345");
        // The game id survived and the token did not, so just the token is set again, this time
        // with a key that can be stored.
        EXPECT_TRUE(identity.isNewUUID("UTK")) << "the next run asks the server for it";
        identity.setUTK("12345:secondtoken");
    });
    game.start();

    EXPECT_EQ(identity.getUUID("UTK"), "12345:secondtoken");
    EXPECT_THAT(*readFile(store), AllOf(HasSubstr("UTK=sealed"), Not(HasSubstr("secondtoken"))));
}

TEST(Relaunch, ClearsTheActivitysUnfinishedWritesAndNothingElse)
{
    test::GameDriver game;
    // Only a name of ".writing-" followed by digits alone, in the data folder or directly in
    // files, is cleared at start.
    const std::vector<std::string> leftovers = {".writing-3", "files/.writing-41"};
    // Near misses, in order: no digits, a letter after the digit, a letter in front, and a folder
    // one level too deep.
    const std::vector<std::string> kept = {"files/.writing-", "files/.writing-4a", "files/a.writing-3",
                                           "files/Assets/.writing-3"};
    for (const std::string& name : leftovers)
        writeFileAtomically(game.dataFolder() / name, "cut short");
    for (const std::string& name : kept)
        writeFileAtomically(game.dataFolder() / name, "kept");
    game.start();

    for (const std::string& name : leftovers)
        EXPECT_FALSE(FileExists(game.dataFolder() / name)) << name;
    for (const std::string& name : kept)
        EXPECT_TRUE(FileExists(game.dataFolder() / name)) << name;
}

TEST_F(StorageTest, AGarmentReplyComesBackExactlyAsItWasSentEvenWhenSavedAgain)
{
    // Holds what a naive split would trip over: "},{" inside a string, a line break before a
    // closing brace, and empty models. The reply has to come back byte for byte.
    const std::string reply =
        "{\"Data\":{\"season_key\":\"fall\",\"name\":\"a},{b\"},\"Models\":[{},{},{\"a\":1\n},{}]}";
    saveGarmentDataLocally(reply);
    saveGarmentDataLocally(loadLocalGarmentData("fall"));
    EXPECT_EQ(loadLocalGarmentData("fall"), reply);

    // A reply cut off in the middle must not replace the good one already stored under the same
    // season.
    saveGarmentDataLocally("{\"Data\":{\"season_key\":\"fall\"");
    EXPECT_EQ(loadLocalGarmentData("fall"), reply);
}

TEST_F(StorageTest, ASeasonKeyCannotLeadOutOfTheFolder)
{
    // Appending the key "x/kept" to "user-7-garment_data-" would give exactly this path, so a save
    // that took the key as it is would overwrite the file.
    writeFileAtomically(files + "user-7-garment_data-x/kept", "kept");
    saveGarmentDataLocally(R"({"Data":{"season_key":"x/kept"}})");
    EXPECT_EQ(readFile(files + "user-7-garment_data-x/kept"), "kept");
    EXPECT_EQ(loadLocalGarmentData("x/kept"), "");
}

TEST_F(StorageTest, TheArchiveManifestSkipsAMalformedEntry)
{
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, where a plain literal would end at the first. "broken"
    // has no colon and "3/x" carries zero bytes; both are dropped, and the other two are written
    // back in key order.
    writeFileAtomically(files + "tar_manifest_7", "b/2:5,broken,3/x\0\0:4,a/1:3"s);
    loadTarManifest();
    saveTarManifest();
    EXPECT_EQ(readFile(files + "tar_manifest_7"), "a/1:3,b/2:5");
}

TEST_F(StorageTest, ClearingTheCacheKeepsOnlyTheNewestArchives)
{
    // Versions compare as numbers: x.tar_12 outlives x.tar_2, though "2" sorts after "12" as text.
    // The file directly under Assets is left alone, while the one in story goes.
    for (const char* name : {"garment/3/x.tar_2", "garment/3/x.tar_12", "garment/3/y.png_0", "garment/3/tar_1.txt",
                             "garment/3/z.png_50", "story/s.jpg_1", "above.png_1"})
        writeFileAtomically(files + "Assets/" + name, "");
    shell.archives = {{"3/x", 2}};
    saveTarManifest();

    clearAllCachedData();

    EXPECT_THAT(getFiles(files + "Assets/garment/3"),
                UnorderedElementsAre(".", "..", "x.tar_12", "tar_1.txt", "z.png_50"));
    EXPECT_FALSE(FileExists(files + "Assets/story/s.jpg_1"));
    EXPECT_TRUE(FileExists(files + "Assets/above.png_1"));
    // The surviving archive is queued for unpacking with its version 12, and the manifest entry,
    // which still said 2, is gone.
    EXPECT_THAT(shell.toUnpack, ElementsAre(Pair("x", 12)));
    EXPECT_THAT(shell.archives, IsEmpty());
}

TEST(Localization, EachTableAnswersOnlyInTheLanguageItHas)
{
    test::Shell shell;
    test::GameDriver game;
    writeFileAtomically(game.dataFolder() / "files/textmap.dat", R"({"saved_greeting": "Olá %s", "saved_number": 5})");
    // Set before start, so the saved table is loaded as the Portuguese one. After the switch to
    // French it no longer answers, and the key itself comes back.
    shell.language = Language::Portuguese;
    game.start();
    LocalizationManager::mgr.setString("only_built_in", "Bonjour", "fr", true);

    EXPECT_EQ(localized("saved_greeting", "Ana"), "Olá Ana");
    EXPECT_EQ(localized("saved_number"), "5");
    shell.language = Language::French;
    EXPECT_EQ(localized("saved_greeting"), "saved_greeting");
    // The French text exists only in the built-in table, which localized does not consult;
    // localizedBuiltin does.
    EXPECT_EQ(localized("only_built_in"), "only_built_in");
    EXPECT_EQ(localizedBuiltin("only_built_in"), "Bonjour");
}

struct Screen {
    int dpi;
    bool isTablet;
    // Content of the saved size file as "width,height"; the profile itself reports 720 by 1280 in
    // each case.
    const char* realSize;
    const char* modelLists;
    const char* expected;
};

struct DeviceClassTest : TestWithParam<Screen> {};

TEST_P(DeviceClassTest, FollowsModelThenSizeThenWidth)
{
    const Screen& screen = GetParam();
    test::GameDriver game;
    writeFileAtomically(game.dataFolder() / "files/real_win_size.txt", screen.realSize);
    writeFileAtomically(game.dataFolder() / "files/android_device_info.json", screen.modelLists);
    game.start({.profile = {"odd", "Model X", {720, 1280}, screen.dpi, screen.isTablet}});

    // The words of the answers that hold are joined in this order, so "phone hd" also proves that
    // no tablet answer was true at the same time.
    const std::pair<bool, const char*> answers[] = {
        {DeviceInfo::isDevicePhone(), "phone"},          {DeviceInfo::isDevicePhoneHD(), " hd"},
        {DeviceInfo::isDevicePhoneTabletHD(), " large"}, {DeviceInfo::isDeviceTablet(), "tablet"},
        {DeviceInfo::isDeviceTabletHD(), " hd"},         {DeviceInfo::isDeviceTabletMini(), " mini"}};
    std::string found;
    for (const auto& [holds, word] : answers)
        found += holds ? word : "";
    EXPECT_EQ(found, screen.expected);
}

// The two rows with "1100,1000" differ only in isTablet and give "tablet" and "phone large". The
// last row names the model in both lists, in different letter case and with text after the JSON
// line, and comes out as a tablet. "not json" is passed over and the size decides.
INSTANTIATE_TEST_SUITE_P(
    Screens, DeviceClassTest,
    Values(Screen{320, false, "0,1920", "not json", "phone hd"}, Screen{320, false, "1200,1920", "", "tablet hd"},
           Screen{240, false, "800,1280", "", "tablet"}, Screen{160, true, "800,1280", "", "phone hd"},
           Screen{160, true, "799,1000", "", "tablet mini"}, Screen{160, true, "1100,1000", "", "tablet"},
           Screen{160, false, "1100,1000", "", "phone large"},
           Screen{320, false, "", "{\"phone\":[\"model x\"],\"tablet\":[\"MODEL X\"]}\nignored", "tablet"}));

TEST(SettingsTest, DerivesThePixelEndpointsAndNamesWhatIsMissing)
{
    // The tail of a JSON object, completed by two different heads below. Only the second head
    // leaves out client_secret, so the error must name that key.
    const std::string rest =
        R"("content_base":"http://c","pixel_base":"http://p/","upload_salt":"s","signing_window":60})";
    const Settings settings = Settings::fromJson(R"({"api_base":"http://a/","client_secret":"x",)" + rest);
    EXPECT_EQ(settings.apiBase, "http://a");
    EXPECT_EQ(settings.realTimePixelEndpoint, "http://p/realtime");

    EXPECT_THAT([&] { Settings::fromJson(R"({"api_base":"http://a",)" + rest); },
                ThrowsMessage<std::runtime_error>(HasSubstr("client_secret")));
}

} // namespace
