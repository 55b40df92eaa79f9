#include "Platform/Jni/JniBridge.h"

#include "Engine/Base/Log.h"
#include "Platform/Jni/MethodTable.h"
#include "Utilities/StringUtil.h"

#include <array>
#include <iterator>

namespace velloquin::jni {
namespace {

constexpr const char* kLogTag = "Native Bridge";
constexpr jint kVersion = JNI_VERSION_1_4;
/// Room for the longest argument list and its result.
constexpr jint kLocalReferences = 16;

// Written before the first call into Java and never again, so they need no lock.
JavaVM* virtualMachine = nullptr;
jclass activityClass = nullptr;
std::array<jmethodID, std::size(kActivityMethods)> methodIds{};

} // namespace

extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* machine, void*)
{
    virtualMachine = machine;
    return kVersion;
}

JNIEnv* JNI_GetJENV(int* status)
{
    void* env = nullptr;
    jint result = virtualMachine ? virtualMachine->GetEnv(&env, kVersion) : JNI_ERR;
    // Only a thread that this call really attached is detached again by JNI_ExitCall().
    if (result == JNI_EDETACHED && virtualMachine->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        env = nullptr;
        result = JNI_ERR;
    }
    if (status)
        *status = result;
    return static_cast<JNIEnv*>(env);
}

void JNI_ExitCall(int status)
{
    if (status == JNI_EDETACHED)
        virtualMachine->DetachCurrentThread();
}

jmethodID GetStaticJMethodID(JNIEnv* env, jclass owner, const char* name, const char* signature)
{
    const jmethodID id = env->GetStaticMethodID(owner, name, signature);
    if (!id) {
        env->ExceptionClear();
        engine::logDebug(StringUtil::format("Unable to find static java method %s", name), kLogTag);
    }
    return id;
}

void bindActivity(JNIEnv* env)
{
    engine::logDebug("trying to init in nativebridge", kLogTag);
    const jclass found = env->FindClass(kActivityClass);
    if (!found) {
        env->ExceptionClear();
        engine::logDebug("Unable to find activity class", kLogTag);
        return;
    }
    activityClass = static_cast<jclass>(env->NewGlobalRef(found));
    for (std::size_t slot = 0; slot < methodIds.size(); ++slot) {
        const auto& [name, signature] = kActivityMethods[slot];
        methodIds[slot] = GetStaticJMethodID(env, activityClass, name.data(), signature.data());
    }
}

bool isBound()
{
    return activityClass != nullptr;
}

CallScope::CallScope(std::size_t slot) : slot_(slot)
{
    JNIEnv* env = method() ? JNI_GetJENV(&status_) : nullptr;
    if (!env)
        return;
    if (env->PushLocalFrame(kLocalReferences) == JNI_OK)
        env_ = env;
    else
        env->ExceptionClear();
}

CallScope::~CallScope()
{
    if (env_)
        env_->PopLocalFrame(nullptr);
    JNI_ExitCall(status_);
}

jclass CallScope::activity() const
{
    return activityClass;
}

jmethodID CallScope::method() const
{
    return methodIds[slot_];
}

bool CallScope::threw() const
{
    if (!env_->ExceptionCheck())
        return false;
    engine::logError(StringUtil::format("Java exception in %s", kActivityMethods[slot_].name), kLogTag);
    env_->ExceptionDescribe();
    env_->ExceptionClear();
    return true;
}

} // namespace velloquin::jni
