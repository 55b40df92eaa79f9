#pragma once

#include "Tests/Support/GameDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace test {

/// An interface version on a device, for a suite that shows a screen in each of them.
struct Edition {
    const char* name;
    int interfaceVersion;
    desktop::DeviceProfile device;
};

/// Both interfaces on a phone and on a tablet, each test named by its edition:
/// `INSTANTIATE_TEST_SUITE_P(All, Suite, test::everyEdition(), test::editionName);`
inline auto everyEdition()
{
    return testing::Values(Edition{"ModernPhone", 3, kPhone}, Edition{"ClassicPhone", 2, kPhone},
                           Edition{"ModernTablet", 3, kTablet}, Edition{"ClassicTablet", 2, kTablet});
}

inline std::string editionName(const testing::TestParamInfo<Edition>& edition)
{
    return edition.param.name;
}

} // namespace test
