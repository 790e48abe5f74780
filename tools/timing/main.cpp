// tamberly-timing LABELS STRINGS KEY [OUT]: a label track exported from Audacity, one
// label a word, as the word timings of a recorded narration.
#include "story/PageReader.h"

#include "engine/base/Json.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* USAGE =
    "usage: tamberly-timing LABELS STRINGS KEY [OUT]\n"
    "\n"
    "Turns a label track exported from Audacity (File > Export > Export Labels: one line\n"
    "a label, \"start<TAB>end<TAB>text\", in seconds) into the word timings of the\n"
    "narration whose text is the \"narration\" entry KEY of the language pack STRINGS\n"
    "(for example 3_1 in story3/i18n/fa/Strings.json). There is one label per word of the\n"
    "text, in the order they are said; a label's text, when it has one, must be its word.\n"
    "A point label (no length) lasts until the next label, the last one half a second.\n"
    "Writes the timing file to OUT (beside the sound, named as it is: 3_1.timing.json for\n"
    "3_1.mp3), or to standard output.\n"
    "Exit status: 0 written, 1 the labels do not fit the text, 2 bad arguments or\n"
    "unreadable input.\n";

// Length given to a point label at the end of the track, which has no next label to run up to.
constexpr double LAST_POINT_SECONDS = 0.5;

// One label of the track, with times in seconds. The text may be empty, and then the label is
// matched to its word by position alone.
struct Label {
    // Counted from 1 in the label file, skipped lines included, so that messages point at the
    // right line.
    int line = 0;
    double start = 0;
    double end = 0;
    std::string text;
};

