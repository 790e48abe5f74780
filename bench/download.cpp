// Downloads and unpacking against the standard tools, on a story archive of about 1 MB
// and one of about 30 MB. Both are made in the set-up from the largest archive the
// content server holds: its entries, with their own compression, copied under fresh
// folders until the size is reached.
// - Download, in-process on both sides: the game's downloader, with the archive's size
//   and SHA-256 to check as a real download has, from a real tamberly-serve on
//   loopback, against libcurl's easy interface writing the same file (goal: at most
//   1.05 times libcurl's time). One row with a fresh connection for each download on
//   both sides (the game's network thread started afresh, a new easy handle), one with
//   the second download on a kept-alive connection on both sides; the side that goes
//   first changes from round to round.
// - Unpack, as processes on both sides: this program's unpack mode (the game's
//   unpacker) against `unzip -o -q`; each side's start-up, the same on a one-entry
//   archive, is measured apart and taken off (goal: at most 1.0 times unzip's time).
// Interleaved rounds; the median of each is reported. The server folder is the built
// demo content's, or the folder given as argument.
//
//   build/bin/bench_download [server folder]

#include "support/LoopbackService.h"
#include "support/Measure.h"
#include "support/TempDir.h"

#include "content/ArchiveUnpacker.h"

#include "engine/base/MainThreadQueue.h"
#include "engine/base/Sha256.h"
#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"

#include <curl/curl.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int ROUNDS = 11;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

fs::path largestArchive(const fs::path& folder) {
    fs::path largest;
    std::uintmax_t size = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".zip" || entry.file_size() <= size) continue;
        size = entry.file_size();
        largest = entry.path();
    }
    return largest;
}

// Copies the source's entries, compressed as they are, under "copyN/" folders, round
// after round, until the archive holds at least `bytes`. False when either archive
// cannot be read or written.
bool makeArchive(const fs::path& source, const fs::path& target, std::uintmax_t bytes) {
    unzFile in = unzOpen64(source.c_str());
    if (!in) return false;
    zipFile out = zipOpen64(target.c_str(), APPEND_STATUS_CREATE);
    bool ok = out != nullptr;
    std::uintmax_t written = 0;
    std::vector<char> data;
    for (int copy = 0; ok && written < bytes; ++copy) {
        for (int more = unzGoToFirstFile(in); ok && more == UNZ_OK && written < bytes; more = unzGoToNextFile(in)) {
            char name[512];
            unz_file_info64 info{};
            if (unzGetCurrentFileInfo64(in, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) {
                ok = false;
                break;
            }
            int method = 0, level = 0;
            if (unzOpenCurrentFile2(in, &method, &level, 1) != UNZ_OK) {
                ok = false;
                break;
            }
            data.resize(info.compressed_size);
            const int read = data.empty() ? 0 : unzReadCurrentFile(in, data.data(), static_cast<unsigned>(data.size()));
            unzCloseCurrentFile(in);
            const std::string copied = "copy" + std::to_string(copy) + "/" + name;
            zip_fileinfo entry{};
            ok = read == static_cast<int>(data.size()) &&
                 zipOpenNewFileInZip2(out, copied.c_str(), &entry, nullptr, 0, nullptr, 0, nullptr, method, level, 1) ==
                     ZIP_OK &&
                 (data.empty() || zipWriteInFileInZip(out, data.data(), static_cast<unsigned>(data.size())) == ZIP_OK) &&
                 zipCloseFileInZipRaw64(out, info.uncompressed_size, info.crc) == ZIP_OK;
            written += data.size() + copied.size() + 76;
        }
    }
    if (out && zipClose(out, nullptr) != ZIP_OK) ok = false;
    unzClose(in);
    return ok;
}

// A one-entry archive, for the start-up of each unpacking process.
bool makeTinyArchive(const fs::path& target) {
    zipFile out = zipOpen64(target.c_str(), APPEND_STATUS_CREATE);
    if (!out) return false;
    const char text[] = "{}";
    zip_fileinfo entry{};
    bool ok = zipOpenNewFileInZip(out, "tiny.json", &entry, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6) == ZIP_OK &&
              zipWriteInFileInZip(out, text, 2) == ZIP_OK && zipCloseFileInZip(out) == ZIP_OK;
    return zipClose(out, nullptr) == ZIP_OK && ok;
}

// One download by the game's downloader, with the size and SHA-256 to check, the main
// thread's queue run without pause so that the delivery is not held up by frame pacing.
double downloadByGame(const std::string& url, const std::string& destination, std::int64_t size,
                      const std::string& sha256) {
    fs::remove(destination);
    bool done = false;
    bool succeeded = false;
    engine::network::Downloader downloader;
    downloader.onFileTaskSuccess = [&](const engine::network::DownloadTask&) { done = succeeded = true; };
    downloader.onTaskError = [&](const engine::network::DownloadTask&, int, int, const std::string& error) {
        std::fprintf(stderr, "bench_download: the game's download failed: %s\n", error.c_str());
        done = true;
    };
    engine::network::DownloadTask task;
    task.requestURL = url;
    task.storagePath = destination;
    task.identifier = "bench";
    task.expectedSize = size;
    task.sha256 = sha256;
    const double start = bench::wallSeconds();
    downloader.createDownloadFileTask(std::move(task));
    while (!done) engine::MainThreadQueue::instance().runPending();
    const double seconds = bench::wallSeconds() - start;
    return succeeded ? seconds : -1;
}

std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(file)) * size;
}

