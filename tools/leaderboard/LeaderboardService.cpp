/*
 * Answers a PlayFab-style leaderboard API over HTTP on the local machine, with a LeaderboardStore
 * behind it. A table maps names such as "Client/GetLeaderboard" to a handler and the kind of
 * authorisation it needs. One POST handler takes a request through a configured fault, the table,
 * body parsing, the text check and authorisation, and then wraps the handler's Answer in a success
 * or error envelope. Requests run on several worker threads that share the options, the route
 * table and the store. The order of calls is bind, serve, which blocks, and stop from another
 * thread; stop also wakes answers that are being held back.
 */
#include "LeaderboardService.h"

#include "engine/base/Json.h"
#include "playfab/JsonFields.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <set>
#include <vector>

namespace leaderboard {

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The HTTP status and the service's own error code are separate numbers, and both go into the
// envelope. It is filled by position in many places below, so the order of the fields matters.
struct ErrorAnswer {
    int http = 400;
    std::string name;
    int code = 1000;
    std::string message;
    std::vector<std::pair<std::string, std::string>> details;  // field, message
};

// The `data` member of a success (a JSON object), or an error.
struct Answer {
    std::string data;
    // When this is set, the answer is an error and `data` is not looked at.
    std::optional<ErrorAnswer> error;
};

// For a fault in one field: the general message stays the same, and what is wrong stands in the
// details under the field's name.
ErrorAnswer invalidParams(const std::string& field, const std::string& message) {
    return {400, "InvalidParams", 1000, "Invalid input parameters", {{field, message}}};
}

// The text goes into the envelope beside the number. A status without a case here reads as an
// internal error, so a new one needs its own line.
const char* statusText(int http) {
    switch (http) {
    case 200: return "OK";
    case 400: return "BadRequest";
    case 401: return "Unauthorized";
    case 404: return "NotFound";
    case 409: return "Conflict";
    default: return "InternalServerError";
    }
}

std::string errorEnvelope(const ErrorAnswer& error) {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    out.Key("code");
    out.Int(error.http);
    out.Key("status");
    out.String(statusText(error.http));
    out.Key("error");
    out.String(error.name.c_str());
    out.Key("errorCode");
    out.Int(error.code);
    out.Key("errorMessage");
    out.String(error.message.c_str());
    // Details are left out when there are none. Each field holds an array with its single message,
    // so a client can read it as a list.
    if (!error.details.empty()) {
        out.Key("errorDetails");
        out.StartObject();
        for (const auto& [field, message] : error.details) {
            out.Key(field.c_str());
            out.StartArray();
            out.String(message.c_str());
            out.EndArray();
        }
        out.EndObject();
    }
    out.EndObject();
    return buffer.GetString();
}

// The data is put in as it stands, without quoting or checks: it must already be a complete JSON
// value, such as the result of object() or "{}".
std::string successEnvelope(const std::string& data) {
    return R"({"code":200,"status":"OK","data":)" + data + "}";
}

// Builds one JSON object with a writer, for the `data` of an answer.
std::string object(const std::function<void(Writer&)>& members) {
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.StartObject();
    members(out);
    out.EndObject();
    return buffer.GetString();
}

// The length is passed along, so the string is written whole and not cut at a NUL, as a bare C
// string would be.
void member(Writer& out, const char* key, const std::string& value) {
    out.Key(key);
    out.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

// Empty when the member is missing, is not a number, or is written with a fraction: RapidJSON
// reads 5.0 as a double, not as an integer. Callers decide whether that means an error or a
// default. The value must be an object, or FindMember cannot be used on it.
std::optional<std::int64_t> intMember(const rapidjson::Value& body, const char* key) {
    const auto found = body.FindMember(key);
    if (found == body.MemberEnd() || !found->value.IsInt64()) return std::nullopt;
    return found->value.GetInt64();
}

// Characters, not bytes: names are mostly Persian and Arabic.
std::size_t characterCount(const std::string& text) {
    std::size_t count = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, which leaves one byte
    // for each code point. A four-letter Persian word of 8 bytes gives 4. A combining mark counts
    // as a character of its own.
    for (const unsigned char c : text) count += (c & 0xC0) != 0x80;
    return count;
}

bool plausibleEmail(const std::string& address) {
    const auto at = address.find('@');
    if (at == std::string::npos || at == 0 || address.find('@', at + 1) != std::string::npos) return false;
    if (address.find_first_of(" \t\r\n,;<>") != std::string::npos) return false;
    const std::string domain = address.substr(at + 1);
    const auto dot = domain.find('.');
    // The dot is tested first for a reason: an empty domain has none, so back() is not reached on
    // an empty string.
    return dot != std::string::npos && dot > 0 && domain.back() != '.';
}

// Well-formed UTF-8 without NUL: no stray or overlong sequences, no surrogates, nothing
// past U+10FFFF. The service takes no other text: such names would make its answers
// invalid JSON and show as replacement glyphs.
bool validText(const char* text, std::size_t length) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t i = 0; i < length;) {
        const unsigned char lead = bytes[i];
        if (lead == 0) return false;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t code = 0;
        // The lead byte tells how many bytes follow and gives the top bits of the code point. C0
        // and C1 are left out because they could only begin overlong forms, F5 and above because
        // they lie past the last code point. A stray continuation byte, 80 to BF, ends in the else
        // as well.
        if (lead >= 0xC2 && lead <= 0xDF) extra = 1, code = lead & 0x1F;
        else if (lead >= 0xE0 && lead <= 0xEF) extra = 2, code = lead & 0x0F;
        else if (lead >= 0xF0 && lead <= 0xF4) extra = 3, code = lead & 0x07;
        else return false;
        // The last byte needed is at i + extra and has to lie inside the text. With a length of 2,
        // a lead at 0 that wants two more bytes gives 2 >= 2 and is refused before anything past
        // the end is read.
        if (i + extra >= length) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (bytes[i + k] & 0x3F);
        }
        // Catches what the lead byte alone cannot show: E0 80 80 decodes to 0, too small for three
        // bytes; ED A0 80 to D800, a surrogate; F4 90 80 80 to 110000, past the end of Unicode.
        // Two-byte forms need no test here, since leads from C2 up start at 80.
        if ((extra == 2 && code < 0x800) || (extra == 3 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// The first member (by its top-level name) holding a key or string that is not valid
// text, or empty when all are.
std::string invalidTextIn(const rapidjson::Value& value, const std::string& field) {
    // Walks the whole value recursively. `field` is empty at the top; below that it keeps the name
    // of the top-level member, so a bad string inside an entry of "Statistics" is reported as
    // "Statistics". The caller can then name a field the client knows.
    if (value.IsString()) return validText(value.GetString(), value.GetStringLength()) ? "" : field;
    if (value.IsArray()) {
        for (const auto& item : value.GetArray()) {
            if (std::string bad = invalidTextIn(item, field); !bad.empty()) return bad;
        }
    } else if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            const std::string name = field.empty() ? member.name.GetString() : field;
            // A malformed top-level key cannot be repeated in the answer without spoiling its
            // JSON, so "body" stands in for it. Deeper down the enclosing member's name is used.
            if (!validText(member.name.GetString(), member.name.GetStringLength())) return field.empty() ? "body" : field;
            if (std::string bad = invalidTextIn(member.value, name); !bad.empty()) return bad;
        }
    }
    return "";
}

// Gathers the differences of all the bytes instead of stopping at the first one, so that the time
// taken does not tell how much of the key was right. Keys of different lengths are turned down at
// once.
bool sameKey(const std::string& given, const std::string& expected) {
    if (given.size() != expected.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < given.size(); ++i) difference |= given[i] ^ expected[i];
    return difference == 0;
}

// The account is the custom id the player logged in with, so the platform is fixed and the user
// name and email stay empty. The caller opens and closes the array around it.
void writeLinkedAccount(Writer& out, const std::string& customId) {
    out.StartObject();
    member(out, "Platform", "Custom");
    member(out, "PlatformUserId", customId);
    member(out, "Username", "");
    member(out, "Email", "");
    out.EndObject();
}

std::string requestId() {
    // One generator for each thread: workers draw numbers at the same time, and a shared one would
    // need a lock.
    thread_local std::mt19937_64 random{std::random_device{}()};
    // Two 64-bit numbers at 16 hex digits each, with leading zeros kept, make 32 characters; the
    // last place is for the terminating NUL.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

// The profile fields a leaderboard answer shows for each player.
struct ProfileView {
    bool displayName = false;
    bool linkedAccounts = false;
    bool statistics = false;
};

// Reads a request's PlayerProfileViewConstraints. A field the title does not let
// clients see is refused whole, as the service does, rather than left out quietly.
std::optional<ErrorAnswer> readProfileView(const rapidjson::Value& constraints, const std::set<std::string>& allowed,
                                           ProfileView& view) {
    // Refusals are collected rather than returned at the first one, so the client learns of all
    // the disallowed fields in one answer.
    std::vector<std::pair<std::string, std::string>> refused;
    for (const auto& member : constraints.GetObject()) {
        const std::string key = member.name.GetString();
        // Only members that begin with "Show" and are true ask for anything. Others, such as a
        // false or a number, are passed over without an error.
        if (key.rfind("Show", 0) != 0 || !member.value.IsBool() || !member.value.GetBool()) continue;
        // Drops the four letters of "Show": "ShowDisplayName" becomes "DisplayName", the form in
        // which the allowed fields are listed.
        const std::string field = key.substr(4);
        if (!allowed.count(field)) {
            refused.emplace_back(key, "The title does not let clients see " + field + " in other players' profiles.");
            continue;
        }
        // A field that is allowed but has no branch here is accepted without effect. A new field
        // needs a branch, a flag in ProfileView, a name in knownProfileField and its output in
        // GetLeaderboard.
        if (field == "DisplayName") view.displayName = true;
        else if (field == "LinkedAccounts") view.linkedAccounts = true;
        else if (field == "Statistics") view.statistics = true;
    }
    if (refused.empty()) return std::nullopt;
    return ErrorAnswer{400, "RequestViewConstraintParamsNotAllowed", 1303, "Invalid view constraints",
                       std::move(refused)};
}

} // namespace

// These are the names readProfileView can act on; the two lists have to change together.
bool knownProfileField(const std::string& field) {
    return field == "DisplayName" || field == "LinkedAccounts" || field == "Statistics";
}

// An unknown text returns false and leaves `fault` as it was. Fault::None has no text of its own.
bool parseFault(const std::string& text, Fault& fault) {
    if (text == "500") fault = Fault::ServerError;
    else if (text == "slow") fault = Fault::Slow;
    else if (text == "not-json") fault = Fault::NotJson;
    else if (text == "drop") fault = Fault::Drop;
    else return false;
    return true;
}

// What a handler is given: the parsed body and, for signed-in calls, the player.
struct LeaderboardService::Call {
    // A reference into the document the POST handler holds, valid until that handler returns. A
    // route must not keep the call or the body for later.
    const rapidjson::Value& body;
    // Filled from the session ticket. On routes without a session it stays empty, and a player is
    // named in the body instead.
    std::string playerId;
};

namespace {

// What a route asks for before its handler runs: nothing, a ticket in X-Authorization that the
// store knows, or the configured key in X-SecretKey.
enum class Auth { None, Session, Secret };

} // namespace

// Sets the server up and registers the routes, but opens no port; that is left to bind. The
// parameter `options` has been moved from by the time the body runs, so the code below reads
// options_.
LeaderboardService::LeaderboardService(LeaderboardStore& store, ServiceOptions options)
    : store_(store), options_(std::move(options)), server_(std::make_unique<httplib::Server>()) {
    // Clients keep their connections open; every one of them needs its own worker.
    server_->new_task_queue = [] { return new httplib::ThreadPool(64); };
    // An idle connection holds its worker, and stopping waits for it: keep that short.
    server_->set_keep_alive_timeout(1);
    // Reconnecting after every few calls overflows the short listen queue under load,
    // and a refused connection is retried only a second later.
    server_->set_keep_alive_max_count(1000);
    // Answers leave in more than one write: without this, each waits for the client's
    // delayed acknowledgement (tens of milliseconds).
    server_->set_tcp_nodelay(true);
    // The game's page in a browser calls from another origin. As the real service does,
    // any origin may: the calls carry no cookies, a player's own ticket is a header. The
    // secret key's header is not among those a page may send (see the preflight's answer
    // in route()), so no page can make a server or admin call.
    server_->set_default_headers({{"Access-Control-Allow-Origin", "*"}, {"Access-Control-Expose-Headers", "X-RequestId"}});
    if (options_.requestLog) {
        // What was called and how it ended; never a body, a ticket or a key.
        server_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
            // The logger is called from the worker threads; the lock keeps the writing and
            // flushing of one line together.
            std::lock_guard lock(logMutex_);
            std::fprintf(options_.requestLog, "%s %s %d\n", request.method.c_str(), request.path.c_str(),
                         response.status);
            std::fflush(options_.requestLog);
        });
    }
    route();
}

