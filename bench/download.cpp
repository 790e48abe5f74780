// Downloads and unpacking against the standard tools, median of 5 runs each:
// - the largest archive of the content server's folder fetched by the game's
//   downloader from a real tamberly-serve on loopback, against `curl -o` from the
//   same server (goal: at most 1.05 times curl's time; curl's own transfer time,
//   without the start of its process, is shown beside it);
// - the same archive unpacked by the game's unpacker against `unzip -o` (goal: at
//   most 1.0 times unzip's time).
// The server folder is the built demo content's, or the folder given as argument.

#include "support/LoopbackService.h"
#include "support/Measure.h"
#include "support/TempDir.h"

#include "content/ArchiveUnpacker.h"

#include "engine/network/Downloader.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int ROUNDS = 5;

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

// One download by the game's downloader, the main thread's queue run without pause
// so that the delivery is not held up by frame pacing.
double downloadByGame(const std::string& url, const std::string& destination) {
    fs::remove(destination);
    bool done = false;
    bool succeeded = false;
    engine::network::Downloader downloader;
    downloader.onFileTaskSuccess = [&](const engine::network::DownloadTask&) { done = succeeded = true; };
    downloader.onTaskError = [&](const engine::network::DownloadTask&, int, int, const std::string&) { done = true; };
    auto* scheduler = engine::Director::getInstance()->getScheduler();
    const double start = bench::wallSeconds();
    downloader.createDownloadFileTask(url, destination, "bench");
    while (!done) scheduler->update(0);
    const double seconds = bench::wallSeconds() - start;
    return succeeded ? seconds : -1;
}

// curl's own measure of its transfer, without the start of its process.
double curlTransferSeconds(const std::string& url, const std::string& destination) {
    const std::string command = "curl -s -o '" + destination + "' -w '%{time_total}' '" + url + "'";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    double seconds = -1;
    if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = -1;
    return pclose(pipe) == 0 ? seconds : -1;
}

double timeCommand(const std::string& command) {
    const double start = bench::wallSeconds();
    const int status = std::system(command.c_str());
    const double seconds = bench::wallSeconds() - start;
    return status == 0 ? seconds : -1;
}

} // namespace

int main(int argc, char** argv) {
    fs::path folder = TAMBERLY_SERVER_DIR;
    for (int i = 1; i < argc; ++i)
        if (fs::is_directory(argv[i])) folder = argv[i];
    const fs::path archive = largestArchive(folder);
    if (archive.empty()) {
        std::fprintf(stderr, "bench_download: no archive in %s\n", folder.c_str());
        return 1;
    }
    testing_support::LoopbackService server("tamberly-serve", {folder.string(), "--port", "0"});
    if (!server.ready()) {
        std::fprintf(stderr, "bench_download: tamberly-serve did not start\n");
        return 1;
    }
    testing_support::TempDir scratch;
    const std::string url = server.url() + archive.filename().string();
    const std::string name = archive.filename().string();
    const double bytes = static_cast<double>(fs::file_size(archive));

    std::vector<double> game, curl, curlTransfer, unpack, unzip;
    for (int round = 0; round < ROUNDS; ++round) {
        game.push_back(downloadByGame(url, scratch.str() + "game.zip"));
        curl.push_back(timeCommand("curl -s -o '" + scratch.str() + "curl.zip' '" + url + "'"));
        curlTransfer.push_back(curlTransferSeconds(url, scratch.str() + "curl.zip"));

        fs::remove_all(scratch.path() / "game");
        const double start = bench::wallSeconds();
        const bool unpacked = ArchiveUnpacker::unpack(archive.string(), scratch.str() + "game/");
        unpack.push_back(unpacked ? bench::wallSeconds() - start : -1);
        fs::remove_all(scratch.path() / "unzip");
        unzip.push_back(timeCommand("unzip -o -q '" + archive.string() + "' -d '" + scratch.str() + "unzip'"));
    }
    engine::network::HttpClient::destroyInstance();
    for (const auto* runs : {&game, &curl, &curlTransfer, &unpack, &unzip}) {
        if (std::any_of(runs->begin(), runs->end(), [](double s) { return s < 0; })) {
            std::fprintf(stderr, "bench_download: a run failed\n");
            return 1;
        }
    }

    const double gameSeconds = median(game), curlSeconds = median(curl);
    const double unpackSeconds = median(unpack), unzipSeconds = median(unzip);
    bench::row("download", name, "size", bytes / 1024, "KiB");
    bench::row("download", name, "game downloader", gameSeconds * 1000, "ms");
    bench::row("download", name, "curl -o", curlSeconds * 1000, "ms");
    bench::row("download", name, "game / curl (goal <= 1.05)", gameSeconds / curlSeconds, "ratio");
    bench::row("download", name, "curl's own transfer time", median(curlTransfer) * 1000, "ms");
    bench::row("download", name, "game / curl's transfer", gameSeconds / median(curlTransfer), "ratio");
    bench::row("download", name, "game unpacker", unpackSeconds * 1000, "ms");
    bench::row("download", name, "unzip -o", unzipSeconds * 1000, "ms");
    bench::row("download", name, "game / unzip (goal <= 1.0)", unpackSeconds / unzipSeconds, "ratio");
    return 0;
}
