/*
 * Checks that opening a URL writes one log line and nothing at the error level, and that quitting
 * sets a flag which can be read and cleared.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "tests/engine/platform/LogCapture.h"

namespace engine {
namespace {

TEST(ApplicationTest, OpenURLOnlyLogsOneInfoLine) {
    testing::LogCapture log;
    Application::OpenURL("https://example.org/privacy?a=1&b=2");
    ASSERT_EQ(log.Infos().size(), 1u);
    EXPECT_EQ(log.Infos()[0], "open external page: https://example.org/privacy?a=1&b=2");
    EXPECT_TRUE(log.Errors().empty());
}

TEST(ApplicationTest, QuitIsARequestTheLoopReads) {
    // The flag is static state, so it is cleared first in case an earlier test left it set.
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
}

}  // namespace
}  // namespace engine
