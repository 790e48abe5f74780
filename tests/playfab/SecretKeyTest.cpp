/*
 * Checks where SecretKey::load() takes the key from: the environment variable first, then a file
 * that only its owner may read, and otherwise an empty string. The file cases write a key file
 * with a chosen mode, and LogCapture shows what was logged about a refusal.
 */
#include "playfab/SecretKey.h"

#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

namespace {

constexpr const char* KEY = "K3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3YK3";

class SecretKeyTest : public ::testing::Test {
protected:
    // Unset on both sides, since a variable from the shell would win over each file tried here.
    void SetUp() override { unsetenv(playfab::SecretKey::ENVIRONMENT_VARIABLE); }
    void TearDown() override { unsetenv(playfab::SecretKey::ENVIRONMENT_VARIABLE); }

    // The mode is set after writing, so a read-only mode such as 0400 can't stop the file from
    // being filled.
    std::string keyFile(mode_t mode) const {
        folder_.write("key", std::string(KEY) + "\n");
        const std::string path = folder_.str() + "key";
        chmod(path.c_str(), mode);
        return path;
    }

    testing_support::TempDir folder_;
};

TEST_F(SecretKeyTest, AnOwnerOnlyFileGivesItsKeyWithoutTheLineEnd) {
    EXPECT_EQ(playfab::SecretKey::load(keyFile(0600)), KEY);
    EXPECT_EQ(playfab::SecretKey::load(keyFile(0400)), KEY);
}

TEST_F(SecretKeyTest, AFileOthersMayReadIsRefusedWithAClearLineThatNeverHoldsTheKey) {
    for (const mode_t mode : {0640, 0604, 0660, 0644}) {
        // Made anew for each mode, so the count of 1 is per load.
        testing_support::LogCapture log;
        EXPECT_EQ(playfab::SecretKey::load(keyFile(mode)), "") << std::oct << mode;
        EXPECT_EQ(log.count("open to other users"), 1) << std::oct << mode;
        for (const auto& line : log.lines()) EXPECT_EQ(line.find(KEY), std::string::npos);
    }
}

TEST_F(SecretKeyTest, TheEnvironmentComesFirstAndNothingConfiguredMeansNoKey) {
    EXPECT_EQ(playfab::SecretKey::load(""), "");
    testing_support::LogCapture log;
    EXPECT_EQ(playfab::SecretKey::load(folder_.str() + "absent"), "");
    EXPECT_EQ(log.count("cannot be read"), 1);

    setenv(playfab::SecretKey::ENVIRONMENT_VARIABLE, "FROMTHEENVIRONMENT", 1);
    // Mode 0644 alone would give an empty key, so this also shows that the variable wins before
    // the file is judged.
    EXPECT_EQ(playfab::SecretKey::load(keyFile(0644)), "FROMTHEENVIRONMENT");
}

} // namespace
