// Stores the input's models twice, so that each is both created and read again in place. There is no activity here,
// so what the models tell the platform goes nowhere. The game's discount prices the one-time offer as it shows it.

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/Game/GameDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Files/FileUtils.h"
#include "Layouts/PopupScenes/Store/OneTimeOfferPopup.h"
#include "Tests/Support/Folders.h"

#include <cstdint>
#include <limits>

using namespace velloquin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const test::TemporaryFolder folder;
    engine::fileUtils().setWritablePath(folder.path());

    const GameJSONValue models = parseJson({reinterpret_cast<const char*>(data), size});
    ModelsCache::singleton()->storeModels(models);
    ModelsCache::singleton()->storeModels(models);

    std::vector<std::shared_ptr<FrenzyPiece>> group;
    for (const auto* board : readModels<UserFrenzyBoardDataObject>())
        board->getPendingPiecesGroup(group, FrenzyPiece::PieceType::FirstPending);

    if (const auto game = readModel<GameDataObject>()) {
        for (const int offerPrice : {1, 50, std::numeric_limits<int>::max()})
            OneTimeOfferPopup::salePrice(offerPrice, game->oneTimeOfferDiscountPercent);
    }

    engine::BackgroundWork::waitUntilIdle();
    ModelsCache::tearDown();
    return 0;
}
