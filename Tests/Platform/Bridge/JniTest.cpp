/*
 * Checks the layer that carries calls between C++ and the Java activity, in both directions.
 * Wrappers are called as the game calls them, natives as the activity would, and the results are
 * read from the preferences, the recorded service calls or the shell. Particular care goes to what
 * can break at this border: method tables and exported names that must match the Java side, text
 * encodings, Java exceptions, and threads that must be attached to the Java machine and detached
 * again.
 */
#include "Desktop/Host/JavaMachine.h"
#include "Engine/Base/Log.h"
#include "Platform/Jni/Activity.h"
#include "Platform/Jni/JavaText.h"
#include "Platform/Jni/JniBridge.h"
#include "Platform/Jni/MethodTable.h"
#include "Platform/Preferences.h"
#include "Platform/Services/Connectivity.h"
#include "Platform/StoreHost.h"
#include "Tests/Platform/Bridge/BridgeFixture.h"
#include "Tests/Support/Programs.h"
#include "Utilities/StringUtil.h"

#include <thread>

using namespace velloquin;
using testing::ElementsAre;
using testing::Pair;

namespace {

struct JniTest : test::BridgeFixture {
    JNIEnv* env() const { return game.phone().java().env(); }
    jstring java(const char* text) const { return jni::toJava(env(), text); }

