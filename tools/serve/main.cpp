// tamberly-serve: the content server and the contact endpoint on loopback, for
// development and tests. Serves the files of one folder with HTTP Range support and,
// per request path, one of the faults a family's network produces.

#include <httplib.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const USAGE =
    "usage: tamberly-serve DIR [--port P] [--inbox FILE] [--rate BYTES] [--fault PATH=KIND]...\n"
    "Serves the files of DIR on 127.0.0.1 (HTTP Range supported) and takes contact\n"
    "messages at POST /contact, each appended as one JSON line to the inbox file\n"
    "(default: contact-inbox.jsonl beside DIR).\n"
    "  --port P          port to listen on; 0 or none picks a free one\n"
    "  --inbox FILE      where contact messages go\n"
    "  --rate BYTES      send file bodies at about this many bytes a second, as a\n"
    "                    slow line would (default: as fast as possible)\n"
    "  --fault PATH=KIND answer requests for PATH (\"/story2.zip\" or \"story2.zip\",\n"
    "                    \"/contact\") with a fault; may be given more than once\n"
    "Fault kinds:\n"
    "  reset         half the body, then the connection is reset\n"
    "  truncate      half the body under the full Content-Length, then the connection closes\n"
    "  404, 500      that status\n"
    "  stall         half the body, then nothing more\n"
    "  wrong-length  a Content-Length of half the size, and that half of the body\n"
    "  endless       the body over and over without end, with no Content-Length\n"
    "  lying-length  a Content-Length of a terabyte, and the body over and over\n"
    "  drip          the body at one byte a second\n"
    "A path ending in \"/\" names that folder's index.html. Files are sent with the\n"
    "type their extension names (application/wasm and the page's own types among\n"
    "them), revalidated on each use (Cache-Control: no-cache, ETag), and as NAME.gz\n"
    "with Content-Encoding: gzip when that file is beside NAME and the client takes\n"
    "gzip. Every answer carries the cross-origin isolation headers that a browser\n"
    "build with threads needs.\n"
    "POST /_fault with the form fields path and kind sets a fault while serving; an\n"
    "empty kind clears it. Each request is printed as a line after the first line,\n"
    "\"listening on 127.0.0.1:PORT\".\n";

// Connections served at once; more wait for a worker.
constexpr size_t CONNECTION_WORKERS = 256;
// A client that sends nothing of its request for this long is let go.
constexpr time_t READ_TIMEOUT_SECONDS = 5;

const std::vector<std::string> FAULT_KINDS = {"reset", "truncate", "404", "500", "stall", "wrong-length",
                                              "endless", "lying-length", "drip"};

std::atomic<bool> stopping{false};
std::atomic<long> bytesPerSecond{0};
std::mutex outputMutex;
std::mutex faultsMutex;
std::map<std::string, std::string> faults;  // request path -> kind
std::mutex inboxMutex;

void say(const std::string& line) {
    std::lock_guard lock(outputMutex);
    std::cout << line << std::endl;
}

std::string normalPath(std::string path) {
    if (path.empty() || path.front() != '/') path.insert(path.begin(), '/');
    return path;
}

std::optional<std::string> faultFor(const std::string& path) {
    std::lock_guard lock(faultsMutex);
    const auto found = faults.find(path);
    if (found == faults.end()) return std::nullopt;
    return found->second;
}

bool isFaultKind(const std::string& kind) {
    for (const auto& known : FAULT_KINDS)
        if (kind == known) return true;
    return false;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string formDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The fields of a form body in their order; a field without "=" has an empty value.
std::vector<std::pair<std::string, std::string>> formFields(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> fields;
    std::stringstream in(body);
    std::string part;
    while (std::getline(in, part, '&')) {
        if (part.empty()) continue;
        const auto equals = part.find('=');
        if (equals == std::string::npos) {
            fields.emplace_back(formDecode(part), "");
        } else {
            fields.emplace_back(formDecode(part.substr(0, equals)), formDecode(part.substr(equals + 1)));
        }
    }
    return fields;
}

// Makes the kernel answer the connection of this peer with a reset when it is closed:
// the connection's socket is found among the process's descriptors by its two ports.
void resetOnClose(int localPort, int remotePort) {
    DIR* folder = opendir("/proc/self/fd");
    if (!folder) return;
    while (dirent* entry = readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2) continue;
        sockaddr_in local{}, peer{};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 || local.sin_family != AF_INET)
            continue;
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0) continue;
        if (ntohs(local.sin_port) != localPort || ntohs(peer.sin_port) != remotePort) continue;
        const linger abort{1, 0};
        setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
    closedir(folder);
}

