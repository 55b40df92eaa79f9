// A run of the game killed, or its disk full, at a chosen moment of its first launch, of patching a catalogue, of
// fetching a garment or of saving the outfit in progress. Whatever the moment, the next launch reaches the first scene
// with the same player, the same cash and the same closet.
//
// A moment is a step of the game's file writes (see engine::WriteFaults) or a frame. The everyday run tries a sample
// of them; `TIVRO_EVERY_MOMENT=1 ./check` runs the others too.
#include "Data/Models/ModelsCache.h"
#include "Data/Models/User/UserDataObject.h"
#include "Data/Models/User/UserGarmentsDataObject.h"
#include "Engine/Files/WriteFaults.h"
#include "Layouts/HudTopLayout/HudTopLayout.h"
#include "Layouts/Shell/GameApplication.h"
#include "Network/ServerCall.h"
#include "Tests/Journeys/Dressing/EventRoomFixture.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>

using namespace velloquin;

namespace {

using engine::WriteFaults;
using ::testing::HasSubstr;
using ::testing::Not;

enum class Phase { FirstLaunch, CataloguePatch, GarmentDownload, OutfitSave };
enum class Blow { KillAtStep, FailAtStep, KillAtFrame };

constexpr const char* kPhaseNames[] = {"FirstLaunch", "CataloguePatch", "GarmentDownload", "OutfitSave"};
constexpr const char* kBlowNames[] = {"KillAtStep", "FailAtStep", "KillAtFrame"};

struct Moment {
    Phase phase;
    Blow blow;
    int number; ///< Of the step or the frame, counted from 1 since the phase began.
};

/// How far each phase reaches, as measured: its file steps and its frames. A moment beyond them is never met.
struct Reach {
    int steps;
    int frames;
};
constexpr Reach kReach[] = {{320, 60}, {160, 48}, {320, 480}, {170, 520}};

/// The sample keeps every fifth moment of the full table, which has 25 numbers of each blow in each phase: 300.
constexpr int kMomentsOfEachBlow = 25;
constexpr int kSampleEvery = 5;

/// Those of the everyday sample, or the others.
std::vector<Moment> moments(bool sample)
{
    std::vector<Moment> all;
    for (const Phase phase : {Phase::FirstLaunch, Phase::CataloguePatch, Phase::GarmentDownload, Phase::OutfitSave}) {
        const Reach reach = kReach[static_cast<int>(phase)];
        for (const Blow blow : {Blow::KillAtStep, Blow::FailAtStep, Blow::KillAtFrame}) {
            const int last = blow == Blow::KillAtFrame ? reach.frames : reach.steps;
            for (int index = 0; index < kMomentsOfEachBlow; ++index) {
                // Spread evenly from the first moment to the last; the sample starts at a different one for each
                // phase, so that together the phases try early and late moments.
                if (((index + static_cast<int>(phase)) % kSampleEvery == 0) != sample)
                    continue;
                all.push_back({phase, blow, 1 + index * (last - 1) / (kMomentsOfEachBlow - 1)});
            }
        }
    }
    return all;
}

std::string nameOf(const Moment& moment);

void PrintTo(const Moment& moment, std::ostream* stream)
{
    *stream << nameOf(moment);
}

std::string nameOf(const Moment& moment)
{
    return fmt::format("{}_{}_{}", kPhaseNames[static_cast<int>(moment.phase)],
                       kBlowNames[static_cast<int>(moment.blow)], moment.number);
}

/// The player that a device keeps, as its preferences name it; 0 when there is none.
std::int32_t playerKeptIn(const std::filesystem::path& dataFolder)
{
    std::ifstream file(dataFolder / "preferences.properties");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    // Without its token the player cannot be signed in again, so a kill between the two writes may lose it.
    std::smatch found;
    if (!std::regex_search(text, found, std::regex(R"(Tivro/UUID=(\d+))")) ||
        !std::regex_search(text, std::regex(R"(Tivro/UTK=sealed)")))
        return 0;
    return std::stoi(found[1]);
}

bool isLoaded()
{
    return GameApplication::getInstance()->getIsGameLoaded();
}

class InterruptedWrites : public test::EventRoomFixture, public ::testing::WithParamInterface<Moment> {
protected:
    InterruptedWrites() { treatClosetsAsSmall(); }

