#pragma once

#include "Data/Models/Game/Feature.h"
#include "Platform/Jni/Activity.h"

/// The platform's screen recorder, which both menus offer.
namespace velloquin {

inline bool isScreenRecordingOffered()
{
    constexpr int kFirstSdkWithRecorder = 21;
    return !android_is_amazon_build() && android_getSDKVersionCode() >= kFirstSdkWithRecorder &&
           isFeatureOn(Feature::ScreenRecording);
}

inline void startScreenRecording()
{
    if (!android_is_amazon_build())
        android_startScreenRecording();
}

} // namespace velloquin
