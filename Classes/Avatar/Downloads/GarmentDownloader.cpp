/*
 * Takes one garment from request to registration: createRequest asks for outdated meshes,
 * meshesAnswered goes on to the archive once the last mesh has answered, and assembleGarmentAssets
 * registers the pieces and tells the manager. When no mesh is needed, the archive is asked for at
 * once. Transfer callbacks hand an Outcome over through postWork, and the counters and flags
 * change on that side. retries_ is one budget for meshes and archive together, and after failed_
 * is set downloadComplete is no longer called, though transfers under way are seen to their end.
 */
#include "Avatar/Downloads/GarmentDownloader.h"

#include "Avatar/AvatarHost.h"
#include "Avatar/Downloads/GarmentArchive.h"
#include "Avatar/GarmentManager.h"
#include "Avatar/ManifestManager.h"
#include "Avatar/Mesh/SilhouetteMeshes.h"
#include "Engine/Http/HttpResponse.h"
#include "Network/GameConstants.h"
#include "Network/NetworkManager.h"
#include "Network/WorkQueue.h"
#include "Utilities/SimpleFileIO.h"

#include <set>

namespace velloquin {
namespace {

constexpr int kOk = 200;
constexpr int kNotFound = 404;
constexpr int kMaxRetries = 3;
/// Any mode but the main thread's: unpacking must not hold up a frame.
constexpr int kBackgroundMode = -1;

GarmentDownloadManager& manager()
{
    return *GarmentDownloadManager::getInstance();
}

ManifestManager& manifest()
{
    return *ManifestManager::getInstance();
}

bool isUpToDate(const MeshFile& mesh)
{
    // A recorded 4 satisfies a wanted 4 but not a wanted 5; a wanted version of 0 or less accepts
    // whatever is recorded.
    const int recorded = manifest().getCurrentMeshVersionFromManifest(mesh.manifestKey());
    // The cache's clean-up may have taken the file since.
    return recorded != ManifestManager::kNotRecorded && (recorded == mesh.version || mesh.version <= 0) &&
           simple_file_io::FileExists(mesh.fileOnDisk());
}

void registerGarment(int garmentId, const GarmentArchive& archive)
{
    GarmentManager& registry = *GarmentManager::singleton();
    std::vector<Garment::Piece> pieces;
    for (const GarmentArchive::Piece& piece : archive.pieces) {
        pieces.push_back({GarmentManager::getEnumForString(piece.name), piece.fileName});
        const std::string versionedName = piece.fileName + archive.versionSuffix();
        registry.addOffsetToGarmentPiece(versionedName, piece.offset);
        registry.addMeshToGarmentPiece(versionedName, GarmentManager::getMeshForString(piece.name));
    }
    registry.createAndAddGarment(std::move(pieces), GarmentManager::getEnumForString(archive.techType), garmentId);
}

} // namespace

// Copies what the work order needs out of the response. Without a response the status is 0, which
// mayRetry treats like a server error.
GarmentDownloader::Outcome::Outcome(const engine::HttpResponse* response)
    : status(response ? response->status : 0), url(response && response->request ? response->request->url : "")
{}

GarmentDownloader::GarmentDownloader(int garmentId, int priority, GarmentDownloadOptions options)
    : garmentId_(garmentId), priority_(priority), options_(options)
{}

GarmentDownloader::~GarmentDownloader()
{
    cancelDownloader();
}

// The callbacks and work orders hold a bare `this`, so both must be withdrawn before the object
// goes; the destructor relies on this.
void GarmentDownloader::cancelDownloader()
{
    NetworkManager::GetInstance()->cancelCallBacks(this);
    WorkQueue::getInstance()->removeWorkers(this);
}

bool GarmentDownloader::isMeshOnly() const
{
    using MeshOnly = GarmentDownloadManager::MeshOnly;
    return garmentId_ == static_cast<int>(MeshOnly::Underwear) || garmentId_ == static_cast<int>(MeshOnly::Bra);
}

bool GarmentDownloader::createRequest()
{
    const auto archive = GarmentArchive::find(garmentId_);
    if (!archive) {
        manager().handleGarmentNotFound(garmentId_);
        return false;
    }
    // The archive waits for the meshes: when one was requested, the || stops here and
    // meshesAnswered asks for the archive later.
    return createSilhouetteRequest(archive->silhouetteId, archive->techType) || createGarmentRequest();
}

std::vector<std::string> GarmentDownloader::wantedBodyTypes() const
{
    if (options_.isDefault)
        return allBodyTypes();
    if (meshesForAvatarId_ < 1)
        return {};
    return {bodyTypeOfAvatar(meshesForAvatarId_)};
}

bool GarmentDownloader::createSilhouetteRequest(int silhouetteId, const std::string& garmentTechType)
{
    silhouetteId_ = silhouetteId;
    // Noted before the early returns, because wantedBodyTypes reads it and archiveDownloaded
    // compares it with the avatar then on show.
    meshesForAvatarId_ = AvatarHost::current().getCurrentAvatarId();
    if (silhouetteId < 1 || !usesModernBody())
        return false;
    const auto silhouette = SilhouetteMeshes::choose(silhouetteId, options_.forcedSilhouette, garmentTechType);
    if (!silhouette)
        return false;

    const std::vector<std::string> bodyTypes = wantedBodyTypes();
    std::set<std::string> handled;
    for (const auto& entry : silhouette->meshes) {
        for (const std::string& bodyType : bodyTypes) {
            const MeshFile mesh = silhouette->fileFor(entry, bodyType);
            // Entries or body types may share a path. insert stands last, so a path is noted just
            // when it is about to be requested, and refused the second time.
            if (silhouette->supports(bodyType) && !isUpToDate(mesh) && handled.insert(mesh.path()).second)
                requestMesh(mesh);
        }
    }
    return pendingMeshes_ > 0;
}

void GarmentDownloader::requestMesh(const MeshFile& mesh)
{
    mesh.deleteOlderVersions();
    ++pendingMeshes_;
    NetworkManager::GetInstance()->CreateRequestWithHandlerAndSaveFile(
        mesh.path(), [this, mesh](const engine::HttpResponse* response) { meshDownloadCallback(response, mesh); }, this,
        priority_, mesh.version, kBackgroundMode, GameConstants::getInstance()->contentBase() + "/" + mesh.path());
}

void GarmentDownloader::meshDownloadCallback(const engine::HttpResponse* response, const MeshFile& mesh)
{
    postWork(this, "create_garment_req_after_mesh",
             [this, outcome = Outcome(response), mesh] { meshDownloaded(outcome, mesh); });
}

void GarmentDownloader::meshDownloaded(const Outcome& outcome, const MeshFile& mesh)
{
    if (outcome.status == kOk) {
        if (mesh.version > 0)
            manifest().addMeshVersionToManifest(mesh.manifestKey(), mesh.version);
    } else if (mayRetry(outcome)) {
        // Merely noted: the retry waits until all meshes of this round have answered, so several
        // failures cost one of the retries.
        meshNeedsRetry_ = true;
    } else {
        fail(outcome.url);
    }
    if (--pendingMeshes_ == 0)
        meshesAnswered();
}

void GarmentDownloader::meshesAnswered()
{
    // The exchange clears the flag for the next round, even when failed_ bars the retry. After a
    // failure a garment with an archive still goes on to fetch and register it.
    if (std::exchange(meshNeedsRetry_, false) && !failed_)
        retry("create_garment_req_retry");
    else if (!isMeshOnly())
        createGarmentRequest();
    else if (!failed_)
        manager().downloadComplete(garmentId_);
}

bool GarmentDownloader::createGarmentRequest()
{
    const auto archive = GarmentArchive::find(garmentId_);
    if (!archive) {
        manager().handleGarmentNotFound(garmentId_);
        return false;
    }

    const int recorded = manifest().getCurrentTarVersionFromManifest(archive->manifestKey);
    if (recorded == ManifestManager::kNotRecorded) {
        simple_file_io::DeleteFile(archive->fileOnDisk());
    } else if (recorded != archive->version) {
        if (garmentId_ > 0)
            archive->deletePicturesOfVersion(recorded);
    } else if (const Garment* garment = GarmentManager::singleton()->getGarmentForID(garmentId_);
               garment && !garment->isDefault) {
        if (!failed_)
            manager().downloadComplete(garmentId_);
        return false;
    } else if (archive->validateGarment()) {
        assembleGarmentAssets();
        return false;
    }

    // Reached also when the recorded version is right but a picture is missing, as after a
    // clean-up of the cache; the archive is then downloaded again.
    awaitingArchive_ = true;
    NetworkManager::GetInstance()->CreateRequestWithHandlerAndSaveFile(
        archive->path(),
        [this, archive](const engine::HttpResponse* response) { tarDownloadCallback(response, *archive); }, this,
        priority_, archive->version, kBackgroundMode, archive->url());
    return true;
}

void GarmentDownloader::tarDownloadCallback(const engine::HttpResponse* response, const GarmentArchive& archive)
{
    const Outcome outcome(response);
    // Unpacking happens here, within the transfer's callback, and the version is recorded after
    // validateGarment has agreed. An interruption before that leaves the new version unrecorded,
    // so the next createGarmentRequest does not trust half the pictures.
    const bool unpacked = outcome.status == kOk && archive.unpack();
    if (unpacked) {
        manifest().addTarVersionToManifest(archive.manifestKey, archive.version);
        manifest().requestTarManifestSave();
    }
    postWork(this, "assembling_garment_Assets", [this, outcome, unpacked] { archiveDownloaded(outcome, unpacked); });
}

void GarmentDownloader::archiveDownloaded(const Outcome& outcome, bool unpacked)
{
    awaitingArchive_ = false;
    const bool bodyChanged = usesModernBody() && meshesForAvatarId_ != AvatarHost::current().getCurrentAvatarId();
    // A 200 whose archive did not unpack is not tried again: mayRetry refuses kOk, so it ends in
    // fail.
    if (!unpacked && mayRetry(outcome))
        retry("assembling_garment_Assets");
    else if (!unpacked || !GarmentArchive::find(garmentId_))
        fail(outcome.url);
    else if (bodyChanged && !failed_)
        createRequest(); // Whoever joined this download since then needs the new body's meshes.
    else
        assembleGarmentAssets();
}

void GarmentDownloader::assembleGarmentAssets()
{
    const auto archive = GarmentArchive::find(garmentId_);
    if (!archive)
        return;
    registerGarment(garmentId_, *archive);
    if (!failed_)
        manager().downloadComplete(garmentId_);
}

bool GarmentDownloader::mayRetry(const Outcome& outcome) const
{
    // With retries_ at 0, 1 or 2 another try is allowed, at 3 it is not, which makes four attempts
    // in all. A 404 is final at once.
    return outcome.status != kOk && outcome.status != kNotFound && retries_ < kMaxRetries && !failed_;
}

void GarmentDownloader::retry(const char* orderName)
{
    ++retries_;
    // Keeps isIdle false between the failed transfer and the work order that starts the next one.
    awaitingRetry_ = true;
    postWork(this, orderName, &GarmentDownloader::createRequestWorker);
}

void GarmentDownloader::createRequestWorker()
{
    awaitingRetry_ = false;
    // A mesh-only garment has no archive to go on to, so it repeats its silhouette request. If
    // that starts nothing, no answer will come, and completion is reported here.
    if (!isMeshOnly())
        createRequest();
    else if (!createSilhouetteRequest(silhouetteId_))
        manager().downloadComplete(garmentId_);
}

void GarmentDownloader::fail(const std::string& url)
{
    // Several meshes can fail in one round; the exchange lets the manager hear of the first alone.
    if (!std::exchange(failed_, true))
        manager().handleRequestFailed(garmentId_, url);
}

} // namespace velloquin
