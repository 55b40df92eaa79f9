#pragma once

#include "Platform/Jni/JavaText.h"
#include "Platform/Jni/JniBridge.h"
#include "Platform/Jni/MethodTable.h"

#include <jni.h>

#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

/// The one piece of code that calls a method of the table: call<bool>("isTablet"). The name, the arguments and the
/// result are checked against the table while compiling.
namespace velloquin::jni {

/// RGBA bytes, which cross as an int for each pixel.
using Pixels = std::span<const uint8_t>;

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

/// How a C++ type is written in a signature, passed (`pack`) and returned (`invoke`).
template <class T>
struct JavaType;

template <>
struct JavaType<void> {
    static constexpr std::string_view kCode = "V";
    static void invoke(const CallScope& call, const jvalue* arguments)
    {
        call.env()->CallStaticVoidMethodA(call.activity(), call.method(), arguments);
        call.threw();
    }
};

template <class T, auto Field, auto Invoke>
struct JavaPrimitive {
    static jvalue pack(const CallScope&, T value)
    {
        jvalue packed{};
        packed.*Field = value;
        return packed;
    }

    static T invoke(const CallScope& call, const jvalue* arguments)
    {
        const auto result = (call.env()->*Invoke)(call.activity(), call.method(), arguments);
        return call.threw() ? T{} : static_cast<T>(result);
    }
};

template <>
struct JavaType<bool> : JavaPrimitive<bool, &jvalue::z, &JNIEnv::CallStaticBooleanMethodA> {
    static constexpr std::string_view kCode = "Z";
};

template <>
struct JavaType<int32_t> : JavaPrimitive<int32_t, &jvalue::i, &JNIEnv::CallStaticIntMethodA> {
    static constexpr std::string_view kCode = "I";
};

template <>
struct JavaType<int64_t> : JavaPrimitive<int64_t, &jvalue::j, &JNIEnv::CallStaticLongMethodA> {
    static constexpr std::string_view kCode = "J";
};

template <>
struct JavaType<double> : JavaPrimitive<double, &jvalue::d, &JNIEnv::CallStaticDoubleMethodA> {
    static constexpr std::string_view kCode = "D";
};

template <>
struct JavaType<std::string> {
    static constexpr std::string_view kCode = "Ljava/lang/String;";

    static jvalue pack(const CallScope& call, const std::string& text)
    {
        return {.l = call.env()->ExceptionCheck() ? nullptr : toJava(call.env(), text)};
    }

    static std::string invoke(const CallScope& call, const jvalue* arguments)
    {
        const jobject text = call.env()->CallStaticObjectMethodA(call.activity(), call.method(), arguments);
        return call.threw() ? std::string() : fromJava(call.env(), static_cast<jstring>(text));
    }
};

template <>
struct JavaType<Pixels> {
    static constexpr std::string_view kCode = "[I";

    static jvalue pack(const CallScope& call, Pixels pixels)
    {
        const auto count = static_cast<jsize>(pixels.size() / sizeof(jint));
        const jintArray array = call.env()->ExceptionCheck() ? nullptr : call.env()->NewIntArray(count);
        if (array && count > 0)
            call.env()->SetIntArrayRegion(array, 0, count, reinterpret_cast<const jint*>(pixels.data()));
        return {.l = array};
    }
};

template <>
struct JavaType<Point> {
    static constexpr std::string_view kCode = "Landroid/graphics/Point;";

    static Point invoke(const CallScope& call, const jvalue* arguments)
    {
        JNIEnv* env = call.env();
        const jobject point = env->CallStaticObjectMethodA(call.activity(), call.method(), arguments);
        if (call.threw() || !point)
            return {};
        const auto field = [&](const char* name) {
            const jfieldID id = env->GetFieldID(env->GetObjectClass(point), name, "I");
            return call.threw() ? 0 : env->GetIntField(point, id);
        };
        return {field("x"), field("y")};
    }
};

/// The slot of a method, found from its name by the compiler.
template <class Result, class... Arguments>
struct Method {
    consteval Method(const char* name)
    {
        while (slot < std::size(kActivityMethods) && kActivityMethods[slot].name != name)
            ++slot;
        if (slot == std::size(kActivityMethods) || !fits(kActivityMethods[slot].signature))
            throw "the table has no method of this name and these types";
    }

    static consteval bool fits(std::string_view signature)
    {
        for (const std::string_view part :
             {std::string_view("("), JavaType<Arguments>::kCode..., std::string_view(")")}) {
            if (!signature.starts_with(part))
                return false;
            signature.remove_prefix(part.size());
        }
        return signature == JavaType<Result>::kCode;
    }

    std::size_t slot = 0;
};

/// Answers zero, false or the empty text when the method is missing or throws.
template <class Result = void, class... Arguments>
Result call(std::type_identity_t<Method<Result, Arguments...>> method, const Arguments&... arguments)
{
    const CallScope scope(method.slot);
    if (!scope)
        return Result();
    const jvalue packed[sizeof...(arguments) + 1] = {JavaType<Arguments>::pack(scope, arguments)...};
    if (scope.threw())
        return Result();
    return JavaType<Result>::invoke(scope, packed);
}

} // namespace velloquin::jni
