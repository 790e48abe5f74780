/*
 * Starts tamberly-serve on a temporary folder, with the inbox in a second one so that it is not
 * among the served files, and changes faults by a POST to the running service.
 */
#include "support/ServedFolder.h"

#include <curl/curl.h>

namespace testing_support {

ServedFolder::ServedFolder(const std::vector<std::string>& extraArguments) {
    // Port 0 lets the system pick a free port, which LoopbackService reads from the output.
    std::vector<std::string> arguments{files_.path().string(), "--port", "0", "--inbox", inboxPath()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    service_ = std::make_unique<LoopbackService>("tamberly-serve", arguments);
}

void ServedFolder::setFault(const std::string& path, const std::string& kind) {
    CURL* handle = curl_easy_init();
    const std::string address = url() + "_fault";
    const std::string body = "path=" + path + "&kind=" + kind;
    curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
    // curl keeps only the pointer, so body must live until the transfer is done.
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Swallows the reply, which curl would otherwise print to standard output.
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) { return size * count; });
    curl_easy_perform(handle);
    curl_easy_cleanup(handle);
}

} // namespace testing_support
