#pragma once

#include "engine/network/HttpResponse.h"

#include <string>

class GameSession;

namespace engine {
class Node;
}

// The update check the stage runs each time its map is built: asks the content server
// for "info.json", stores the announced version and release flags ("currentversion",
// "story6", "story7"), hands the archive table ("files": name -> {size, sha256}) to
// the story catalogue, and covers the map with the update notice when a version
// stored by an earlier answer is newer than this build's.
class UpdateCheck {
public:
    static constexpr int BUILD_VERSION = 18;
    static constexpr const char* TAG = "Update";

    // Sends the request, then decides on the notice from what is stored already;
    // the notice goes into stageLayer.
    static void isUpdated(GameSession& session, engine::Node* stageLayer);
    static void sendGetRequest(GameSession& session, const std::string& url, const std::string& tag);
    static void onHttpRequestCompleted(GameSession& session, const engine::network::HttpResponse& response);
};
