#pragma once

#include <jni.h>

#include <string>
#include <string_view>

/// Texts to and from Java. They cross as UTF-16, because JNI's "UTF" functions speak a modified UTF-8 that cannot take
/// four-byte characters and crashes on damaged ones. Whatever is damaged becomes U+FFFD.
namespace velloquin::jni {

/// A new local reference to the text up to its first NUL.
jstring toJava(JNIEnv* env, std::string_view utf8);

/// A null string gives the empty text.
std::string fromJava(JNIEnv* env, jstring text);

} // namespace velloquin::jni