// Defined here, where httplib::Server is a complete type, as the unique_ptr needs in order to
// delete it.
LeaderboardService::~LeaderboardService() = default;

namespace {

// The HTTP library listens with a queue of 5 connections, so many clients connecting
// at once lose their first tries and wait a second for the retry. Its socket is not
// reachable through its interface: it is found as the one listening on our port.
void widenListenQueue(int port) {
    // Descriptors 0 to 2 are the standard streams. The upper bound ends the search; a socket with
    // a higher number keeps the queue it has.
    for (int fd = 3; fd < 1024; ++fd) {
        int listening = 0;
        socklen_t length = sizeof listening;
        // The call fails for files and closed descriptors and reports 0 for ordinary connections,
        // so what remains are sockets that are listening.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &length) != 0 || !listening) continue;
        sockaddr_in address{};
        socklen_t addressLength = sizeof address;
        // The port is kept in network byte order and has to be converted before it is compared.
        // Testing for IPv4 is enough, as bind uses 127.0.0.1.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressLength) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port) {
            // Calling listen again on a socket that already listens changes the length of its
            // queue. The kernel may hold the value to a limit of its own.
            listen(fd, 256);
            return;
        }
    }
}

} // namespace

// Port 0 lets the system choose a free one. Returns the port in use, or -1 when it could not be
// had. The server is reachable from this machine alone, as it binds to the loopback address.
int LeaderboardService::bind(int port) {
    const int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                                : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    // Has to follow the binding, since the search recognises the socket by its port and by its
    // listening state.
    if (bound > 0) widenListenQueue(bound);
    return bound;
}

