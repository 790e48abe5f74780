#pragma once

#include <string>
#include <vector>

// Whether a list that cannot be read, or lacks the member, is logged.
enum class MissingList { Logged, Quiet };

// The string array `member` of a preload list {"resource": [...], "sounds": [...]};
// empty when the list or the array is missing. Entries that are not strings are skipped.
std::vector<std::string> readPreloadList(const std::string& file, const char* member,
                                         MissingList missing = MissingList::Logged);
