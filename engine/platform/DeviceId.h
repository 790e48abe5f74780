#pragma once

#include <string>

namespace engine {

// This installation's identifier: a random 128-bit id, written as 32 hexadecimal
// digits, made on first use and kept in the file "device-id" of the writable
// directory. It is stable across restarts and differs between data folders; no
// hardware identifier is read (store rules for children's apps forbid them).
class DeviceId {
public:
    static constexpr const char* FILE_NAME = "device-id";

    // The id of the current writable directory. When the file cannot be written the
    // id made is still kept for the rest of the run, and the fault is logged.
    static std::string get();
};

} // namespace engine
