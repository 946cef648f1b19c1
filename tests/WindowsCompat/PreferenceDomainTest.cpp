// Tests of the user's preference domain.
#include "WindowsCompat/PreferenceDomain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(ApplicationDomain, LivesInTheUsersConfigFolder) {
  char const* config = std::getenv("XDG_CONFIG_HOME");
  ASSERT_NE(config, nullptr) << "the test runner sets a config folder of its own";
  EXPECT_EQ(Kestrel::PreferenceDomain::applicationFile(),
            std::string(config) + "/Veltara2/preferences.plist");
}

}  // namespace
