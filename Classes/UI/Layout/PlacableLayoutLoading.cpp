// Reading a layout's file and sprite sheet, and the ready-made rows.
#include "Data/Json/GameJSONDocument.h"
#include "Data/Models/ModelFactory.h"
#include "Engine/Base/Diagnostics.h"
#include "Engine/Base/Immortal.h"
#include "Engine/Base/Log.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Platform/DeviceInfo.h"
#include "UI/Layout/JsonPlacer.h"
#include "UI/Layout/PlacableLayout.h"
#include "UI/Layout/PlacableLayoutCache.h"
#include "UI/Scroll/PlacableScrollView.h"
#include "UI/Widgets/Quad.h"
#include "Utilities/SimpleFileIO.h"

#include <mutex>
#include <optional>
#include <unordered_map>

namespace velloquin {

using engine::AssetProblem;

namespace {

/// The parsed document of every layout file asked for so far, by the file's name. The rows of a list are made from
/// a few files over and over, and finding, reading and parsing the file again for each row cost more than placing its
/// widgets. What was found stays true while the file helpers count no change (`FileUtils::changeCount`): no search
/// path set, no file written, moved or deleted, so a layout made again costs no look-up at all. After a change each
/// name is looked up again, once, and its file read again only when it is another file, or the same one with another
/// size, node or time of change than when it was read: so a layout file that a download or a write replaces is read
/// anew, and the rest are not. A file that did not parse gives an empty document, and is reported each time it is asked
/// for.
class ParsedLayouts {
public:
    static ParsedLayouts& shared() { return engine::immortal<ParsedLayouts>(); }

    /// The document of the file name + ".json", or nothing when there is no such file or it is empty or unreadable.
    std::optional<GameJSONValue> documentOf(const std::string& name)
    {
        const std::uint64_t changes = engine::FileUtils::changeCount();
        std::unique_lock lock(mutex_);
        Kept& kept = byName_[name];
        if (kept.checkedAt != changes || !kept.checked) {
            const Kept before = kept;
            lock.unlock();
            Kept found = lookUp(name, before);
            found.checkedAt = changes;
            found.checked = true;
            lock.lock();
            kept = std::move(found);
        }
        std::optional<GameJSONValue> document = kept.document;
        const bool damaged = kept.damaged;
        lock.unlock();
        if (damaged)
            engine::reportAssetProblem(AssetProblem::DamagedFile, name + ".json");
        return document;
    }

private:
    struct Kept {
        bool checked = false;
        std::uint64_t checkedAt = 0;
        /// Empty when there is no such file.
        std::string path;
        std::optional<simple_file_io::FileStamp> stamp;
        /// Nothing when the file is missing, empty or unreadable; an empty document when it did not parse.
        std::optional<GameJSONValue> document;
        bool damaged = false;
    };

    /// What the name finds now, from the file itself when it is not the one last read.
    static Kept lookUp(const std::string& name, const Kept& before)
    {
        Kept found;
        found.path = engine::fileUtils().fullPathForFilename(name + ".json");
        if (found.path.empty())
            return found;
        // Stamped before it is read, so that a write between the two shows as a change at the next look-up.
        found.stamp = simple_file_io::getFileStamp(found.path);
        if (before.checked && found.stamp && found.path == before.path && found.stamp == before.stamp) {
            found.document = before.document;
            found.damaged = before.damaged;
            return found;
        }
        const std::string text = engine::fileUtils().getStringFromFile(found.path);
        if (text.empty())
            return found;
        GameJSONDocument document;
        std::unique_lock parseLock(ModelFactory::jsonMutex);
        found.damaged = !document.ParseJSON(text);
        parseLock.unlock();
        found.document = document;
        return found;
    }

    std::mutex mutex_;
    std::unordered_map<std::string, Kept> byName_;
};

/// Whether a file of that name is found, looked up again only once the files may have changed (as for the layouts
/// above): every layout made asks whether its sprite sheet is there, and most layouts have none.
class FoundFiles {
public:
    static FoundFiles& shared() { return engine::immortal<FoundFiles>(); }

    bool exists(const std::string& name)
    {
        const std::uint64_t changes = engine::FileUtils::changeCount();
        {
            std::lock_guard lock(mutex_);
            if (const auto known = byName_.find(name); known != byName_.end() && known->second.checkedAt == changes)
                return known->second.exists;
        }
        const bool exists = engine::fileUtils().isFileExist(name);
        std::lock_guard lock(mutex_);
        byName_[name] = {changes, exists};
        return exists;
    }

private:
    struct Found {
        std::uint64_t checkedAt = 0;
        bool exists = false;
    };