// The HTTP library listens with a backlog of five, so a burst of connections waits
// for the client's connect retries (seconds each); the listening socket's queue is
// made as long as the system allows.
void widenListenQueue(int localPort) {
    DIR* folder = opendir("/proc/self/fd");
    if (!folder) return;
    while (dirent* entry = readdir(folder)) {
        const int fd = std::atoi(entry->d_name);
        if (fd <= 2) continue;
        int accepting = 0;
        socklen_t acceptingSize = sizeof accepting;
        sockaddr_in local{};
        socklen_t localSize = sizeof local;
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &acceptingSize) != 0 || !accepting) continue;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0 || local.sin_family != AF_INET ||
            ntohs(local.sin_port) != localPort)
            continue;
        listen(fd, SOMAXCONN);
    }
    closedir(folder);
}

// Writes the part of data asked for, in slices that keep to the rate when one is set.
bool writeAtRate(const std::string& data, size_t offset, size_t length, httplib::DataSink& sink) {
    const long rate = bytesPerSecond;
    if (rate <= 0) return sink.write(data.data() + offset, length);
    constexpr int SLICES_PER_SECOND = 50;
    const size_t slice = std::max<size_t>(1, static_cast<size_t>(rate / SLICES_PER_SECOND));
    const size_t piece = std::min(length, slice);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000 / SLICES_PER_SECOND));
    return !stopping && sink.write(data.data() + offset, piece);
}

// Serves data under the fault kind; the part sent before the fault is half of what
// was asked for (the whole file or the requested range).
void serveWithFault(const std::string& kind, const std::shared_ptr<std::string>& data, int localPort,
                    const httplib::Request& request, httplib::Response& response) {
    if (kind == "404" || kind == "500") {
        response.status = std::stoi(kind);
        response.set_content(kind == "404" ? "not found\n" : "server error\n", "text/plain");
        return;
    }
    if (kind == "wrong-length") {
        const size_t half = data->size() / 2;
        response.set_content_provider(half, "application/octet-stream",
                                      [data](size_t offset, size_t length, httplib::DataSink& sink) {
                                          return sink.write(data->data() + offset, length);
                                      });
        return;
    }
    // The file's bytes again and again, from wherever the body has got to.
    const auto repeated = [data](size_t offset, size_t length, httplib::DataSink& sink) {
        if (data->empty() || stopping) return false;
        const size_t start = offset % data->size();
        return sink.write(data->data() + start, std::min(length, data->size() - start));
    };
    if (kind == "endless") {
        response.set_chunked_content_provider("application/octet-stream",
                                              [repeated](size_t offset, httplib::DataSink& sink) {
                                                  return repeated(offset, 64 * 1024, sink);
                                              });
        return;
    }
    if (kind == "lying-length") {
        response.set_content_provider(size_t{1} << 40, "application/octet-stream", repeated);
        return;
    }
    if (kind == "drip") {
        response.set_content_provider(data->size(), "application/octet-stream",
                                      [data](size_t offset, size_t, httplib::DataSink& sink) {
                                          for (int i = 0; i < 20 && !stopping; ++i)
                                              std::this_thread::sleep_for(std::chrono::milliseconds(50));
                                          return !stopping && sink.write(data->data() + offset, 1);
                                      });
        return;
    }
    const int remotePort = request.remote_port;
    auto cut = std::make_shared<std::optional<size_t>>();
    response.set_content_provider(
        data->size(), "application/octet-stream",
        [data, cut, kind, localPort, remotePort](size_t offset, size_t length, httplib::DataSink& sink) {
            if (!*cut) *cut = offset + length / 2;
            if (offset < **cut) {
                return writeAtRate(*data, offset, std::min(length, **cut - offset), sink);
            }
            if (kind == "stall") {
                const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(10);
                while (!stopping && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
            } else if (kind == "reset") {
                resetOnClose(localPort, remotePort);
            }
            return false;
        });
}

// The types a browser needs to be told; the rest are plain bytes.
std::string contentType(const fs::path& file) {
    static const std::map<std::string, std::string> types = {
        {".json", "application/json"}, {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript"},    {".wasm", "application/wasm"},
        {".css", "text/css"},          {".png", "image/png"},
        {".txt", "text/plain; charset=utf-8"}};
    const auto found = types.find(file.extension().string());
    return found == types.end() ? "application/octet-stream" : found->second;
}

bool acceptsGzip(const httplib::Request& request) {
    const std::string accepted = request.get_header_value("Accept-Encoding");
    return accepted.find("gzip") != std::string::npos;
}

// Changes whenever the file is replaced or rewritten.
std::string entityTag(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    const auto time = fs::last_write_time(file, error).time_since_epoch().count();
    return "\"" + std::to_string(size) + "-" + std::to_string(time) + "\"";
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// The file under root that a request path names, or nothing when it names no
// regular file inside root.
std::optional<fs::path> fileFor(const fs::path& root, const std::string& requestPath) {
    const fs::path relative = fs::path(requestPath).relative_path();
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code error;
    const fs::path file = fs::weakly_canonical(root / relative, error);
    if (error) return std::nullopt;
    const auto [end, ignored] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    if (end != root.end() || !fs::is_regular_file(file, error)) return std::nullopt;
    return file;
}

enum class Appended { Yes, NotText, WriteFailed };

// One JSON line per message; a field that is not UTF-8 text is refused, so that every
// line of the inbox stays JSON.
Appended appendMessage(const fs::path& inbox, const std::string& body) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, rapidjson::UTF8<>, rapidjson::UTF8<>, rapidjson::CrtAllocator,
                      rapidjson::kWriteValidateEncodingFlag>
        writer(buffer);
    writer.StartObject();
    for (const auto& [name, value] : formFields(body)) {
        if (!writer.Key(name.c_str(), static_cast<rapidjson::SizeType>(name.size())) ||
            !writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size())))
            return Appended::NotText;
    }
    writer.EndObject();
    std::lock_guard lock(inboxMutex);
    std::ofstream out(inbox, std::ios::app | std::ios::binary);
    out << buffer.GetString() << '\n';
    out.flush();
    return out ? Appended::Yes : Appended::WriteFailed;
}

