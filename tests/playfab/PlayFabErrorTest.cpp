/*
 * Checks the text GenerateErrorReport() builds from an error's message, field details and request
 * id, with a table of errors made by hand and no service involved.
 */
#include "playfab/PlayFabError.h"

#include <gtest/gtest.h>

namespace {

struct ReportCase {
    const char* what;
    playfab::PlayFabError error;
    std::string report;
};

// Fills only the fields that go into the report; the codes keep their defaults.
playfab::PlayFabError error(std::string message,
                            std::vector<std::pair<std::string, std::vector<std::string>>> details = {},
                            std::string requestId = "") {
    playfab::PlayFabError e;
    e.ErrorMessage = std::move(message);
    e.ErrorDetails = std::move(details);
    e.RequestId = std::move(requestId);
    return e;
}

// Messages of one field are joined by ", " and each field starts a new line. TitleId before
// CustomId shows that fields keep the order given and are not sorted. A request id adds its own
// line and a closing line end; an empty one adds nothing.
TEST(PlayFabError, ReportIsTheMessageThenEachDetailThenTheRequestId) {
    const std::vector<ReportCase> cases{
        {"message only", error("Name not available"), "Name not available"},
        {"one field, two messages", error("Invalid input parameters", {{"DisplayName", {"Too short", "Too plain"}}}),
         "Invalid input parameters\nDisplayName: Too short, Too plain"},
        {"two fields in order",
         error("Invalid input parameters", {{"TitleId", {"Required"}}, {"CustomId", {"Required"}}}),
         "Invalid input parameters\nTitleId: Required\nCustomId: Required"},
        {"request id", error("User not found", {}, "abc123"), "User not found \n RequestId: abc123\n"},
        {"details and request id", error("Bad", {{"EmailAddress", {"Not valid"}}}, "r1"),
         "Bad\nEmailAddress: Not valid \n RequestId: r1\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.error.GenerateErrorReport(), c.report) << c.what;
}

} // namespace
