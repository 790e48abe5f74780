/*
 * Requests info.json and turns the answer into stored settings. isUpdated and
 * onHttpRequestCompleted do not call each other: the key-value store links them, one reading the
 * version and the other writing it. The archive table takes a separate way, straight to the
 * session's catalogue.
 */
#include "content/UpdateCheck.h"

#include "app/GameSession.h"
#include "app/StoreKeys.h"
#include "content/CheckUpdateLayer.h"
#include "content/ArchiveTable.h"
#include "content/StoryCatalogue.h"

#include "engine/base/Json.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"

void UpdateCheck::isUpdated(GameSession& session, engine::Node* stageLayer) {
    sendGetRequest(session, engine::Settings::getInstance()->getString(engine::Settings::CONTENT_SERVER_URL) + "info.json", TAG);
    // The value stored by an earlier answer decides; this answer counts from the next map on.
    if (session.store().getIntegerForKey(StoreKeys::CURRENT_VERSION, BUILD_VERSION) > BUILD_VERSION) {
        if (CheckUpdateLayer* notice = CheckUpdateLayer::create(session)) stageLayer->addChild(notice, CheckUpdateLayer::Z_ORDER);
    }
}

void UpdateCheck::sendGetRequest(GameSession& session, const std::string& url, const std::string& tag) {
    engine::network::HttpRequest request;
    request.type = engine::network::HttpRequest::Type::Get;
    request.url = url;
    request.headers = {"Content-Type: application/json; charset=utf-8"};
    request.tag = tag;
    // The callback holds session by reference, so the session must outlive the request.
    engine::network::HttpClient::getInstance()->send(
        std::move(request), [&session](const engine::network::HttpResponse& response) {
            onHttpRequestCompleted(session, response);
        });
}

void UpdateCheck::onHttpRequestCompleted(GameSession& session, const engine::network::HttpResponse& response) {
    // Only a real answer counts: no network or an error status keeps what is stored.
    if (!response.succeeded || response.responseCode < 200 || response.responseCode >= 300) return;
    if (response.body.empty()) return;
    rapidjson::Document document;
    std::string fault;
    engine::parseJson(response.body, document, "info.json", &fault);
    const bool isObject = document.IsObject();
    // Gives null for a missing member and for an answer that is no object; isObject is tested
    // first because RapidJSON's HasMember may only be called on objects.
    auto member = [&](const char* name) -> const rapidjson::Value* {
        return isObject && document.HasMember(name) ? &document[name] : nullptr;
    };
    const rapidjson::Value* version = member("currentversion");
    auto* store = &session.store();
    // A missing or non-integer version is stored as 0, which is below BUILD_VERSION and so
    // silences the notice.
    store->setIntegerForKey(StoreKeys::CURRENT_VERSION, version && version->IsInt() ? version->GetInt() : 0);
    for (const int story : {6, 7}) {
        // One string serves as both JSON member and store key. Only a literal true sets the flag;
        // a missing member, 1 or "true" clears it.
        const std::string flag = StoreKeys::storyRelease(story);
        const rapidjson::Value* value = member(flag.c_str());
        store->setBoolForKey(flag, value && value->IsTrue());
    }
    // An answer that is no JSON object says nothing of the archives: the table kept serves.
    if (isObject) session.catalogue().setArchiveTable(ArchiveTable::fromInfo(document));
}