struct Options {
    fs::path root;
    int port = 0;
    fs::path inbox;
};

int fail(const std::string& message) {
    std::cerr << "tamberly-serve: " << message << "\n" << USAGE;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--help" || arg == "-h") {
            std::cout << USAGE;
            return 0;
        } else if (arg == "--port") {
            if (!hasValue) return fail("--port needs a number");
            char* end = nullptr;
            const long port = std::strtol(args[++i].c_str(), &end, 10);
            if (*end || args[i].empty() || port < 0 || port > 65535) return fail("bad port " + args[i]);
            options.port = static_cast<int>(port);
        } else if (arg == "--inbox") {
            if (!hasValue) return fail("--inbox needs a file");
            options.inbox = args[++i];
        } else if (arg == "--rate") {
            if (!hasValue) return fail("--rate needs a number of bytes");
            char* end = nullptr;
            const long rate = std::strtol(args[++i].c_str(), &end, 10);
            if (*end || args[i].empty() || rate <= 0) return fail("bad rate " + args[i]);
            bytesPerSecond = rate;
        } else if (arg == "--fault") {
            if (!hasValue) return fail("--fault needs PATH=KIND");
            const std::string& fault = args[++i];
            const auto equals = fault.rfind('=');
            if (equals == std::string::npos || equals == 0 || !isFaultKind(fault.substr(equals + 1)))
                return fail("bad fault " + fault);
            faults[normalPath(fault.substr(0, equals))] = fault.substr(equals + 1);
        } else if (!arg.empty() && arg[0] == '-') {
            return fail("unknown option " + arg);
        } else if (options.root.empty()) {
            options.root = arg;
        } else {
            return fail("more than one folder given");
        }
    }
    if (options.root.empty()) return fail("no folder given");
    std::error_code error;
    if (!fs::is_directory(options.root, error)) return fail("not a folder: " + options.root.string());
    options.root = fs::canonical(options.root);
    if (options.inbox.empty()) options.inbox = options.root.parent_path() / "contact-inbox.jsonl";

    // Signals are taken by one thread, which stops the server outside any handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    httplib::Server server;
    // An idle kept-alive connection holds up the stop for this long.
    server.set_keep_alive_timeout(1);
    // Each connection holds a worker while it is read, so a few idle or half-sent
    // connections would otherwise starve every other client until they time out.
    server.new_task_queue = [] { return new httplib::ThreadPool(CONNECTION_WORKERS); };
    server.set_read_timeout(READ_TIMEOUT_SECONDS);
    // Cross-origin isolation, which shared memory (a browser build's threads) needs.
    server.set_default_headers({{"Cross-Origin-Opener-Policy", "same-origin"},
                                {"Cross-Origin-Embedder-Policy", "require-corp"},
                                {"Cross-Origin-Resource-Policy", "same-origin"}});
    int localPort = 0;

    server.Post("/_fault", [](const httplib::Request& request, httplib::Response& response) {
        std::string path, kind;
        for (const auto& [name, value] : formFields(request.body)) {
            if (name == "path") path = value;
            if (name == "kind") kind = value;
        }
        if (path.empty() || (!kind.empty() && !isFaultKind(kind))) {
            response.status = 400;
            response.set_content("path and a known kind, or an empty kind\n", "text/plain");
            return;
        }
        std::lock_guard lock(faultsMutex);
        if (kind.empty()) {
            faults.erase(normalPath(path));
        } else {
            faults[normalPath(path)] = kind;
        }
        response.set_content("ok\n", "text/plain");
    });

    server.Post("/contact", [&](const httplib::Request& request, httplib::Response& response) {
        say("POST /contact");
        if (const auto fault = faultFor("/contact")) {
            serveWithFault(*fault, std::make_shared<std::string>("ok\n"), localPort, request, response);
            return;
        }
        switch (appendMessage(options.inbox, request.body)) {
        case Appended::Yes:
            break;
        case Appended::NotText:
            response.status = 400;
            response.set_content("the form is not UTF-8 text\n", "text/plain");
            return;
        case Appended::WriteFailed:
            std::cerr << "tamberly-serve: cannot write " << options.inbox << "\n";
            response.status = 500;
            return;
        }
        response.set_content("ok\n", "text/plain");
    });

    server.Get(R"(/.*)", [&](const httplib::Request& request, httplib::Response& response) {
        const auto range = request.get_header_value("Range");
        say("GET " + request.path + (range.empty() ? "" : " Range: " + range));
        // A folder's page is its index.html, as static web servers have it.
        const bool folder = !request.path.empty() && request.path.back() == '/';
        const auto file = fileFor(options.root, folder ? request.path + "index.html" : request.path);
        if (!file) {
            response.status = 404;
            response.set_content("not found\n", "text/plain");
            return;
        }
        const auto fault = faultFor(normalPath(request.path));
        // A whole file, when a compressed copy of it is beside it, goes compressed;
        // ranges are of the file itself.
        fs::path sent = *file;
        std::error_code missing;
        if (!fault && range.empty() && acceptsGzip(request) && fs::is_regular_file(file->string() + ".gz", missing)) {
            sent = file->string() + ".gz";
            response.set_header("Content-Encoding", "gzip");
            response.set_header("Vary", "Accept-Encoding");
        }
        const std::string tag = entityTag(sent);
        response.set_header("ETag", tag);
        response.set_header("Cache-Control", "no-cache");
        if (!fault && request.get_header_value("If-None-Match") == tag) {
            response.status = 304;
            return;
        }
        auto data = std::make_shared<std::string>(readFile(sent));
        if (fault) {
            serveWithFault(*fault, data, localPort, request, response);
            return;
        }
        const std::string type = contentType(*file);
        // A provider of no bytes is never asked for them: an empty file is sent as such.
        if (data->empty()) {
            response.set_content("", type);
            return;
        }
        response.set_content_provider(data->size(), type, [data](size_t offset, size_t length, httplib::DataSink& sink) {
            return writeAtRate(*data, offset, length, sink);
        });
    });

    if (options.port == 0) {
        localPort = server.bind_to_any_port("127.0.0.1");
    } else if (server.bind_to_port("127.0.0.1", options.port)) {
        localPort = options.port;
    }
    if (localPort <= 0) {
        std::cerr << "tamberly-serve: cannot listen on 127.0.0.1:" << options.port << "\n";
        return 1;
    }
    widenListenQueue(localPort);
    say("listening on 127.0.0.1:" + std::to_string(localPort));

    std::atomic<bool> signalled{false};
    std::atomic<bool> listenEnded{false};
    std::thread signalWaiter([&] {
        int received = 0;
        sigwait(&signals, &received);
        signalled = true;
        stopping = true;
        // A signal that comes before the server has begun to listen finds nothing to
        // stop yet, so the stop is asked for until listening has ended.
        while (!listenEnded) {
            server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const bool listened = server.listen_after_bind();
    listenEnded = true;
    stopping = true;
    // When listening ended for another reason, the waiter is released by a signal of our own.
    if (!signalled) pthread_kill(signalWaiter.native_handle(), SIGTERM);
    signalWaiter.join();
    return listened ? 0 : 1;
}
