/*
 * Binds member functions, lambdas and std::function objects to delegates and checks the calls
 * through what they write into a log or a string.
 */
#include "Utilities/DelegateSet.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velloquin {
namespace {

struct Recorder {
    void number(int value) { log += std::to_string(value); }
    void mark() { log += "!"; }
    std::string log;
};

TEST(Delegate, ASetHoldsEachBindingOnceAndCallsInOrder)
{
    Recorder first, second;
    DelegateSet<int> handlers;
    handlers.add({&first, &Recorder::number});
    // Takes no argument although the set passes an int; the value is dropped for this binding.
    handlers.add({&first, &Recorder::mark});
    handlers.add({&first, &Recorder::number});
    handlers.add({&second, &Recorder::number});
    handlers(7);
    handlers.remove({&first, &Recorder::number});
    handlers(8);

    EXPECT_EQ(first.log, "7!!");
    EXPECT_EQ(second.log, "78");
}

TEST(Delegate, AnEmptyFunctionIsUnboundAndCallingItDoesNothing)
{
    const FastDelegate1<int> delegate = std::function<void(int)>();
    EXPECT_FALSE(delegate);
    delegate(1);
}

TEST(Delegate, ALambdaOutlivesItsOwnUnbinding)
{
    std::string seen;
    FastDelegate0 delegate;
    // The 64 characters live in the lambda's own capture, so reading them after clear() needs the
    // running lambda to be kept alive until it returns.
    delegate = [&delegate, &seen, text = std::string(64, 'x')] {
        delegate.clear();
        seen = text;
    };
    delegate();

    EXPECT_EQ(seen, std::string(64, 'x'));
    EXPECT_TRUE(delegate.empty());
}

} // namespace
} // namespace velloquin
