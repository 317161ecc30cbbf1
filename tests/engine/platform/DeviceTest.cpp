// The device's reach outside the app: which addresses may open, the memory size a test stands in,
// and the desktop's share, which lands on the clipboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AppInfo.h"
#include "engine/platform/Device.h"

namespace gallop {
namespace {

// Exercises Device and AppInfo without leaving the test program: a recording opener takes the
// place of the launcher, a set memory size overrides the system's, and the clipboard is switched
// to its test mode. These settings are static and outlive a test, so each test that changes one
// puts it back at its end.
TEST(DeviceTest, OnlyPlainHttpsAddressesReachTheLauncher) {
    std::vector<std::string> opened;
    Device::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        // The opener reports success every time, so a false from openUrl can only come from the
        // address check.
        return true;
    });
    struct Case {
        std::string url;
        bool opens;
    };
    const Case cases[] = {
        {AppInfo::storePage(), true},
        {"https://example.org/a?b=c&d=%20", true},
        {"http://example.org/", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https://example.org/ --new-window", false},
        {"https://example.org/\"; rm -rf ~", false},
        {"https://example.org/\nsecond", false},
        {"https://exa\xc3\xbcmple.org/", false},
        {"-https://example.org/", false},
        {"", false},
        {"https://" + std::string(3000, 'a'), false},
    };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(Device::openUrl(c.url), c.opens) << c.url;
        // Checked apart from the return value, since a refused address must not reach the opener
        // at all.
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
    Device::setUrlOpener({});
}

TEST(DeviceTest, TheStorePagesCarryTheIdentifierAndAnEscapedPublisher) {
    EXPECT_EQ(AppInfo::storePage(), "https://play.google.com/store/apps/details?id=io.gallop.trails");
    EXPECT_EQ(AppInfo::developerPage(),
              "https://play.google.com/store/apps/developer?id=Gallop+Trails+Studio");
    EXPECT_TRUE(Device::isOpenableUrl(AppInfo::developerPage()));
    EXPECT_TRUE(Device::isOpenableUrl(AppInfo::privacyPolicy()));
}

TEST(DeviceTest, AStandInMemorySizeWinsUntilCleared) {
    Device::setMemoryMB(3700);
    EXPECT_EQ(Device::memoryMB(), 3700);
    // A negative size clears the override.
    Device::setMemoryMB(-1);
    EXPECT_GE(Device::memoryMB(), 0) << "the system's own figure, or 0 when it will not say";
}

TEST(DeviceTest, SharingOnTheDesktopCopiesTheText) {
    Device::setClipboardForTests(true);
    EXPECT_EQ(Device::share("Gallop Trails", "ride with me"), ShareResult::Copied);
    EXPECT_EQ(Device::clipboardText(), "ride with me");
    Device::setClipboardForTests(false);
}

} // namespace
} // namespace gallop
