/*
 * Checks md5 and the incremental MD5 class against known digests.
 */
#include "Utilities/MD5.h"

#include <gtest/gtest.h>

namespace velloquin {

TEST(MD5, GivesTheReferenceDigests)
{
    EXPECT_EQ(md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(md5("a"), "0cc175b9c0f1b6a831c399e269772661");
}

TEST(MD5, HasADigestOnlyOnceFinalized)
{
    MD5 digest;
    digest.update("message ");
    digest.update("digest");
    EXPECT_EQ(digest.hexdigest(), "");

    // Input after finalize is ignored, and finalizing again changes nothing: this is still the
    // digest of "message digest".
    digest.finalize().update("too late");
    EXPECT_EQ(digest.finalize().hexdigest(), "f96b697d7cb7938d525a2f31aaf161d0");
}

} // namespace velloquin
