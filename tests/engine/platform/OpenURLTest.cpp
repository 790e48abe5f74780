/*
 * Checks that openURL in headless mode logs http and https links and refuses everything else it is
 * given here.
 */
#include "support/LogCapture.h"

#include "engine/platform/Application.h"
#include "engine/platform/OpenURL.h"

#include <gtest/gtest.h>

namespace {

TEST(OpenURLTest, HeadlessLinksAreLoggedAndOnlyWebLinksAreHandedOn) {
    const bool wasHeadless = engine::Application::isHeadless();
    engine::Application::setHeadless(true);
    testing_support::LogCapture log;
    struct Case {
        std::string url;
        bool opened;
    };
    for (const Case& c : {Case{"https://store.example/app?id=tamberly&l=fa", true}, Case{"http://127.0.0.1:8/x", true},
                          Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                          Case{"store.example/app", false}, Case{"", false}}) {
        EXPECT_EQ(engine::openURL(c.url), c.opened) << c.url;
    }
    // The full address is logged once; the counts of 2 and 4 account for all six cases, the empty
    // string included.
    EXPECT_EQ(log.count("openURL (headless): https://store.example/app?id=tamberly&l=fa"), 1);
    EXPECT_EQ(log.count("openURL (headless): "), 2);
    EXPECT_EQ(log.count("openURL: refused"), 4);
    // The flag is static, so its earlier value is restored for later tests.
    engine::Application::setHeadless(wasHeadless);
}

} // namespace
