#pragma once

#include <string>

namespace playfab {

// The title's developer secret key, needed only by server and admin calls. It never
// lives in the settings file or the repository: it comes from the environment
// variable TAMBERLY_PLAYFAB_SECRET_KEY or from a key file that only its owner may
// read or write. It is never logged; the log names the source and the fault only.
class SecretKey {
public:
    static constexpr const char* ENVIRONMENT_VARIABLE = "TAMBERLY_PLAYFAB_SECRET_KEY";

    // The key from the environment, else from `keyFile` (none when empty); "" when
    // neither gives one. A key file that is not a regular file owned by this user, or
    // whose mode lets its group or others in, is refused with a log line.
    static std::string load(const std::string& keyFile);
};

} // namespace playfab