// Gives nothing only when the file can't be opened; an empty file gives an empty string.
std::optional<std::string> readFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Accepts the text only when all of it is a number: for "1.5s" stod stops after 3 of 4 characters,
// so the result is nothing. Empty or out-of-range text makes stod throw, which ends the same way.
std::optional<double> number(const std::string& text) {
    try {
        std::size_t used = 0;
        const double value = std::stod(text, &used);
        if (used == text.size()) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The characters [from, to) of a UTF-8 text.
std::string characters(const std::string& text, std::size_t from, std::size_t to) {
    // Counts characters by their first bytes and notes the byte offsets where from and to are
    // reached. In "né a", é takes bytes 1 and 2, so characters [1, 2) are bytes [1, 3).
    std::size_t character = 0;
    // The text's size stands for "not found yet": a from past the end gives an empty string, and a
    // to past the end takes the rest.
    std::size_t begin = text.size();
    std::size_t end = text.size();
    // Goes one step past the last byte, so that a to equal to the number of characters is met as
    // well.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and must not be counted.
        if (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (character == from && begin == text.size()) begin = i;
        if (character == to) {
            end = i;
            break;
        }
        ++character;
    }
    return text.substr(begin, end - begin);
}

// A label's text as a word, to compare with the text's: without the punctuation around
// it, in lower case (for the scripts that have one).
std::string comparable(const std::string& word) {
    const auto words = PageReader::textWords(word);
    // Keeps everything from the first word's start to the last word's end, punctuation between
    // them included. A label in which no word is found is compared as it stands.
    std::string bare = words.empty() ? word : characters(word, words.front().first, words.back().second);
    // The cast is needed because tolower is undefined for negative char values. In the "C" locale,
    // in which a program starts, only A to Z change, so the bytes of longer UTF-8 characters stay
    // intact.
    for (char& c : bare) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return bare;
}

// Returns the given status for main to pass on: 1 when labels and text disagree, 2 when something
// can't be read or written.
int fail(const std::string& message, int status) {
    std::fprintf(stderr, "tamberly-timing: %s\n", message.c_str());
    return status;
}

} // namespace

// Pairs the i-th label with the i-th word of the narration, checks each pair, fills in missing
// ends and then writes the JSON. Output starts only after all checks on the labels, so a refused
// track leaves an existing OUT file untouched.
int main(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    const char* labelsFile = argv[1];
    const char* stringsFile = argv[2];
    const std::string key = argv[3];

    const auto strings = readFile(stringsFile);
    if (!strings) return fail(std::string("cannot read ") + stringsFile, 2);
    rapidjson::Document table;
    std::string fault;
    // The order of the tests matters: RapidJSON members may be looked up only on an object, and
    // read only once they are known to exist. A fault that is still empty means the JSON was
    // parsed but lacks the section.
    if (!engine::parseJson(*strings, table, stringsFile, &fault) || !table.IsObject() || !table.HasMember("narration") ||
        !table["narration"].IsObject()) {
        return fail(std::string(stringsFile) + ": " + (fault.empty() ? "no \"narration\" section" : fault), 2);
    }
    const auto& narration = table["narration"];
    if (!narration.HasMember(key.c_str()) || !narration[key.c_str()].IsString()) {
        return fail(std::string(stringsFile) + ": no narration text \"" + key + "\"", 2);
    }
    const std::string text = narration[key.c_str()].GetString();
    // Each word is a pair of character positions [first, second) in the text, counted in
    // characters and not bytes, which is why it is cut out with characters().
    const auto words = PageReader::textWords(text);

    const auto labelText = readFile(labelsFile);
    if (!labelText) return fail(std::string("cannot read ") + labelsFile, 2);
    std::vector<Label> labels;
    std::istringstream lines(*labelText);
    std::string line;
    for (int lineNumber = 1; std::getline(lines, line); ++lineNumber) {
        // getline leaves the carriage return of a CRLF file. Without this, a label with no text
        // would seem to have the text "\r" and fail the comparison with its word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Audacity writes a spectral label's frequencies on a line of its own after it.
        if (line.empty() || line.front() == '\\') continue;
        std::istringstream fields(line);
        std::string start;
        std::string end;
        Label label;
        label.line = lineNumber;
        // A field that is absent stays empty: without an end the line is refused below, while
        // without a text it is a valid label. The last read has no delimiter, so further tabs
        // belong to the text.
        std::getline(fields, start, '\t');
        std::getline(fields, end, '\t');
        std::getline(fields, label.text);
        const auto from = number(start);
        const auto to = number(end);
        if (!from || !to || *from < 0 || *to < 0) {
            return fail(std::string(labelsFile) + ":" + std::to_string(lineNumber) +
                            ": not a label (start<TAB>end<TAB>text, in seconds)",
                        2);
        }
        label.start = *from;
        label.end = *to;
        labels.push_back(label);
    }
    // Must come before the loops below, which use one index for both lists.
    if (labels.size() != words.size()) {
        return fail(std::to_string(labels.size()) + " labels for the " + std::to_string(words.size()) +
                        " words of \"" + key + "\": there is one label a word",
                    1);
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Label& label = labels[i];
        const std::string word = characters(text, words[i].first, words[i].second);
        if (!label.text.empty() && comparable(label.text) != comparable(word)) {
            return fail(std::string(labelsFile) + ":" + std::to_string(label.line) + ": the label \"" + label.text +
                            "\" stands where the text says \"" + word + "\"",
                        1);
        }
        // Equal starts are refused too, since a point label takes the next start as its end and
        // would otherwise keep no length.
        if (i > 0 && label.start <= labels[i - 1].start) {
            return fail(std::string(labelsFile) + ":" + std::to_string(label.line) +
                            ": starts no later than the label before; labels go in the order they are said",
                        1);
        }
    }
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Replaces an end that lies at or before its start. Two point labels at 1.0 and 1.4 become
        // 1.0 to 1.4 and 1.4 to 1.9.
        if (labels[i].end > labels[i].start) continue;
        labels[i].end = i + 1 < labels.size() ? labels[i + 1].start : labels[i].start + LAST_POINT_SECONDS;
    }

    // The outer array is put together by hand to get one word a line; the objects go through
    // RapidJSON, which escapes the words.
    std::string out = "{\"words\": [\n";
    for (std::size_t i = 0; i < labels.size(); ++i) {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        // RapidJSON cuts off further decimals and doesn't round them: 1.2349 is written as 1.234.
        writer.SetMaxDecimalPlaces(3);
        writer.StartObject();
        const std::string word = characters(text, words[i].first, words[i].second);
        writer.Key("word");
        writer.String(word.c_str(), static_cast<rapidjson::SizeType>(word.size()));
        writer.Key("from");
        // Positions in the narration text, in characters, so a reader must not use them as byte
        // offsets.
        writer.Uint64(words[i].first);
        writer.Key("to");
        writer.Uint64(words[i].second);
        writer.Key("start");
        writer.Double(labels[i].start);
        writer.Key("end");
        writer.Double(labels[i].end);
        writer.EndObject();
        // JSON allows no comma after the last element.
        out += std::string("  ") + buffer.GetString() + (i + 1 < labels.size() ? ",\n" : "\n");
    }
    out += "]}\n";
    if (argc == 5) {
        std::ofstream file(argv[4], std::ios::binary);
        // A file that can't be opened leaves the stream in a failed state, so this test catches
        // that as well.
        if (!(file << out)) return fail(std::string("cannot write ") + argv[4], 2);
    } else {
        std::fputs(out.c_str(), stdout);
    }
    return 0;
}
