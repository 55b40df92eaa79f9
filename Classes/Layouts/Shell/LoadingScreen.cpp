/*
 * Shows the loading progress and offers a way out when it takes too long. update() polls the
 * application, updateLoadingBar() turns a changed progress into a short tween, and the tween's
 * values come back through updateTweenAction(), which scales the bar. The same update() measures
 * the wait since construction and reveals the retry button once; a tap on it ends in
 * retryDelegate.
 */
#include "Layouts/Shell/LoadingScreen.h"

#include "Engine/Actions/Actions.h"
#include "Engine/Base/Clock.h"
#include "Engine/Input/EventDispatcher.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Scene/Sprite.h"
#include "Layouts/Shell/GameApplication.h"
#include "Layouts/Shell/LoadScene.h"
#include "Layouts/Shell/StartUpDialogs.h"
#include "Platform/DeviceInfo.h"
#include "Platform/LocalizationManager.h"
#include "Platform/Pixlog.h"

namespace velloquin {
namespace {

constexpr const char* kProgressKey = "loading_progress";
constexpr float kBarSeconds = 0.15F;
constexpr float kPlainPhoneBarScale = 0.8F;
constexpr std::int64_t kPatienceSeconds = 59;

float barFraction(int loadUnits)
{
    return static_cast<float>(loadUnits) / GameApplication::getMaxLoadCount();
}

bool isPlainPhone()
{
    return DeviceInfo::isDevicePhone() && !DeviceInfo::isDevicePhoneHD() && !DeviceInfo::isDevicePhoneTabletHD();
}

} // namespace

LoadingScreen::LoadingScreen(std::string layout, std::string retryButton)
    : PlacableLayout(std::move(layout)), retryButton_(std::move(retryButton)), startTime_(engine::Clock::wallSeconds())
{
    quitOnBackKey(*this);
}

void LoadingScreen::onEnter()
{
    parseIfEmpty();
    PlacableLayout::onEnter();

    setText(kStatusLabel, localizedBuiltin("Loading Status"));
    addChild(engine::make<engine::ColorLayer>(engine::colors::kWhite), -1);
    if (engine::Node* container = find("bg_container"))
        container->addChild(LoadScene::getLoadingBG(container, isNewInstall()));
    if (engine::Node* bar = find("bar"))
        bar->setScaleX(0);

    labelRetryButton();
    onTap(retryButton_, [this] { loadingRetryBtnActivate(); });
    setVisibleAndEnabled(retryButton_, false);
    scheduleUpdate();
}

void LoadingScreen::labelRetryButton()
{
    setText(retryButton_, localizedBuiltin("Loading Issues? Click here to retry."));
}

void LoadingScreen::update(float)
{
    updateLoadingBar("");
    // Strictly more than 59 whole seconds, so the button appears at 60. Clearing the start time
    // makes this happen, and be logged, once per screen.
    if (startTime_ && engine::Clock::wallSeconds() - *startTime_ > kPatienceSeconds) {
        setRetryBtnVisible(true);
        startTime_.reset();
        Pixlog::logEvent("LoadingTimeout");
    }
}

void LoadingScreen::updateLoadingBar(const std::string& status)
{
    if (!hasPlacedElement("bar"))
        return;

    // Aims one unit ahead of what has been reported: at a progress of 0 the target is 1, which
    // differs from the initial 0, so the bar sets out at once.
    const int target = static_cast<int>(GameApplication::getInstance()->getLoadProgress() + 1);
    if (target != lastBarValue_) {
        // An earlier tween must not go on setting the bar beside the new one, which starts from
        // the last target.
        stopAllActions();
        runAction(engine::actions::tween(kBarSeconds, kProgressKey, barFraction(lastBarValue_), barFraction(target)));
        lastBarValue_ = target;
    }
    if (!status.empty() && status != getText(kStatusLabel))
        setText(kStatusLabel, status);
}

void LoadingScreen::updateTweenAction(float value, const std::string& key)
{
    engine::Node* bar = key == kProgressKey ? findOptional("bar") : nullptr;
    // A value of 0.5 gives a scale of 0.4 on a plain phone.
    if (bar)
        bar->setScaleX(isPlainPhone() ? value * kPlainPhoneBarScale : value);
}

void LoadingScreen::setRetryBtnVisible(bool shown)
{
    if (!hasPlacedElement(retryButton_))
        return;
    setVisibleAndEnabled(retryButton_, shown);
    // The way out must work even while a change of screen has touch switched off.
    engine::eventDispatcher().setEnabled(true);
}

void LoadingScreen::loadingRetryBtnActivate()
{
    // Off before the delegate runs, so a second tap cannot retry twice.
    setChildEnabled(retryButton_, false);
    retryDelegate();
}

} // namespace velloquin