// Blocks the calling thread until stop() is called. A successful bind() has to come first.
void LeaderboardService::serve() {
    server_->listen_after_bind();
}

void LeaderboardService::stop() {
    {
        // The flag changes under the mutex that slow answers wait with, so a waiter cannot check
        // it, miss the notification and then sleep on.
        std::lock_guard lock(stopMutex_);
        stopping_ = true;
    }
    // Held-back answers are woken before the server is told to stop, because stopping waits for
    // the workers they occupy. The flag is not cleared again in this file, so a later slow answer
    // would not wait.
    stopped_.notify_all();
    server_->stop();
}

// Fills the route table, then registers two handlers with the server: one for preflights and one
// POST handler that serves all the names. A new call needs an entry in the table and nothing else
// here.
void LeaderboardService::route() {
    using Handler = std::function<Answer(const Call&)>;
    struct Route {
        Auth auth;
        Handler handler;
    };
    // Shared ownership, because the POST handler uses the table long after this function has
    // returned. It is not changed once the server runs, so the workers read it without a lock.
    auto routes = std::make_shared<std::map<std::string, Route>>();

    (*routes)["Client/LoginWithCustomID"] = {Auth::None, [this](const Call& call) -> Answer {
        const std::string titleId = playfab::json::getString(call.body, "TitleId");
        if (titleId.empty()) return {"", invalidParams("TitleId", "The TitleId field is required.")};
        // With no title configured, any title that is not empty is accepted.
        if (!options_.titleId.empty() && titleId != options_.titleId) {
            return {"", invalidParams("TitleId", "Unknown title.")};
        }
        const std::string customId = playfab::json::getString(call.body, "CustomId");
        if (customId.empty()) return {"", invalidParams("CustomId", "The CustomId field is required.")};
        // The store gives no login when the custom id is unknown and the request does not ask for
        // an account to be created.
        const auto login = store_.login(customId, playfab::json::getBool(call.body, "CreateAccount"));
        if (!login) return {"", ErrorAnswer{400, "AccountNotFound", 1001, "User not found", {}}};
        return {object([&](Writer& out) {
                    member(out, "PlayFabId", login->player.id);
                    member(out, "SessionTicket", login->sessionTicket);
                    out.Key("NewlyCreated");
                    out.Bool(login->newlyCreated);
                    member(out, "LastLoginTime", login->player.lastLogin);
                    out.Key("EntityToken");
                    out.StartObject();
                    // The entity token is the session ticket again, so a client that reads either
                    // one holds the same value.
                    member(out, "EntityToken", login->sessionTicket);
                    out.Key("Entity");
                    out.StartObject();
                    member(out, "Id", login->player.id);
                    member(out, "Type", "title_player_account");
                    out.EndObject();
                    out.EndObject();
                }),
                std::nullopt};
    }};

    // Shared by the client and the admin call, which differ in where the player's id comes from.
    // The length is counted in characters, so 25 Arabic letters are allowed although they take 50
    // bytes.
    auto setName = [this](const std::string& playerId, const std::string& name) -> Answer {
        const std::size_t length = characterCount(name);
        if (length < 3 || length > 25) {
            return {"", invalidParams("DisplayName", "String length must be between 3 and 25.")};
        }
        if (store_.setDisplayName(playerId, name) == LeaderboardStore::NameResult::Taken) {
            return {"", ErrorAnswer{400, "NameNotAvailable", 1058, "Name not available", {}}};
        }
        return {object([&](Writer& out) { member(out, "DisplayName", name); }), std::nullopt};
    };
    (*routes)["Client/UpdateUserTitleDisplayName"] = {Auth::Session, [setName](const Call& call) {
        return setName(call.playerId, playfab::json::getString(call.body, "DisplayName"));
    }};
    (*routes)["Admin/UpdateUserTitleDisplayName"] = {Auth::Secret, [this, setName](const Call& call) -> Answer {
        const std::string playerId = playfab::json::getString(call.body, "PlayFabId");
        // Here the id is taken from the request, so it may name no player at all. The client call
        // needs no such test, as its id comes from a ticket the store has recognised.
        if (!store_.playerExists(playerId)) {
            return {"", ErrorAnswer{400, "AccountNotFound", 1001, "User not found", {}}};
        }
        return setName(playerId, playfab::json::getString(call.body, "DisplayName"));
    }};

    (*routes)["Client/AddOrUpdateContactEmail"] = {Auth::Session, [this](const Call& call) -> Answer {
        const std::string address = playfab::json::getString(call.body, "EmailAddress");
        if (!plausibleEmail(address)) {
            return {"", ErrorAnswer{400, "InvalidEmailAddress", 1005, "Email address is not valid.",
                                    {{"EmailAddress", "Email address is not valid."}}}};
        }
        store_.setContactEmail(call.playerId, address);
        return {"{}", std::nullopt};
    }};

    (*routes)["Client/GetPlayerStatistics"] = {Auth::Session, [this](const Call& call) -> Answer {
        // Entries that are not strings are skipped. Without a list the names stay empty and go to
        // the store like that.
        std::vector<std::string> names;
        if (const auto found = call.body.FindMember("StatisticNames");
            found != call.body.MemberEnd() && found->value.IsArray()) {
            for (const auto& name : found->value.GetArray()) {
                if (name.IsString()) names.emplace_back(name.GetString());
            }
        }
        const auto statistics = store_.statistics(call.playerId, names);
        return {object([&](Writer& out) {
                    out.Key("Statistics");
                    out.StartArray();
                    for (const auto& statistic : statistics) {
                        out.StartObject();
                        member(out, "StatisticName", statistic.name);
                        out.Key("Value");
                        out.Int64(statistic.value);
                        out.Key("Version");
                        out.Int(statistic.version);
                        out.EndObject();
                    }
                    out.EndArray();
                }),
                std::nullopt};
    }};

    (*routes)["Client/UpdatePlayerStatistics"] = {Auth::Session, [this](const Call& call) -> Answer {
        const auto found = call.body.FindMember("Statistics");
        if (found == call.body.MemberEnd() || !found->value.IsArray() || found->value.Empty()) {
            return {"", invalidParams("Statistics", "The Statistics field is required.")};
        }
        // The values are gathered first and stored in one call after the loop, so a single bad
        // entry refuses the request and none of the others is written.
        std::vector<std::pair<std::string, std::int64_t>> values;
        for (const auto& entry : found->value.GetArray()) {
            if (!entry.IsObject()) return {"", invalidParams("Statistics", "Each statistic must be an object.")};
            const std::string name = playfab::json::getString(entry, "StatisticName");
            const auto value = intMember(entry, "Value");
            if (name.empty()) return {"", invalidParams("StatisticName", "The StatisticName field is required.")};
            // Read as 64 bits and then held to 32, so that 2147483648 is refused instead of
            // wrapping round to a negative score.
            if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
                *value > std::numeric_limits<std::int32_t>::max()) {
                return {"", invalidParams("Value", "The Value field must be a 32-bit integer.")};
            }
            // The version may be left out; when an integer is given it has to be 0.
            if (const auto version = intMember(entry, "Version"); version && *version != 0) {
                return {"", invalidParams("Version", "The statistic has no such version.")};
            }
            values.emplace_back(name, *value);
        }
        store_.updateStatistics(call.playerId, values);
        return {"{}", std::nullopt};
    }};

    (*routes)["Client/GetLeaderboard"] = {Auth::Session, [this](const Call& call) -> Answer {
        const std::string statistic = playfab::json::getString(call.body, "StatisticName");
        if (statistic.empty()) return {"", invalidParams("StatisticName", "The StatisticName field is required.")};
        // A missing number takes the default, position 0 and 10 results, and so does one that is
        // not an integer.
        const std::int64_t start = intMember(call.body, "StartPosition").value_or(0);
        const std::int64_t count = intMember(call.body, "MaxResultsCount").value_or(10);
        if (start < 0) return {"", invalidParams("StartPosition", "StartPosition must not be negative.")};
        if (count < 1 || count > 100) {
            return {"", invalidParams("MaxResultsCount", "MaxResultsCount must be between 1 and 100.")};
        }
        ProfileView view;
        if (const auto constraints = call.body.FindMember("ProfileConstraints");
            constraints != call.body.MemberEnd() && constraints->value.IsObject()) {
            // The refusal ends the call before the store is asked, so the flags that may already
            // be set in `view` are not used.
            if (auto refused = readProfileView(constraints->value, options_.clientProfileFields, view)) {
                return {"", std::move(refused)};
            }
        }
        const auto entries = store_.leaderboard(statistic, static_cast<int>(start), static_cast<int>(count));
        return {object([&](Writer& out) {
                    out.Key("Leaderboard");
                    out.StartArray();
                    for (const auto& entry : entries) {
                        out.StartObject();
                        member(out, "PlayFabId", entry.playerId);
                        // A player without a name has no "DisplayName" member at all, rather than
                        // an empty one.
                        if (!entry.displayName.empty()) member(out, "DisplayName", entry.displayName);
                        out.Key("StatValue");
                        out.Int64(entry.value);
                        out.Key("Position");
                        out.Int(entry.position);
                        out.Key("Profile");
                        out.StartObject();
                        member(out, "PlayerId", entry.playerId);
                        member(out, "TitleId", options_.titleId);
                        // In the profile the name needs both: the request must have asked for it
                        // and the player must have one.
                        if (view.displayName && !entry.displayName.empty()) {
                            member(out, "DisplayName", entry.displayName);
                        }
                        if (view.linkedAccounts) {
                            out.Key("LinkedAccounts");
                            out.StartArray();
                            writeLinkedAccount(out, entry.customId);
                            out.EndArray();
                        }
                        if (view.statistics) {
                            out.Key("Statistics");
                            out.StartArray();
                            // A separate request to the store for each entry, so up to 100 for the
                            // largest page; it is made just when the view asks for statistics.
                            for (const auto& held : store_.statistics(entry.playerId, {})) {
                                out.StartObject();
                                member(out, "Name", held.name);
                                out.Key("Value");
                                out.Int64(held.value);
                                out.Key("Version");
                                out.Int(held.version);
                                out.EndObject();
                            }
                            out.EndArray();
                        }
                        out.EndObject();
                        out.EndObject();
                    }
                    out.EndArray();
                    out.Key("Version");
                    // The board reports a fixed version 0, the one that UpdatePlayerStatistics
                    // accepts.
                    out.Int(0);
                }),
                std::nullopt};
    }};

    (*routes)["Server/GetPlayersInSegment"] = {Auth::Secret, [this](const Call& call) -> Answer {
        if (playfab::json::getString(call.body, "SegmentId") != options_.segmentId) {
            return {"", invalidParams("SegmentId", "Segment not found.")};
        }
        const std::int64_t batch = intMember(call.body, "MaxBatchSize").value_or(1000);
        if (batch < 1 || batch > 10000) {
            return {"", invalidParams("MaxBatchSize", "MaxBatchSize must be between 1 and 10000.")};
        }
        int start = 0;
        // The token is the decimal position of the next player, so the server keeps nothing
        // between pages. With 2500 players and a batch of 1000 the answers carry "1000", "2000"
        // and then null. This needs the store to list players in the same order from one call to
        // the next.
        if (const std::string token = playfab::json::getString(call.body, "ContinuationToken"); !token.empty()) {
            char* end = nullptr;
            const long value = std::strtol(token.c_str(), &end, 10);
            // The whole text has to be a number that is not negative; "12x" stops the conversion
            // at the "x" and is refused.
            if (*end != '\0' || value < 0) return {"", invalidParams("ContinuationToken", "Unknown token.")};
            start = static_cast<int>(value);
        }
        const int total = store_.playerCount();
        const auto players = store_.players(start, static_cast<int>(batch));
        const int next = start + static_cast<int>(players.size());
        return {object([&](Writer& out) {
                    out.Key("ProfilesInSegment");
                    out.Int(total);
                    out.Key("ContinuationToken");
                    // Null tells the client that this was the last page.
                    if (next < total) out.String(std::to_string(next).c_str());
                    else out.Null();
                    out.Key("PlayerProfiles");
                    out.StartArray();
                    for (const auto& player : players) {
                        out.StartObject();
                        member(out, "PlayerId", player.id);
                        member(out, "TitleId", options_.titleId);
                        if (!player.displayName.empty()) member(out, "DisplayName", player.displayName);
                        member(out, "Origination", "CustomId");
                        member(out, "Created", player.created);
                        member(out, "LastLogin", player.lastLogin);
                        out.Key("LinkedAccounts");
                        out.StartArray();
                        writeLinkedAccount(out, player.customId);
                        out.EndArray();
                        out.Key("PlayerStatistics");
                        out.StartArray();
                        for (const auto& statistic : player.statistics) {
                            out.StartObject();
                            // Joins the player's id and the statistic's name with a hyphen, so
                            // that two players' entries for the same statistic have different ids.
                            member(out, "Id", player.id + "-" + statistic.name);
                            member(out, "Name", statistic.name);
                            out.Key("StatisticValue");
                            out.Int64(statistic.value);
                            out.Key("StatisticVersion");
                            out.Int(statistic.version);
                            out.EndObject();
                        }
                        out.EndArray();
                        // The same numbers a second time, as an object from name to value, for
                        // looking one up without going through the list above; the versions are
                        // given only there.
                        out.Key("Statistics");
                        out.StartObject();
                        for (const auto& statistic : player.statistics) {
                            out.Key(statistic.name.c_str());
                            out.Int64(statistic.value);
                        }
                        out.EndObject();
                        out.EndObject();
                    }
                    out.EndArray();
                }),
                std::nullopt};
    }};

    // A browser's preflight: a call may be a POST with the headers the client sends.
    server_->Options(R"(/(?:Client|Admin|Server)/\w+)", [](const httplib::Request&, httplib::Response& response) {
        // 204 says there is no body; the permission is in the headers alone.
        response.status = 204;
        response.set_header("Access-Control-Allow-Methods", "POST");
        response.set_header("Access-Control-Allow-Headers",
                            "Content-Type, X-Authorization, X-EntityToken, X-PlayFabSDK, X-ReportErrorAsSuccess");
        // A browser may reuse this answer for 600 seconds, which saves a preflight before each
        // call.
        response.set_header("Access-Control-Max-Age", "600");
    });
    // The captured part has no leading slash, as in "Client/GetLeaderboard", and is the key into
    // the route table. Each step below either replies and returns or lets the request go on, so a
    // handler sees a body that is an object with valid text and a caller who has been checked.
    server_->Post(R"(/((?:Client|Admin|Server)/\w+))", [this, routes](const httplib::Request& request,
                                                                      httplib::Response& response) {
        const std::string name = request.matches[1];
        // Set before anything can end the request, so faults and errors carry an id too.
        response.set_header("X-RequestId", requestId());
        // Only fills in the response. The caller has to return afterwards, or a later step would
        // overwrite it.
        auto reply = [&response](const ErrorAnswer& error) {
            response.status = error.http;
            response.set_content(errorEnvelope(error), "application/json; charset=utf-8");
        };

        Fault fault = Fault::None;
        // A fault for this very name goes before the one for "*". Both apply ahead of the route
        // lookup and the ticket check, so even a call that would have been refused shows the
        // fault.
        if (auto one = options_.faults.find(name); one != options_.faults.end()) fault = one->second;
        else if (auto all = options_.faults.find("*"); all != options_.faults.end()) fault = all->second;
        switch (fault) {
        case Fault::ServerError:
            reply({500, "InternalServerError", 1123, "An internal server error occurred.", {}});
            return;
        case Fault::NotJson:
            // The status says success while the body is a web page, so a client notices the
            // trouble only when it parses the answer.
            response.status = 200;
            response.set_content("<html><body>Service temporarily unavailable</body></html>", "text/html");
            return;
        case Fault::Drop:
            // Headers go out, then the connection ends before the promised body.
            response.set_content_provider(
                64, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        case Fault::Slow: {
            std::unique_lock lock(stopMutex_);
            // The mutex is given up while waiting, so slow answers do not hold each other back.
            // The condition covers early wake-ups and a stop that came before the wait. Afterwards
            // the request is handled in the ordinary way.
            stopped_.wait_for(lock, std::chrono::duration<double>(options_.slowSeconds), [this] { return stopping_; });
            break;
        }
        case Fault::None:
            break;
        }

        const auto found = routes->find(name);
        if (found == routes->end()) {
            reply({404, "APINotFound", 1131, "The API " + name + " is not served here.", {}});
            return;
        }
        rapidjson::Document body;
        // The handlers look members up directly in the body, which RapidJSON allows on objects
        // only, so an array or a bare number is refused here.
        if (!engine::parseJson(request.body, body, name.c_str()) || !body.IsObject()) {
            reply(invalidParams("body", "The request body must be a JSON object."));
            return;
        }
        // Comes before the handlers, because names from the body are stored and later written into
        // answers to other players.
        if (const std::string field = invalidTextIn(body, ""); !field.empty()) {
            reply(invalidParams(field, "Text must be valid UTF-8 without NUL characters."));
            return;
        }

        // `body` outlives the handler's run, as the reference in Call requires.
        Call call{body, ""};
        switch (found->second.auth) {
        case Auth::None:
            break;
        case Auth::Session: {
            const std::string ticket = request.get_header_value("X-Authorization");
            // A missing ticket and an unknown one get different error codes, 1074 and 1100, so a
            // client can tell "not logged in" from "log in again".
            if (ticket.empty()) {
                reply({401, "NotAuthenticated", 1074, "This API method does not allow anonymous callers.", {}});
                return;
            }
            const auto player = store_.playerOfTicket(ticket);
            if (!player) {
                reply({401, "InvalidSessionTicket", 1100, "The session ticket is not valid.", {}});
                return;
            }
            call.playerId = *player;
            break;
        }
        case Auth::Secret:
            // Without a configured key these calls are refused outright. The test is needed
            // because a missing header reads as an empty string, which would otherwise equal an
            // empty key.
            if (options_.secretKey.empty() || !sameKey(request.get_header_value("X-SecretKey"), options_.secretKey)) {
                reply({401, "NotAuthenticated", 1074, "The secret key is missing or not valid.", {}});
                return;
            }
            break;
        }

        Answer answer;
        // An exception from a handler or the store becomes an answer with status 500. Its text
        // goes to standard error, while the client gets just the general message.
        try {
            answer = found->second.handler(call);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "tamberly-leaderboard: %s failed: %s\n", name.c_str(), e.what());
            answer.error = ErrorAnswer{500, "InternalServerError", 1123, "An internal server error occurred.", {}};
        }
        if (answer.error) {
            reply(*answer.error);
            return;
        }
        response.status = 200;
        response.set_content(successEnvelope(answer.data), "application/json; charset=utf-8");
    });
}

} // namespace leaderboard
