/*
 * Plays the phone around the game: it runs the Java activity in an embedded machine and turns
 * actions on the phone into calls of static Java methods. The constructor starts the activity,
 * launchGame then starts the game's application, and tick has to be called repeatedly to move the
 * Java side on. After each tick, updateAlert compares the alert that Java holds open with
 * alertView_ and draws, replaces or removes the view. The view's buttons answer to Java through
 * the same machine.
 */
#include "Desktop/Host/Phone.h"

#include "Data/Json/JsonBuilder.h"
#include "Desktop/Host/AlertView.h"
#include "Desktop/Host/JavaMachine.h"
#include "Engine/Base/Application.h"
#include "Engine/Base/Director.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/SystemProperties.h"
#include "Engine/Files/FileUtils.h"
#include "Engine/Files/WriteFaults.h"
#include "Engine/Scene/Scene.h"
#include "Platform/Jni/JavaText.h"
#include "Utilities/StringUtil.h"

#include <dlfcn.h>

#include <charconv>
#include <limits>
#include <stdexcept>

namespace desktop {
namespace {

using velloquin::StringUtil;

// Indexed by the value of OutsideService, so the order here must follow the enum's. The same holds
// for kOutcomeNames and Outcome.
constexpr const char* kServiceNames[] = {
    "billing",  "fyber_readiness", "fyber",      "adcolony_readiness", "adcolony",    "hypermx_readiness",
    "hypermx",  "vungle",          "offer_wall", "facebook",           "share_sheet", "picker",
    "location", "notifications",   "prices",     "late_prices",        "gamecircle"};
constexpr const char* kOutcomeNames[] = {"success", "cancel", "failure", "pending", "deferred"};

/// The process is linked with the library already; the activity loads that same file, which binds its natives.
std::string libraryFile()
{
    // dladdr names the file that holds an address, here that of a function in the library. A
    // missing symbol gives a null address, which belongs to no file.
    Dl_info library{};
    if (!dladdr(dlsym(RTLD_DEFAULT, "Java_com_velloquin_tivrofashion_TivroActivity_nativeInit"), &library))
        throw std::runtime_error("The game's library is not loaded");
    return std::filesystem::absolute(library.dli_fname);
}

std::vector<std::string> javaOptions(const Phone::Options& options)
{
    const DeviceProfile& device = options.device;
    std::vector<std::string> all = {
        "-Djava.class.path=" + options.activityJar.string(),
        "-Dtivro.library=" + libraryFile(),
        "-Dtivro.data=" + std::filesystem::absolute(options.dataFolder).string(),
        "-XX:ErrorFile=" + std::filesystem::absolute(options.dataFolder / "crash.log").string(),
        "-Dtivro.country=" + options.country,
        StringUtil::format("-Dtivro.model=%s", device.model),
        StringUtil::format("-Dtivro.width=%d", device.pixels.width),
        StringUtil::format("-Dtivro.height=%d", device.pixels.height),
        StringUtil::format("-Dtivro.dpi=%d", device.dpi),
        StringUtil::format("-Dtivro.tablet=%s", device.isTablet ? "true" : "false"),
        StringUtil::format("-Dtivro.openLinks=%s", options.opensLinks ? "true" : "false"),
    };
    if (!options.settingsFile.empty())
        all.push_back("-Dtivro.settings=" + std::filesystem::absolute(options.settingsFile).string());
    all.insert(all.end(), options.javaOptions.begin(), options.javaOptions.end());
    return all;
}

std::string percentDecoded(std::string_view text)
{
    std::string decoded;
    for (size_t at = 0; at < text.size(); ++at) {
        const char* digits = text.data() + at + 1;
        unsigned char byte = 0;
        // Both digits must be there and be hexadecimal, or the percent sign stays as it is: a%20b
        // becomes "a b", while %4z stops from_chars after one digit and is kept.
        if (text[at] == '%' && at + 2 < text.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            at += 2;
        } else {
            decoded += text[at];
        }
    }
    return decoded;
}

/// The activity's files go through the same fault seam as the library's.
jboolean allowsStep(JNIEnv* env, jclass, jint step, jstring path)
{
    // The cast checks nothing, so the step numbers used in Java must match the values of
    // WriteFaults::Step.
    return engine::WriteFaults::allows(static_cast<engine::WriteFaults::Step>(step),
                                       velloquin::jni::fromJava(env, path));
}

} // namespace

Phone::Phone(const Options& options) : journalFile_(options.dataFolder / "services.log")
{
    engine::setSystemProperty("persist.sys.locale", options.language + "-" + options.country);
    engine::setSystemProperty("persist.sys.dalvik.vm.lib.2", "libart.so");
    java_ = std::make_unique<JavaMachine>(javaOptions(options), "com/velloquin/tivrofashion/Phone");
    // allowsStep has internal linkage, so Java cannot find it by name. It is registered before
    // start, as a call to an unbound native method throws UnsatisfiedLinkError.
    java_->bindNative("com/velloquin/tivrofashion/Storage", "allowsStep", "(ILjava/lang/String;)Z",
                      reinterpret_cast<void*>(&allowsStep));
    java_->call("start");
    engine::fileUtils().setWritablePath(std::filesystem::absolute(options.dataFolder) / "files");
}

Phone::~Phone()
{
    // The view's callback uses this object, so a view left in the scene could call into a
    // destroyed Phone.
    removeAlertView();
}

void Phone::launchGame()
{
    engine::Application* application = engine::Application::instantiate();
    if (!application)
        throw std::runtime_error("The library holds no application");
    if (!application->applicationDidFinishLaunching())
        throw std::runtime_error("The game did not launch");
}

void Phone::tick()
{
    java_->call("tick");
    updateAlert();
}

bool Phone::isBusy() const
{
    return java_->askFlag("isBusy");
}

bool Phone::hasFinished() const
{
    return java_->askFlag("hasFinished");
}

void Phone::reopen()
{
    java_->call("reopen");
}

void Phone::setInBackground(bool inBackground)
{
    // exchange stores the new state and returns the old, so a repeated call does nothing. Only the
    // way out goes through Java; the return is told to the application directly.
    if (std::exchange(inBackground_, inBackground) == inBackground)
        return;
    if (inBackground)
        java_->call("enterBackground");
    else if (engine::Application* application = engine::Application::getInstance())
        application->applicationWillEnterForeground();
}

void Phone::setOnline(bool online)
{
    online_ = online;
    java_->callWithFlag("setOnline", online);
}

void Phone::warnOfLowMemory()
{
    java_->call("warnOfLowMemory");
}

void Phone::openDeepLink(const std::string& query)
{
    velloquin::JsonObject link;
    // Splitting comes before decoding, so an encoded ampersand stays inside its value:
    // id=7&name=A%26B gives name the value A&B. The first equals sign divides a pair, and a pair
    // without one is dropped. Keys are not decoded.
    for (const std::string& pair : StringUtil::split(query, "&")) {
        if (const size_t equals = pair.find('='); equals != std::string::npos)
            link.add(pair.substr(0, equals), percentDecoded(pair.substr(equals + 1)));
    }
    java_->call("openDeepLink", {link.text()});
}

void Phone::openPushNotification(const std::string& json)
{
    java_->call("openPushNotification", {json});
}

void Phone::openLocalNotification(const std::string& scene, const std::string& goToId)
{
    java_->call("openLocalNotification", {scene, goToId});
}

void Phone::script(OutsideService service, Outcome outcome)
{
    java_->call("script", {kServiceNames[static_cast<int>(service)], kOutcomeNames[static_cast<int>(outcome)]});
}

void Phone::approvePendingPayments()
{
    java_->call("approvePendingPayments");
}

void Phone::choosePhoto(int side)
{
    java_->callWithNumber("choosePhoto", side);
}

void Phone::updateAlert()
{
    const auto texts = java_->askTexts("openAlert");
    if (!texts) {
        removeAlertView();
        return;
    }
    // Java must answer with at least five texts in this order, the buttons as positive, neutral
    // and negative; at() throws on fewer.
    const Alert alert{texts->at(0), texts->at(1), {texts->at(2), texts->at(3), texts->at(4)}};
    // An unchanged alert keeps its view, as a new one each tick would forget a touch in progress.
    // The old view goes first, so that its destructor releases the input grab before the new
    // constructor takes it.
    if (!alertView_ || alertView_->alert() != alert) {
        removeAlertView();
        alertView_ =
            engine::make<AlertView>(alert, [this](int button) { java_->callWithNumber("answerAlert", button); });
    }
    // The running scene can change while an alert is open, so the parent is checked on each call.
    engine::Scene* scene = engine::director().getRunningScene();
    if (scene && alertView_->getParent() != scene)
        scene->addChild(alertView_, std::numeric_limits<int>::max());
}

void Phone::removeAlertView()
{
    if (alertView_)
        alertView_->removeFromParent();
    alertView_.reset();
}

} // namespace desktop