    /// Calls one of the activity's natives, as the activity would.
    template <class... Arguments>
    void callNative(const char* name, const char* signature, Arguments... arguments) const
    {
        const jclass activity = env()->FindClass(jni::kActivityClass);
        // The arguments pass through a variadic call, so the compiler cannot check them against
        // the signature; a mismatch is undefined behaviour.
        env()->CallStaticVoidMethod(activity, env()->GetStaticMethodID(activity, name, signature), arguments...);
        ASSERT_FALSE(env()->ExceptionCheck());
    }
};

// Uses no fixture, so no activity has been started: the write is lost, a read returns the default
// passed in, and a text comes back unchanged.
TEST(JniWithoutActivity, WrappersAnswerTheirDefaults)
{
    setPrefsInt("key", 3);
    EXPECT_EQ(getLocalInt("group", "key", 7), 7);
    EXPECT_EQ(android_getDeviceName(), "");
    EXPECT_EQ(StringUtil::getUpperString("as it is"), "as it is");
}

TEST_F(JniTest, TheActivityHasEveryMethodOfTheTable)
{
    ASSERT_EQ(std::size(jni::kActivityMethods), 124);
    // A scope converts to true when the slot's method can be called; the table's index is the
    // slot.
    for (size_t slot = 0; slot < std::size(jni::kActivityMethods); ++slot)
        EXPECT_TRUE(jni::CallScope(slot)) << jni::kActivityMethods[slot].name;
}

TEST(JniNatives, TheLibraryExportsExactlyTheNativesThatTheActivityDeclares)
{
    const std::string declared =
        test::outputOf("cd " + test::sourceFolder().string() +
                       "/Desktop/Java && sed -nE 's/.*static native [A-Za-z]+ ([A-Za-z]+).*/\\1/p' " +
                       jni::kActivityClass + ".java | sort");
    const std::string exported =
        test::outputOf("nm -D --defined-only " + test::buildFolder().string() +
                       "/libtivrofashion.so | sed -n 's/.* Java_com_velloquin_tivrofashion_TivroActivity_//p' | sort");
    EXPECT_EQ(declared, exported);
    // Without the count, two commands that both print nothing would compare as equal.
    EXPECT_EQ(std::count(declared.begin(), declared.end(), '\n'), 40);
}

TEST_F(JniTest, TextsCrossWholeAndDamagedOnesDoNoHarm)
{
    // The emoji needs two UTF-16 units, which JNI's modified UTF-8 writes differently from
    // standard UTF-8.
    const std::string text = "Zoë\t\\ 裙 👗\nline";
    setPrefsString("plain", text);
    EXPECT_EQ(getPrefsString("plain"), text);

    android_setCrashlyticsUserIdAndUserName("7", text);
    EXPECT_THAT(game.serviceCalls("setCrashlyticsUserIdAndUserName"), ElementsAre(ElementsAre("7", text)));

    // The explicit length carries the bytes past the zero. The lone FF, the encoded surrogate ED
    // A0 80 and the cut sequence F0 9F each become one replacement character, and the text ends at
    // the zero.
    setPrefsString("damaged", std::string("a\xFF\xED\xA0\x80z\xF0\x9F\0cut", 12));
    EXPECT_EQ(getPrefsString("damaged"), "a\uFFFD\uFFFDz\uFFFD");
    // The capital form is longer than the original, so the result cannot be written over the input
    // letter by letter.
    EXPECT_EQ(StringUtil::getUpperString("straße é"), "STRASSE É");
    EXPECT_EQ(loadStringFromFile("absent"), "") << "a null string";
}

TEST_F(JniTest, AJavaExceptionIsLoggedAndTheNextCallWorks)
{
    std::string logged;
    engine::setLogSink([&](engine::LogLevel, std::string_view, std::string_view message) { logged += message; });
    EXPECT_EQ(loadStringFromFile("../device.key"), "");
    // The sink refers to a local string and must be gone before that string is.
    engine::setLogSink({});

    EXPECT_THAT(logged, testing::HasSubstr("loadStringFromFile"));
    // JNI allows hardly any call while an exception is pending, so a correct answer shows that it
    // was cleared.
    EXPECT_EQ(getRealWinSize().height, 1280);
}

using JniThreads = JniTest;

TEST_F(JniThreads, AWorkerIsAttachedOnlyForItsCall)
{
    std::vector<std::jthread> workers;
    for (int number = 0; number < 4; ++number) {
        workers.emplace_back([number] {
            setPrefsInt("worker" + std::to_string(number), number + 1);
            int status = JNI_OK;
            // Reports the state in which it found the thread: detached means that setPrefsInt
            // undid its own attachment. JNI_ExitCall takes the same status to undo this one.
            jni::JNI_GetJENV(&status);
            jni::JNI_ExitCall(status);
            EXPECT_EQ(status, JNI_EDETACHED);
        });
    }
    // Destroying a jthread joins it, so every value is written before the loop reads them.
    workers.clear();
    for (int number = 0; number < 4; ++number)
        EXPECT_EQ(getPrefsInt("worker" + std::to_string(number)), number + 1);
}

TEST_F(JniTest, TheActivityReportsTheNetworkUnasked)
{
    EXPECT_TRUE(getConnectivityStatus());
    game.goOffline();
    EXPECT_FALSE(getConnectivityStatus());
}

TEST_F(JniTest, APixelKeepsOnlyThePairsWithOneColon)
{
    // Four places but three texts: the last element stays null and has to be passed over too.
    const jobjectArray texts = env()->NewObjectArray(4, env()->FindClass("java/lang/String"), nullptr);
    jsize index = 0;
    for (const char* text : {"none", "key:value", "a:b:c"})
        env()->SetObjectArrayElement(texts, index++, java(text));

    callNative("nativePixlog", "([Ljava/lang/String;)V", texts);

    EXPECT_THAT(shell.queuedPixel, ElementsAre(Pair("key", "value")));
}

// Knows a single product and answers null for any other id, which the native call must bear.
struct OneProductStore : StoreHost {
    OneProductStore() { install(this); }
    ~OneProductStore() override { install(nullptr); }
    ProductPrice* getCurrencyProduct(const std::string& id) override { return id == "gems" ? &product : nullptr; }
    ProductPrice product;
};

TEST_F(JniTest, AProductsPriceComesFromItsMicros)
{
    OneProductStore store;
    const auto update = [&](const char* id, const char* micros) {
        callNative("nativeUpdateCurrencyProducts",
                   "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                   java(id), java("EUR"), java("4,99 €"), java(micros), java("Gems"));
    };
    // 4990000 micros make 4.99. The next call has no micros, and the price must still be 4.99
    // afterwards; the third names a product that the store does not know.
    update("gems", "4990000");
    update("gems", "");
    update("unknown", "1");

    EXPECT_DOUBLE_EQ(store.product.localPrice, 4.99);
    EXPECT_EQ(store.product.priceText, "4,99 €");
    EXPECT_EQ(store.product.label, "Gems");
}

} // namespace
