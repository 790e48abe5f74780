#include "content/UpdateCheck.h"

#include "content/CheckUpdateLayer.h"

#include "engine/base/Json.h"
#include "engine/network/HttpClient.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Node.h"

void UpdateCheck::isUpdated(GameSession& session, engine::Node* stageLayer) {
    sendGetRequest(engine::Settings::getInstance()->getString(engine::Settings::CONTENT_SERVER_URL) + "info.json", TAG);
    // The value stored by an earlier answer decides; this answer counts from the next map on.
    if (engine::KeyValueStore::getInstance()->getIntegerForKey("currentversion", BUILD_VERSION) > BUILD_VERSION) {
        if (CheckUpdateLayer* notice = CheckUpdateLayer::create(session)) stageLayer->addChild(notice, CheckUpdateLayer::Z_ORDER);
    }
}

void UpdateCheck::sendGetRequest(const std::string& url, const std::string& tag) {
    engine::network::HttpRequest request;
    request.type = engine::network::HttpRequest::Type::Get;
    request.url = url;
    request.headers = {"Content-Type: application/json; charset=utf-8"};
    request.tag = tag;
    engine::network::HttpClient::getInstance()->send(std::move(request), onHttpRequestCompleted);
}

void UpdateCheck::onHttpRequestCompleted(const engine::network::HttpResponse& response) {
    // Only a real answer counts: no network or an error status keeps what is stored.
    if (!response.succeeded || response.responseCode < 200 || response.responseCode >= 300) return;
    if (response.body.empty()) return;
    rapidjson::Document document;
    std::string fault;
    engine::parseJson(response.body, document, "info.json", &fault);
    const bool isObject = document.IsObject();
    auto member = [&](const char* name) -> const rapidjson::Value* {
        return isObject && document.HasMember(name) ? &document[name] : nullptr;
    };
    const rapidjson::Value* version = member("currentversion");
    auto* store = engine::KeyValueStore::getInstance();
    store->setIntegerForKey("currentversion", version && version->IsInt() ? version->GetInt() : 0);
    for (const char* flag : {"story6", "story7"}) {
        const rapidjson::Value* value = member(flag);
        store->setBoolForKey(flag, value && value->IsTrue());
    }
}
