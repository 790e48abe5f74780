/*
 * Checks that the device id is made once, stored in the writable directory and read back from
 * there. The tests steer it only by moving the writable path or spoiling the stored file, then
 * calling get() again, which has to follow the current path.
 */
#include "engine/platform/DeviceId.h"

#include "support/EngineTest.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include "engine/platform/FileUtils.h"

#include <regex>

namespace {

class DeviceIdTest : public testing_support::EngineTest {};

TEST_F(DeviceIdTest, IsARandom128BitIdKeptInTheWritableDirectory) {
    const std::string id = engine::DeviceId::get();
    // regex_match must fit the whole string: 32 hex digits of 4 bits make the 128 bits.
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(writable().str() + "device-id"), id + "\n");
    EXPECT_EQ(engine::DeviceId::get(), id);

    // Another data folder is another installation; coming back finds the first id.
    testing_support::TempDir other;
    engine::FileUtils::getInstance()->setWritablePath(other.str());
    const std::string second = engine::DeviceId::get();
    EXPECT_NE(second, id);
    engine::FileUtils::getInstance()->setWritablePath(writable().str());
    EXPECT_EQ(engine::DeviceId::get(), id);
}

TEST_F(DeviceIdTest, ABrokenFileIsReplacedAndAnUnwritableFolderKeepsItsIdForTheRun) {
    writable().write("device-id", "not an id");
    testing_support::LogCapture log;
    const std::string replaced = engine::DeviceId::get();
    EXPECT_EQ(replaced.size(), 32u);
    EXPECT_EQ(log.count("is not a device id"), 1);

    // A folder that cannot exist, below a plain file: nothing can be written there.
    testing_support::TempDir blocked;
    blocked.write("file", "");
    // "file" is a plain file, so no directory can be made below it and saving must fail.
    engine::FileUtils::getInstance()->setWritablePath(blocked.str() + "file/data/");
    const std::string unsaved = engine::DeviceId::get();
    EXPECT_EQ(unsaved.size(), 32u);
    EXPECT_EQ(log.count("keeps its id in memory"), 1);
    // With nothing on disk, the same id must come from memory.
    EXPECT_EQ(engine::DeviceId::get(), unsaved);
}

} // namespace
