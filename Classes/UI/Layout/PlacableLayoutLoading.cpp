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

namespace velloquin {

using engine::AssetProblem;

namespace {

struct LayoutFile {
    std::string name;
    std::string text;
};

LayoutFile readLayoutFile(const std::string& layoutName)
{
    if (DeviceInfo::isDevicePhoneType()) {
        const std::string variant = "phone_" + layoutName;
        if (std::string text = PlacableLayout::getJSONdata(variant); !text.empty())
            return {variant, std::move(text)};
    }
    return {layoutName, PlacableLayout::getJSONdata(layoutName)};
}

/// Empty, with a report, when the file is missing or damaged.
GameJSONValue parseLayoutFile(const LayoutFile& file)
{
    if (file.text.empty()) {
        engine::logDebug("*** LAYOUT NOT FOUND! PLEASE RUN copy_assets script! ***", "tivrofashion");
        if (!file.name.empty())
            engine::reportAssetProblem(AssetProblem::MissingFile, file.name + ".json");
        return {};
    }

    GameJSONDocument document;
    std::unique_lock lock(ModelFactory::jsonMutex);
    const bool parsed = document.ParseJSON(file.text);
    lock.unlock();
    if (!parsed)
        engine::reportAssetProblem(AssetProblem::DamagedFile, file.name + ".json");
    return document;
}

} // namespace

void PlacableLayout::parseLayout()
{
    const LayoutFile file = readLayoutFile(layoutName);
    loadSpriteSheet(file.name);
    placer_ = JsonPlacer::parseAndPlaceLayout(parseLayoutFile(file), this);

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
    const std::string texture = sheetName + ".png";
    if (!storedSpriteSheets().contains(sheetName) && !engine::fileUtils().isFileExist(texture))
        return;

    engine::spriteFrameCache().addSpriteFramesWithFile(sheetName + ".plist", sheetTextureFromPlist ? "" : texture);
    ++storedSpriteSheets()[sheetName];
    countedSheets_.push_back(sheetName);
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