// One download by libcurl into a file, on the handle given (kept alive) or a new one.
double downloadByLibcurl(CURL* kept, const std::string& url, const std::string& destination) {
    fs::remove(destination);
    CURL* handle = kept ? kept : curl_easy_init();
    const double start = bench::wallSeconds();
    std::FILE* file = std::fopen(destination.c_str(), "wb");
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, writeToFile);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, file);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    const CURLcode result = file ? curl_easy_perform(handle) : CURLE_WRITE_ERROR;
    const bool closed = file && std::fclose(file) == 0;
    const double seconds = bench::wallSeconds() - start;
    if (!kept) curl_easy_cleanup(handle);
    return result == CURLE_OK && closed ? seconds : -1;
}

double timeCommand(const std::string& command) {
    const double start = bench::wallSeconds();
    const int status = std::system(command.c_str());
    const double seconds = bench::wallSeconds() - start;
    return status == 0 ? seconds : -1;
}

std::string quoted(const std::string& text) {
    return "'" + text + "'";
}

struct Archive {
    std::string label;
    fs::path path;
    std::int64_t size = 0;
    std::string sha256;
    std::vector<double> gameFresh, curlFresh, gameKept, curlKept, unpack, unzip;
};

} // namespace

int main(int argc, char** argv) {
    // The unpacking process: the game's unpacker on one archive.
    if (argc == 4 && std::string(argv[1]) == "--unpack") return ArchiveUnpacker::unpack(argv[2], argv[3]) ? 0 : 1;

    fs::path folder = TAMBERLY_SERVER_DIR;
    for (int i = 1; i < argc; ++i)
        if (fs::is_directory(argv[i])) folder = argv[i];
    const fs::path source = largestArchive(folder);
    if (source.empty()) {
        std::fprintf(stderr, "bench_download: no archive in %s\n", folder.c_str());
        return 1;
    }
    testing_support::TempDir served;
    testing_support::TempDir scratch;
    std::vector<Archive> archives(2);
    archives[0].label = "1 MB story";
    archives[0].path = served.path() / "story-1mb.zip";
    archives[1].label = "30 MB story";
    archives[1].path = served.path() / "story-30mb.zip";
    const fs::path tiny = scratch.path() / "tiny.zip";
    if (!makeArchive(source, archives[0].path, 1'000'000) || !makeArchive(source, archives[1].path, 30'000'000) ||
        !makeTinyArchive(tiny)) {
        std::fprintf(stderr, "bench_download: cannot make the archives from %s\n", source.c_str());
        return 1;
    }
    for (Archive& archive : archives) {
        archive.size = static_cast<std::int64_t>(fs::file_size(archive.path));
        archive.sha256 = engine::fileSha256Hex(archive.path.string());
    }
    testing_support::LoopbackService server("tamberly-serve", {served.str(), "--port", "0"});
    if (!server.ready()) {
        std::fprintf(stderr, "bench_download: tamberly-serve did not start\n");
        return 1;
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    curl_global_init(CURL_GLOBAL_DEFAULT);
    CURL* kept = curl_easy_init();

    std::vector<double> gameStart, unzipStart;
    const auto unpackInto = [&](const fs::path& archive, const std::string& name) {
        fs::remove_all(scratch.path() / name);
        return timeCommand(quoted(self) + " --unpack " + quoted(archive.string()) + " " + quoted(scratch.str() + name + "/"));
    };
    const auto unzipInto = [&](const fs::path& archive, const std::string& name) {
        fs::remove_all(scratch.path() / name);
        return timeCommand("unzip -o -q " + quoted(archive.string()) + " -d " + quoted(scratch.str() + name));
    };
    // A round before the counted ones warms the file cache and both connections.
    for (int round = 0; round <= ROUNDS; ++round) {
        const bool counted = round > 0;
        const double gameTiny = unpackInto(tiny, "game-tiny");
        const double unzipTiny = unzipInto(tiny, "unzip-tiny");
        if (counted) {
            gameStart.push_back(gameTiny);
            unzipStart.push_back(unzipTiny);
        }
        for (Archive& archive : archives) {
            const std::string url = server.url() + archive.path.filename().string();
            // Which side goes first changes from round to round: the first download
            // after the unpacking processes meets colder caches.
            const bool gameFirst = round % 2 == 0;
            const auto byGame = [&] { return downloadByGame(url, scratch.str() + "game.zip", archive.size, archive.sha256); };
            const auto byLibcurl = [&](CURL* handle) { return downloadByLibcurl(handle, url, scratch.str() + "curl.zip"); };
            double gameFresh = 0, curlFresh = 0, gameKept = 0, curlKept = 0;
            // Fresh: the game's network thread, and with it its connections, made anew.
            engine::network::HttpClient::destroyInstance();
            if (gameFirst) {
                gameFresh = byGame();
                curlFresh = byLibcurl(nullptr);
            } else {
                curlFresh = byLibcurl(nullptr);
                gameFresh = byGame();
            }
            // Kept alive: the second request on a connection on both sides (the server
            // closes one after five), so libcurl's handle first makes a fresh one.
            curl_easy_setopt(kept, CURLOPT_FRESH_CONNECT, 1L);
            byLibcurl(kept);
            curl_easy_setopt(kept, CURLOPT_FRESH_CONNECT, 0L);
            if (gameFirst) {
                gameKept = byGame();
                curlKept = byLibcurl(kept);
            } else {
                curlKept = byLibcurl(kept);
                gameKept = byGame();
            }
            const double unpack = unpackInto(archive.path, "game");
            const double unzip = unzipInto(archive.path, "unzip");
            if (!counted) continue;
            archive.gameFresh.push_back(gameFresh);
            archive.curlFresh.push_back(curlFresh);
            archive.gameKept.push_back(gameKept);
            archive.curlKept.push_back(curlKept);
            archive.unpack.push_back(unpack);
            archive.unzip.push_back(unzip);
        }
    }
    curl_easy_cleanup(kept);
    engine::network::HttpClient::destroyInstance();
    std::vector<const std::vector<double>*> all{&gameStart, &unzipStart};
    for (const Archive& archive : archives) {
        for (const auto* runs : {&archive.gameFresh, &archive.curlFresh, &archive.gameKept, &archive.curlKept,
                                 &archive.unpack, &archive.unzip})
            all.push_back(runs);
    }
    for (const auto* runs : all) {
        if (std::any_of(runs->begin(), runs->end(), [](double s) { return s < 0; })) {
            std::fprintf(stderr, "bench_download: a run failed\n");
            return 1;
        }
    }

    const double gameStartup = median(gameStart), unzipStartup = median(unzipStart);
    bench::row("download", "unpack process", "start-up, game's unpacker", gameStartup * 1000, "ms");
    bench::row("download", "unpack process", "start-up, unzip", unzipStartup * 1000, "ms");
    for (const Archive& archive : archives) {
        const std::string& name = archive.label;
        bench::row("download", name, "size", static_cast<double>(archive.size) / 1e6, "MB");
        const double gameFresh = median(archive.gameFresh), curlFresh = median(archive.curlFresh);
        const double gameKept = median(archive.gameKept), curlKept = median(archive.curlKept);
        bench::row("download", name, "fresh connection: game, size and SHA-256 checked", gameFresh * 1000, "ms");
        bench::row("download", name, "fresh connection: libcurl", curlFresh * 1000, "ms");
        bench::goal("download", name, "fresh connection: game / libcurl", gameFresh / curlFresh, "x", 1.05);
        bench::row("download", name, "kept alive: game, size and SHA-256 checked", gameKept * 1000, "ms");
        bench::row("download", name, "kept alive: libcurl", curlKept * 1000, "ms");
        bench::goal("download", name, "kept alive: game / libcurl", gameKept / curlKept, "x", 1.05);
        const double unpack = median(archive.unpack) - gameStartup;
        const double unzip = median(archive.unzip) - unzipStartup;
        bench::row("download", name, "unpack: game's unpacker, start-up off", unpack * 1000, "ms");
        bench::row("download", name, "unpack: unzip -o, start-up off", unzip * 1000, "ms");
        bench::goal("download", name, "unpack: game / unzip", unpack / unzip, "x", 1.0);
    }
    return 0;
}