    const Moment& moment() const { return GetParam(); }
    std::filesystem::path reportFile() const { return game.dataFolder() / "moment.txt"; }

    void waitUntilLoaded()
    {
        game.waitUntil(isLoaded, "the end of loading", 4 * test::GameDriver::kPatience);
        game.settle();
    }

    /// The run that is interrupted. A phase that a failed write stops is left as the player would leave it.
    void interruptedRun(const std::function<void()>& before, const std::function<void()>& phase)
    {
        game.inEarlierRun([&] {
            before();
            arm();
            try {
                phase();
            } catch (const std::exception& problem) {
                if (moment().blow != Blow::FailAtStep)
                    throw;
                std::ofstream(reportFile(), std::ios::app) << "\nThe phase stopped: " << problem.what();
            }
            if (moment().blow == Blow::FailAtStep && !WriteFaults::hit().empty())
                report("failed " + WriteFaults::hit());
            else
                report(fmt::format("the moment never came: the phase took {} steps and {} frames",
                                   WriteFaults::stepsSoFar(), frames_));
            WriteFaults::disarm();
        });
    }

    void arm()
    {
        game.afterEachFrame([this] {
            if (++frames_ == moment().number && moment().blow == Blow::KillAtFrame)
                dieHere(fmt::format("killed after frame {}", frames_));
        });
        const WriteFaults::Action action = moment().blow == Blow::KillAtStep   ? WriteFaults::Action::Kill
                                           : moment().blow == Blow::FailAtStep ? WriteFaults::Action::Fail
                                                                               : WriteFaults::Action::Count;
        WriteFaults::arm(
            {.action = action, .at = moment().number, .kill = [this](WriteFaults::Step, const std::string&) {
                 dieHere("killed at " + WriteFaults::hit());
             }});
    }

    void report(const std::string& what) const
    {
        if (!what.empty())
            std::ofstream(reportFile(), std::ios::app) << what;
    }

    /// As a kill would: no destructor runs, and only what is on disk is left.
    [[noreturn]] void dieHere(const std::string& what) const
    {
        report(what);
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }

    /// What happened in the interrupted run, for the failure messages.
    std::string whatHappened() const
    {
        std::ifstream file(reportFile());
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        return text.empty() ? "the moment never came" : text;
    }

    std::int32_t storedPlayer() const { return playerKeptIn(game.dataFolder()); }

    /// The relaunch, which must come to the first scene with the account as the server has it.
    void expectAWholeGame(std::int32_t player)
    {
        SCOPED_TRACE(whatHappened());
        EXPECT_THAT(whatHappened(), Not(HasSubstr("never came"))) << "kReach wants measuring again";
        if (moment().phase == Phase::FirstLaunch) {
            game.launch({.newInstall = true});
            waitUntilLoaded();
        } else {
            launch();
        }
        ASSERT_TRUE(isLoaded());
        if (player != 0) {
            EXPECT_EQ(HudTopLayout::getCachedUserID(), player) << "the player was lost";
        }
        const std::int32_t shownPlayer = HudTopLayout::getCachedUserID();
        const auto account = server.account(shownPlayer);
        EXPECT_EQ(game.cashShown(), account["cash"].GetInt());

        std::set<std::int32_t> expected;
        for (const auto& id : account["garments"].elements())
            expected.insert(id.GetInt());
        const auto closet = readModel<UserGarmentsDataObject>(shownPlayer);
        ASSERT_TRUE(closet);
        const std::set<std::int32_t> shown(closet->garments.begin(), closet->garments.end());
        EXPECT_EQ(shown, expected);
        for (const std::string& problem : game.takeAssetProblems())
            ADD_FAILURE() << problem;
    }

    /// The look in progress comes back, or a part of it, and every piece of it is drawn from whole files.
    void expectTheRoomToDress()
    {
        SCOPED_TRACE(whatHappened());
        openEvent(kSignatureLook);
        const std::int32_t kept = moment().phase == Phase::OutfitSave ? owned("Tops") : garment_;
        if (moment().phase == Phase::OutfitSave) {
            EXPECT_TRUE(wornClothes().contains(kept));
        } else if (!wornClothes().contains(kept)) {
            tapGarment(kept);
        }
        game.advance(1);
        EXPECT_TRUE(wornClothes().contains(kept));
        EXPECT_TRUE(avatar().isTextureReady()) << "a picture or mesh of the look is missing";
        EXPECT_TRUE(avatar().isVisible());
    }

