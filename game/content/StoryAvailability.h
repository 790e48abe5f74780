#pragma once

#include <cstdint>

enum class StoryState {
    Absent,     // not on the device; offered for download
    Queued,     // a download was asked for and waits for the archive table
    Fetching,   // archive `archive` of `archives` is arriving
    Verifying,  // the archives are checked against the table
    Unpacking,  // the archives are unpacked into the staging folder and moved into place
    Ready,      // every archive unpacked completely: the story opens
    Failed,     // the last download failed (see `failure`); offered again like Absent
};

enum class StoryFailure {
    None,
    NoConnection,    // the server did not answer, or the transfer broke off
    DamagedDownload, // an archive is not what the table says, or cannot be unpacked
    NoSpace,         // the device has no room for an archive or its files
    RefusedContent,  // no size and digest are known for an archive, or it holds unsafe entries
};

// What the story catalogue says of one story in one language. The percentage the
// intro's bar and the browser's cover show is derived from it.
struct StoryAvailability {
    StoryState state = StoryState::Absent;
    StoryFailure failure = StoryFailure::None;
    // The story is on the device and only the language pack is missing or arriving.
    bool languageOnly = false;
    // While fetching: which archive (1-based) of how many this download fetches, what
    // kind it is and how many of its bytes have come.
    enum class Archive { Package, Resources, Language };
    int archive = 0;
    int archives = 0;
    Archive kind = Archive::Package;
    int subStory = 0;     // of a resource archive
    int subStories = 0;   // the story's count of sub-stories
    std::int64_t received = 0;
    std::int64_t expected = 0;

    bool isOffered() const { return state == StoryState::Absent || state == StoryState::Failed; }
    bool isBusy() const { return !isOffered() && state != StoryState::Ready; }

    // A full download: the story package 10-40, the resource archives 40-80 (an equal
    // share each), the language pack 80-95, unpacking 95, ready 100. A language pack
    // alone: 0-90 while it arrives, 90 while it unpacks, then 100. Absent, failed and
    // queued read 0.
    int percent() const;

    bool operator==(const StoryAvailability&) const = default;
};
