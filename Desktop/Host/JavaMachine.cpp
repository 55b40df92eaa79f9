#include "Desktop/Host/JavaMachine.h"

#include "Platform/Jni/JavaText.h"

#include <clocale>
#include <stdexcept>

namespace desktop {
namespace {

constexpr jint kLocalReferences = 16;

/// Small and quick to start. The machine leaves signals to the process, and must not shrink the main thread's stack.
/// The heap starts small and grows with what the activity holds, a few megabytes, as a phone's does. By default it
/// would start at a 64th of the computer's memory, here the whole maximum, with a young generation of 35 MB: the
/// threads attached for a single call fill that with garbage, and the process pages it in bit by bit, reload after
/// reload.
constexpr const char* kEmbeddingOptions[] = {
    "-Xms8m",           "-Xmx128m",
    "-Xss8m",           "-Xrs",
    "-XX:+UseSerialGC", "-XX:TieredStopAtLevel=1",
    "-XX:-UsePerfData", "-XX:+AllowUserSignalHandlers",
};

} // namespace

JavaMachine::JavaMachine(const std::vector<std::string>& options, const char* className)
{
    std::vector<std::string> texts(std::begin(kEmbeddingOptions), std::end(kEmbeddingOptions));
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> all;
    for (std::string& text : texts)
        all.push_back({text.data(), nullptr});

    JavaVMInitArgs arguments{JNI_VERSION_10, static_cast<jint>(all.size()), all.data(), JNI_FALSE};
    JavaVM* machine = nullptr;
    if (JNI_CreateJavaVM(&machine, reinterpret_cast<void**>(&env_), &arguments) != JNI_OK)
        throw std::runtime_error("The Java virtual machine did not start");
    // The machine adopts the user's locale for the whole process, and a decimal comma would then get into the game's
    // numbers. A phone's C library has no such locales.
    std::setlocale(LC_NUMERIC, "C");

    const jclass found = env_->FindClass(className);
    throwIfFailed(className);
    class_ = static_cast<jclass>(env_->NewGlobalRef(found));
}

void JavaMachine::bindNative(const char* className, const char* method, const char* signature, void* function)
{
    const jclass owner = env_->FindClass(className);
    throwIfFailed(className);
    const JNINativeMethod binding{const_cast<char*>(method), const_cast<char*>(signature), function};
    env_->RegisterNatives(owner, &binding, 1);
    throwIfFailed(method);
    env_->DeleteLocalRef(owner);
}

void JavaMachine::call(const char* method, const std::vector<std::string>& texts)
{
    std::string parameters;
    for (size_t count = 0; count < texts.size(); ++count)
        parameters += "Ljava/lang/String;";
    invoke(method, "(" + parameters + ")V", [&](jmethodID id) {
        std::vector<jvalue> arguments;
        for (const std::string& text : texts)
            arguments.push_back({.l = velloquin::jni::toJava(env_, text)});
        env_->CallStaticVoidMethodA(class_, id, arguments.data());
    });
}

void JavaMachine::callWithFlag(const char* method, bool flag)
{
    invoke(method, "(Z)V", [&](jmethodID id) { env_->CallStaticVoidMethod(class_, id, flag); });
}

void JavaMachine::callWithNumber(const char* method, int number)
{
    invoke(method, "(I)V", [&](jmethodID id) { env_->CallStaticVoidMethod(class_, id, number); });
}

bool JavaMachine::askFlag(const char* method)
{
    bool answer = false;
    invoke(method, "()Z", [&](jmethodID id) { answer = env_->CallStaticBooleanMethod(class_, id); });
    return answer;
}

std::optional<std::vector<std::string>> JavaMachine::askTexts(const char* method)
{
    std::optional<std::vector<std::string>> texts;
    invoke(method, "()[Ljava/lang/String;", [&](jmethodID id) {
        const auto array = static_cast<jobjectArray>(env_->CallStaticObjectMethod(class_, id));
        if (env_->ExceptionCheck() || !array)
            return;
        texts.emplace();
        for (jsize index = 0; index < env_->GetArrayLength(array); ++index)
            texts->push_back(
                velloquin::jni::fromJava(env_, static_cast<jstring>(env_->GetObjectArrayElement(array, index))));
    });
    return texts;
}

void JavaMachine::invoke(const char* method, const std::string& signature, const std::function<void(jmethodID)>& body)
{
    const jmethodID id = env_->GetStaticMethodID(class_, method, signature.c_str());
    throwIfFailed(method);
    env_->PushLocalFrame(kLocalReferences);
    throwIfFailed(method);
    body(id);
    env_->PopLocalFrame(nullptr);
    throwIfFailed(method);
}

void JavaMachine::throwIfFailed(const std::string& what)
{
    if (!env_->ExceptionCheck())
        return;
    env_->ExceptionDescribe();
    throw std::runtime_error("The Java activity failed in " + what);
}

} // namespace desktop
