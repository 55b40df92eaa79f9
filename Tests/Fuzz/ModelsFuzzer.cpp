// Stores the input's models twice, so that each is both created and read again in place. There is no activity here,
// so what the models tell the platform goes nowhere.

#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/Clans/UserFrenzyBoardDataObject.h"
#include "Data/Models/ModelsCache.h"
#include "Engine/Base/BackgroundWork.h"
#include "Engine/Files/FileUtils.h"
#include "Tests/Support/Folders.h"

#include <cstdint>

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

    engine::BackgroundWork::waitUntilIdle();
    ModelsCache::tearDown();
    return 0;
}
