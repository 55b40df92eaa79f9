#pragma once

#include <jni.h>

#include <cstddef>

/// The library's hold on the Java side: the virtual machine, the activity's class and the ids of its methods.
namespace velloquin::jni {

/// The calling thread's environment, or null when there is no virtual machine. A thread that the machine does not know
/// is attached, and `status` is then JNI_EDETACHED.
JNIEnv* JNI_GetJENV(int* status);
/// Detaches the thread if JNI_GetJENV() gave this status for attaching it.
void JNI_ExitCall(int status);

/// Null, with a line in the log, when the class has no such method.
jmethodID GetStaticJMethodID(JNIEnv* env, jclass owner, const char* name, const char* signature);

/// Finds the activity's class and looks up every method of the table, once, before any call into Java.
void bindActivity(JNIEnv* env);
bool isBound();

/// The surroundings of one call to the activity: the thread is attached, and the local references made meanwhile are
/// deleted afterwards.
class CallScope {
public:
    /// `slot` is the method's index in kActivityMethods.
    explicit CallScope(std::size_t slot);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    /// False when there is no activity, or it lacks the method.
    explicit operator bool() const { return env_ != nullptr; }

    JNIEnv* env() const { return env_; }
    jclass activity() const;
    jmethodID method() const;

    /// Logs and clears a pending Java exception. True when there was one.
    bool threw() const;

private:
    std::size_t slot_;
    int status_ = JNI_OK;
    JNIEnv* env_ = nullptr;
};

} // namespace velloquin::jni