    std::mutex mutex_;
    std::unordered_map<std::string, Found> byName_;
};

/// The phone's own version of the layout on phones, when there is one, else the layout; empty, with a report, when
/// the file is missing.
GameJSONValue readLayout(const std::string& layoutName, std::string& fileName)
{
    if (DeviceInfo::isDevicePhoneType()) {
        const std::string phoneName = "phone_" + layoutName;
        if (std::optional<GameJSONValue> phone = ParsedLayouts::shared().documentOf(phoneName)) {
            fileName = phoneName;
            return *phone;
        }
    }
    std::optional<GameJSONValue> document = ParsedLayouts::shared().documentOf(layoutName);
    fileName = layoutName;
    if (document)
        return *document;
    engine::logDebug("*** LAYOUT NOT FOUND! PLEASE RUN copy_assets script! ***", "tivrofashion");
    if (!layoutName.empty())
        engine::reportAssetProblem(AssetProblem::MissingFile, layoutName + ".json");
    return {};
}

} // namespace

void PlacableLayout::parseLayout()
{
    std::string fileName;
    const GameJSONValue document = readLayout(layoutName, fileName);
    loadSpriteSheet(fileName);
    placer_ = JsonPlacer::parseAndPlaceLayout(document, this);

    if (getChildrenCount() > 0) {
        layoutExtent = {};
        calculateContentSize(this, layoutExtent);
    }
    if (const engine::Node* shadow = findOptional("sdw"))
        shadowHeight = shadow->getContentSize().height;
    else if (hasPlacedElement("sdw_1"))
        shadowHeight = 0;
    scrollView_ = findOptional<PlacableScrollView>("content");
}

void PlacableLayout::parseIfEmpty()
{
    if (getChildrenCount() == 0)
        parseLayout();
}

std::string PlacableLayout::getJSONdata(const std::string& name, bool isPath)
{
    const std::string path = isPath ? name : engine::fileUtils().fullPathForFilename(name + ".json");
    return path.empty() ? std::string() : engine::fileUtils().getStringFromFile(path);
}

std::string PlacableLayout::appendAssetType(const std::string& name)
{
    return name + (DeviceInfo::isDeviceTabletHD() || DeviceInfo::isDevicePhoneTabletHD() ? "-ipadhd" : "-hd");
}

std::map<std::string, int>& PlacableLayout::storedSpriteSheets()
{
    return engine::immortal<std::map<std::string, int>>();
}

void PlacableLayout::loadSpriteSheet(const std::string& file)
{
    sheetName = appendAssetType(file);
    countSpriteSheet(sheetName, sheetTextureFromPlist);
}

void PlacableLayout::holdSpriteSheetOf(const std::string& otherLayout)
{
    std::string fileName;
    readLayout(otherLayout, fileName);
    countSpriteSheet(appendAssetType(fileName), false);
}

void PlacableLayout::countSpriteSheet(const std::string& sheet, bool textureFromPlist)
{
    const std::string texture = sheet + ".png";
    if (!storedSpriteSheets().contains(sheet) && !FoundFiles::shared().exists(texture))
        return;

    engine::spriteFrameCache().addSpriteFramesWithFile(sheet + ".plist", textureFromPlist ? "" : texture);
    ++storedSpriteSheets()[sheet];
    countedSheets_.push_back(sheet);
}

void PlacableLayout::releaseSpriteSheet()
{
    for (const std::string& sheet : std::exchange(countedSheets_, {})) {
        if (--storedSpriteSheets()[sheet] > 0)
            continue;
        storedSpriteSheets().erase(sheet);
        engine::spriteFrameCache().removeSpriteFramesFromFile(sheet + ".plist");
    }
}

PlacableLayout* PlacableLayout::createAndParseLayout(const std::string& name)
{
    PlacableLayout* cached = PlacableLayoutCache::cache.getLayout(name);
    return cached ? cached : createLayout<PlacableLayout>(name);
}

PlacableLayout* PlacableLayout::createBaseSpacer(float width, float height)
{
    // The spacer and its quad take the size asked for at their own scale. Sizing them and also scaling them by the
    // same figures, as the layout file's unit quad once needed, made a 660 x 60 gap measure 435600 x 3600 wherever
    // its scaled size is read.
    PlacableLayout* spacer = createAndParseLayout("base_spacer");
    spacer->setContentSize({width, height});
    spacer->setScale(1.0f);
    if (auto* quad = spacer->getChildOfType<Quad>()) {
        quad->setContentSize({width, height});
        quad->setScale(1.0f);
    }
    return spacer;
}

PlacableLayout* PlacableLayout::createBaseTitle(const std::string& text)
{
    PlacableLayout* row = createAndParseLayout("base_title");
    if (!text.empty())
        row->setText("txt", text, Fit::Shrink);
    return row;
}

PlacableLayout* PlacableLayout::createBaseTxt(const std::string& text)
{
    PlacableLayout* row = createAndParseLayout("base_txt");
    row->setText("txt", text, Fit::GrowHeight, TextFlags::Keep);
    return row;
}

PlacableLayout* PlacableLayout::createBaseBullet(const std::string& icon, const std::string& message,
                                                 engine::Color4 iconColor)
{
    PlacableLayout* row = createAndParseLayout("base_txt_bullet");
    if (message.empty())
        return row;

    const float growth = row->setText("txt_message", message, Fit::GrowHeight, TextFlags::Keep);
    if (engine::Node* separator = row->findOptional("separator"); separator && growth > 0)
        separator->setPositionY(separator->getPositionY() + growth);
    if (iconColor != engine::colors::kGrey)
        row->setTextColor("txt_icn", iconColor);
    row->setText("txt_icn", icon, Fit::Shrink);
    return row;
}

PlacableLayout* PlacableLayout::createBaseButton1(const std::string& label, const TapHandler& handler)
{
    PlacableLayout* row = createAndParseLayout("base_btn_1");
    if (!label.empty()) {
        row->setText("btn", label, Fit::Shrink);
        row->onTap("btn", handler);
    }
    return row;
}

} // namespace velloquin
