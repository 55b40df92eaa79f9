/*
 * Works out which class of phone or tablet the device belongs to and keeps the answer. A match by
 * model name outranks a match by exact screen size, and the width decides only when neither
 * matches. The built-in model lists can be replaced by a file in the writable folder, while the
 * sizes are fixed here. Classes are bit patterns, so the matches are ORed together before one
 * family is chosen. Questions about the display go to the platform through the activity.
 */
#include "Platform/DeviceInfo.h"

#include "Data/Json/GameJSONDocument.h"
#include "Engine/Base/Director.h"
#include "Engine/Files/FileUtils.h"
#include "Platform/Jni/Activity.h"
#include "Utilities/SimpleFileIO.h"
#include "Utilities/StringUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>

namespace velloquin {
namespace {

using PixelSize = DeviceInfo::PixelSize;

constexpr int kBaselineDpi = 160;
constexpr int kHighDensityDpi = 240;
constexpr PixelSize kTallPhoneSize{640, 1136};

/// The devices that are known to belong to one class.
struct KnownDevices {
    DeviceInfo::DeviceClass pattern;
    /// The class's member in the model list file.
    const char* name;
    std::vector<std::string> models;
    std::vector<PixelSize> sizes;
};

// A size may stand under several classes, and all of them count: 600 by 1024 gives 0x1000 | 0x1200
// = 0x1200, a tablet mini. 800 by 1280 matches both phone HD and tablet, which inOneFamily
// settles.
std::vector<KnownDevices> builtInDevices()
{
    return {
        {DeviceInfo::kPhone, "phone", {""}, {{480, 800}, {540, 960}, {360, 640}}},
        {DeviceInfo::kPhoneHD,
         "phonehd",
         {"SCH-I535", "SGH-I747", "SGH-T999", "SPH-L710", "GT-I9300", "SAMSUNG-SGH-I717"},
         {{800, 1280}, {720, 1280}, {720, 1230}, {720, 1184}, {768, 1184}}},
        {DeviceInfo::kPhoneTabletHD,
         "phonetablethd",
         {"GT-I9505", "GT-I9500", "Nexus 5", "Nexus 6", "Pixel 2", "Pixel 2 XL"},
         {{1080, 1920},
          {1080, 1776},
          {1440, 2392},
          {1080, 1794},
          {1440, 2560},
          {1440, 2880},
          {1440, 2960},
          {1312, 2560},
          {1080, 2160},
          {2160, 3840}}},
        {DeviceInfo::kTablet, "tablet", {""}, {{800, 1280}, {600, 1024}, {800, 1172}}},
        {DeviceInfo::kTabletHD,
         "tablethd",
         {""},
         {{1600, 2560}, {1200, 1600}, {1200, 1920}, {1200, 1824}, {1200, 1774}, {1152, 1536}}},
        {DeviceInfo::kTabletMini, "tabletmini", {""}, {{600, 1024}}},
    };
}

/// The activity may be rewriting the file, and holds its lock while it does.
std::string readFirstLineUnderLock(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    // The length is left at 0, which makes the lock reach to the end of the file however long it
    // grows. F_SETLKW waits until a writer lets go. The text must be read before the close, which
    // gives the lock up.
    struct flock wholeFile = {.l_type = F_RDLCK, .l_whence = SEEK_SET};
    fcntl(descriptor, F_SETLKW, &wholeFile);
    const std::string text = simple_file_io::readFile(path).value_or("");
    close(descriptor);
    return text.substr(0, text.find('\n'));
}

std::vector<KnownDevices> knownDevices()
{
    const GameJSONValue lists =
        parseJson(readFirstLineUnderLock(engine::fileUtils().getWritablePath() + "android_device_info.json"));
    std::vector<KnownDevices> devices = builtInDevices();
    for (KnownDevices& known : devices) {
        const GameJSONValue list = lists[known.name];
        if (!list.IsArray() || list.Empty())
            continue;
        // A list in the file replaces the built-in models and does not add to them. The sizes stay
        // as they are, and a class without a filled list keeps its built-in models.
        known.models.clear();
        for (const auto& model : list.elements())
            known.models.push_back(model.GetString());
    }
    return devices;
}

PixelSize screenPixels()
{
    // Expects the width, then the height, as in "1080,1920". Unless both are positive, the
    // window's size is used, cut to whole pixels.
    const auto text = simple_file_io::readFile(engine::fileUtils().getWritablePath() + "real_win_size.txt");
    if (const std::vector<std::string> sides = StringUtil::split(text.value_or(""), ","); sides.size() == 2) {
        const PixelSize real{StringUtil::convert<int>(sides[0]), StringUtil::convert<int>(sides[1])};
        if (real.width > 0 && real.height > 0)
            return real;
    }
    const engine::Size window = engine::director().getWinSize();
    return {static_cast<int>(window.width), static_cast<int>(window.height)};
}

int32_t listedClasses(const std::string& model, PixelSize size)
{
    int32_t byModel = 0;
    int32_t bySize = size == kTallPhoneSize ? DeviceInfo::kPhoneTall : 0;
    for (const KnownDevices& known : knownDevices()) {
        if (DeviceInfo::modelInSet(known.models, model))
            byModel |= known.pattern;
        if (DeviceInfo::sizeInSet(known.sizes, size))
            bySize |= known.pattern;
    }
    // A single match by name discards every match by size. 0 means that the device is not listed,
    // and calcType then goes by the width.
    return byModel != 0 ? byModel : bySize;
}

int32_t classByWidth(int width)
{
    // A tablet of 1152 pixels or more is HD, one of 800 to 1151 plain, and a narrower one mini.
    // Phones change class at 720 and at 1080.
    if (isTablet())
        return width >= 1152 ? DeviceInfo::kTabletHD : width < 800 ? DeviceInfo::kTabletMini : DeviceInfo::kTablet;
    return width >= 1080 ? DeviceInfo::kPhoneTabletHD : width >= 720 ? DeviceInfo::kPhoneHD : DeviceInfo::kPhone;
}

/// A device that is listed as both is a tablet when its display is dense. Every class of a family holds the family's
/// bit, so clearing that one bit takes the device out of all of them.
int32_t inOneFamily(int32_t classes)
{
    if (!(classes & DeviceInfo::kPhone) || !(classes & DeviceInfo::kTablet))
        return classes;
    // An unlisted model of 800 by 1280 has 0x12 | 0x1000 = 0x1012. At 240 dpi, 0x10 is cleared and
    // 0x1002 is left: a tablet, and no longer a phone HD, which needs both bits of 0x12. At 160
    // dpi, 0x12 is left, a phone HD.
    return classes & ~(DeviceInfo::hasHighDensityDisplay() ? DeviceInfo::kPhone : DeviceInfo::kTablet);
}

// 0 stands for not yet classified; calcType never stores it, since every class has bits set and
// inOneFamily leaves one family standing. Threads that ask first at the same time may each
// classify, but a reader sees only a finished value.
std::atomic<int32_t> deviceType = 0;

} // namespace

DeviceInfo* DeviceInfo::getInstance()
{
    static DeviceInfo instance;
    getDeviceType();
    return &instance;
}

void DeviceInfo::calcType()
{
    const PixelSize size = screenPixels();
    const int32_t listed = listedClasses(android_getDeviceName(), size);
    deviceType = listed != 0 ? inOneFamily(listed) : classByWidth(size.width);
}

int32_t DeviceInfo::getDeviceType()
{
    if (deviceType == 0)
        calcType();
    return deviceType;
}

int DeviceInfo::getScreenSize()
{
    // Asked once: the first answer stands for the rest of the run.
    static const int screenSize = android_getScreenSize();
    return screenSize;
}

int DeviceInfo::getDPI()
{
    static const int dpi = android_getDisplayDensity();
    return dpi;
}

// 320 dpi gives 2, 420 gives 2 as well, and anything under 160 gives 0.
float DeviceInfo::getDensity()
{
    // Deliberately a whole number: 240 dpi counts as 1.
    return static_cast<float>(getDPI() / kBaselineDpi); // NOLINT(bugprone-integer-division)
}

bool DeviceInfo::hasHighDensityDisplay()
{
    return getDPI() >= kHighDensityDpi;
}

unsigned DeviceInfo::getMemLimit()
{
    return static_cast<unsigned>(android_getMemLimit());
}

bool DeviceInfo::hasPermanentMenuKey()
{
    return android_hasPermanentMenuKey();
}

bool DeviceInfo::isKindleFire()
{
    return android_isKindleFire();
}

bool DeviceInfo::modelInSet(const std::vector<std::string>& models, const std::string& name)
{
    // The whole name has to match: "pixel 2" finds "Pixel 2" but not "Pixel 2 XL".
    const std::string wanted = StringUtil::strtolower(name);
    return std::any_of(models.begin(), models.end(),
                       [&](const std::string& model) { return StringUtil::strtolower(model) == wanted; });
}

bool DeviceInfo::sizeInSet(const std::vector<PixelSize>& sizes, PixelSize size)
{
    // Width and height are compared in that order, so 1280 by 800 does not match 800 by 1280.
    return std::find(sizes.begin(), sizes.end(), size) != sizes.end();
}

} // namespace velloquin