    /// Buys through the game's own call, as the shop would.
    void buy(std::int32_t garmentId)
    {
        callServer(Owner(this), "BuyGarment", {{"garment_id", garmentId}});
        game.settle();
    }

    /// Since the interrupted run began its phase.
    int frames_ = 0;
    /// The player who began the phase, when there was one.
    std::int32_t player_ = 0;
    /// The garment that the phase fetched.
    std::int32_t garment_ = 0;
};

TEST_P(InterruptedWrites, TheNextLaunchReachesTheFirstSceneWithTheAccountKept)
{
    switch (moment().phase) {
    case Phase::FirstLaunch:
        interruptedRun([] {},
                       [&] {
                           game.launch({.newInstall = true});
                           waitUntilLoaded();
                       });
        break;
    case Phase::CataloguePatch:
        game.inEarlierRun([&] { launch(); });
        player_ = server.account()["id"].GetInt();
        server.raiseVersion(test::TestServer::Catalogue::Garments);
        server.raiseVersion(test::TestServer::Catalogue::Silhouettes);
        interruptedRun([] {}, [&] { launch(); });
        break;
    case Phase::GarmentDownload: {
        const std::int32_t dress = garment_ = forSale("Dresses");
        const std::int32_t shoes = forSale("Shoes");
        game.inEarlierRun([&] { launch(); });
        player_ = server.account()["id"].GetInt();
        interruptedRun([&] { launch(); },
                       [&] {
                           buy(dress);
                           openEvent(kSignatureLook);
                           tapGarment(dress);
                           tapGarment(shoes);
                           game.advance(1);
                       });
        break;
    }
    case Phase::OutfitSave:
        game.inEarlierRun([&] {
            launch();
            openEvent(kSignatureLook);
            tapGarment(owned("Tops"));
            tapGarment(owned("Pants"));
        });
        player_ = server.account()["id"].GetInt();
        interruptedRun([&] { launch(); },
                       [&] {
                           buy(forSale("Bags"));
                           openEvent(kSignatureLook);
                           press("options.tuck");
                           tapGarment(owned("Shoes"));
                           press("[=Undo]");
                           game.advance(1);
                       });
        break;
    }
    // A first launch may lose the player that it had not stored yet; later ones keep the one they began with.
    expectAWholeGame(moment().phase == Phase::FirstLaunch ? storedPlayer() : player_);

    if (moment().phase == Phase::GarmentDownload || moment().phase == Phase::OutfitSave)
        expectTheRoomToDress();
}

INSTANTIATE_TEST_SUITE_P(Sample, InterruptedWrites, ::testing::ValuesIn(moments(true)),
                         [](const auto& info) { return nameOf(info.param); });
INSTANTIATE_TEST_SUITE_P(EveryMoment, InterruptedWrites, ::testing::ValuesIn(moments(false)),
                         [](const auto& info) { return nameOf(info.param); });

using FullDiskJourney = test::Journey;

TEST_F(FullDiskJourney, ADeviceKeyThatCannotBeStoredLosesNoPlayer)
{
    game.inEarlierRun([&] {
        WriteFaults::arm({.action = WriteFaults::Action::Fail, .at = 1, .file = "/device.key"});
        game.launch({.newInstall = true});
        game.waitUntil(isLoaded, "the end of loading", 4 * test::GameDriver::kPatience);
        game.settle();
        EXPECT_THAT(WriteFaults::hit(), HasSubstr("device.key"));
        WriteFaults::disarm();
    });
    const std::int32_t player = playerKeptIn(game.dataFolder());
    ASSERT_NE(player, 0) << "the token was never stored";

    game.launch({.newInstall = true});
    game.waitUntil(isLoaded, "the end of loading", 4 * test::GameDriver::kPatience);
    EXPECT_EQ(HudTopLayout::getCachedUserID(), player);
}

} // namespace
