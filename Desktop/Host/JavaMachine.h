#pragma once

#include <jni.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

/// The embedded Java virtual machine, and calls to the static methods of one class in it. A process can have only one,
/// ever, and it runs until the process ends. Use it on the thread that made it.
///
/// Every failure, a Java exception too, is thrown as std::runtime_error.
class JavaMachine {
public:
    /// The options are those of the java command.
    JavaMachine(const std::vector<std::string>& options, const char* className);

    void call(const char* method, const std::vector<std::string>& texts = {});
    void callWithFlag(const char* method, bool flag);
    void callWithNumber(const char* method, int number);
    bool askFlag(const char* method);
    /// Nothing when the method answers null.
    std::optional<std::vector<std::string>> askTexts(const char* method);

    /// Binds a native method of any class of the machine to a function of this process.
    void bindNative(const char* className, const char* method, const char* signature, void* function);

    JNIEnv* env() const { return env_; }

private:
    void invoke(const char* method, const std::string& signature, const std::function<void(jmethodID)>& body);
    void throwIfFailed(const std::string& what);

    JNIEnv* env_ = nullptr;
    jclass class_ = nullptr;
};

} // namespace desktop
