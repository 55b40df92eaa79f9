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

#include <mutex>
#include <optional>
#include <unordered_map>

namespace velloquin {

using engine::AssetProblem;

namespace {

/// A layout file found in the package: its name without ".json", and where it is.
struct LayoutFile {
    std::string name;
    std::string path;
};

/// The parsed text of every layout file read so far, by path. The rows of a list are made from a few files over and
/// over, and parsing the file again for each row cost more than placing its widgets. The file is still read each
/// time, and parsed again when its text is not the one kept. Only files that parsed are kept, so a damaged one is
/// reported each time it is asked for.
class ParsedLayouts {
public:
    static ParsedLayouts& shared() { return engine::immortal<ParsedLayouts>(); }

    /// The file's document, or nothing when it cannot be read or is empty.
    std::optional<GameJSONValue> documentOf(const LayoutFile& file)
    {
        std::string text = engine::fileUtils().getStringFromFile(file.path);
        if (text.empty())
            return std::nullopt;
        {
            std::lock_guard lock(mutex_);
            if (const auto kept = byPath_.find(file.path); kept != byPath_.end() && kept->second.text == text)
                return kept->second.document;
        }
        GameJSONDocument document;
        std::unique_lock parseLock(ModelFactory::jsonMutex);
        const bool parsed = document.ParseJSON(text);
        parseLock.unlock();
        if (!parsed) {
            engine::reportAssetProblem(AssetProblem::DamagedFile, file.name + ".json");
            return document;
        }
        std::lock_guard lock(mutex_);
        byPath_[file.path] = {std::move(text), document};
        return document;
    }

private:
    struct Kept {
        std::string text;
        GameJSONValue document;
    };

    std::mutex mutex_;
    std::unordered_map<std::string, Kept> byPath_;
};

std::optional<GameJSONValue> documentOfLayout(const std::string& name, LayoutFile& found)
{
    found = {name, engine::fileUtils().fullPathForFilename(name + ".json")};
    if (found.path.empty())
        return std::nullopt;
    return ParsedLayouts::shared().documentOf(found);
}

/// The phone's own version of the layout on phones, when there is one, else the layout; empty, with a report, when
/// the file is missing.
GameJSONValue readLayout(const std::string& layoutName, std::string& fileName)
{
    LayoutFile file;
    if (DeviceInfo::isDevicePhoneType()) {
        if (std::optional<GameJSONValue> phone = documentOfLayout("phone_" + layoutName, file)) {
            fileName = file.name;
            return *phone;
        }
    }
    std::optional<GameJSONValue> document = documentOfLayout(layoutName, file);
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
    if (!storedSpriteSheets().contains(sheet) && !engine::fileUtils().isFileExist(texture))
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
    PlacableLayout* spacer = createAndParseLayout("base_spacer");
    spacer->setContentSize({width, height});
    spacer->setScale(width, height);
    if (auto* quad = spacer->getChildOfType<Quad>()) {
        quad->setContentSize({width, height});
        quad->setScale(width, height);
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
