// The settings engine: a file's bytes, then a few writes, reads and lists
// taken from the input. After every write that succeeds the written key
// reads back as its value and every other key as it did; a list stays
// within its limit; the parsed index finds what a search of the text finds;
// the file on disk always holds what the rules made of it, and once another
// program has changed the file every read gives what the new text holds;
// several values go in one write or none, long values read back whole, a
// lock file that is no regular file refuses writes, and a second process
// writing at the same time loses no update.
#include "settings/ProfileFile.h"
#include "settings/ProfileText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string lowered(std::string_view name)
{
    std::string text(name);
    for (char& c : text)
        c = lowerAscii(c);
    return text;
}

std::string trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

// Every key the text holds, by lowered section and key, with its value.
std::map<std::pair<std::string, std::string>, std::optional<std::string>> everyValue(std::string_view text)
{
    std::map<std::pair<std::string, std::string>, std::optional<std::string>> values;
    for (const auto& section : ListProfileSections(text)) {
        for (const auto& key : ListProfileKeys(text, section))
            values[{lowered(section), lowered(key)}] = FindProfileValue(text, section, key);
    }
    return values;
}

// Names and values drawn mostly from the characters that matter to the form.
std::string piece(FuzzedDataProvider& input)
{
    static constexpr char Alphabet[] = "ab[];=\"' \t\r\n#A\xEF\xBB\xBF";
    std::string text;
    const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(0, 6);
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = input.ConsumeIntegral<std::uint8_t>();
        text += byte < 200 ? Alphabet[byte % (sizeof Alphabet - 1)] : char(byte);
    }
    return text;
}

void checkWrite(const std::string& before, const std::string& section, const std::string& key,
                const std::string& value, std::string& text)
{
    const auto after = EditProfileText(before, section, key, value);
    if (!after)
        return;
    require(FindProfileValue(*after, section, key) == value);
    const auto old = everyValue(before);
    const auto now = everyValue(*after);
    const std::pair<std::string, std::string> written{lowered(section), lowered(key)};
    for (const auto& [name, oldValue] : old) {
        if (name != written) {
            const auto found = now.find(name);
            require(found != now.end() && found->second == oldValue);
        }
    }
    require(now.size() == old.size() + (old.count(written) ? 0 : 1));
    text = *after;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    std::string text = input.ConsumeRandomLengthString(512);
    const int operations = input.ConsumeIntegralInRange(1, 4);
    const bool onDisk = input.ConsumeIntegralInRange(0, 31) == 0;
    for (int i = 0; i < operations && input.remaining_bytes() > 0; ++i) {
        const std::string section = piece(input), key = piece(input), value = piece(input);
        switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0:
        case 1:
            checkWrite(text, section, key, value, text);
            break;
        case 2: {
            const auto found = FindProfileValue(text, section, key);
            if (found)
                require(found->find_first_of("\r\n") == std::string::npos);
            const ProfileIndex index(text);
            require(index.find(section, key) == found);
            for (const auto& name : ListProfileSections(text)) {
                for (const auto& listed : ListProfileKeys(text, name))
                    require(index.find(name, listed) == FindProfileValue(text, name, listed));
            }
            break;
        }
        case 3: {
            const std::size_t limit = input.ConsumeIntegralInRange<std::size_t>(0, 64);
            std::size_t used = 1;
            for (const auto& name : ListProfileSections(text, limit)) {
                require(!name.empty() && trimmed(name) == name);
                used += name.size() + 1;
            }
            require(used == 1 || used <= limit);
            ListProfileKeys(text, section, limit);
            break;
        }
        }
    }

    // Now and then the same through a real file: what the engine writes is
    // what the rules made of it.
    if (onDisk) {
        static const std::filesystem::path folder = [] {
            // tmpfs when there is one: its fsync is free.
            const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
            std::string pattern = (base / "fuzz-settings-XXXXXX").string();
            require(::mkdtemp(pattern.data()) != nullptr);
            return std::filesystem::path(pattern);
        }();
        const auto file = folder / "fuzz.ini";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        const auto expected = EditProfileText(text, "Obj", "GridX", "7");
        require(WriteProfileValue(file, "Obj", "GridX", "7") == expected.has_value());
        const auto back = ReadProfileText(file);
        require(back && *back == expected.value_or(text));
        const std::string written = *back;
        require(ReadProfileValue(file, "Obj", "GridX") == FindProfileValue(written, "Obj", "GridX"));

        // Another program rewrites the file in place, perhaps to the same
        // size, perhaps putting the old modification time back.
        std::string other = input.ConsumeRemainingBytesAsString();
        if (other.empty())
            other = std::string(written.rbegin(), written.rend());
        struct stat old {};
        require(::stat(file.c_str(), &old) == 0);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << other;
        if (other.size() % 2 == 0) {
            const timespec times[2] = {old.st_atim, old.st_mtim};
            require(::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0);
        }
        require(ReadProfileText(file) == other);
        for (const auto& section : ListProfileSections(other)) {
            for (const auto& key : ListProfileKeys(other, section))
                require(ReadProfileValue(file, section, key) == FindProfileValue(other, section, key));
        }
        require(ReadProfileValue(file, "Obj", "GridX") == FindProfileValue(other, "Obj", "GridX"));

        // Several values in one write: all of them, or none and the file as
        // it was. A long value (past the classic 254 bytes) reads back whole.
        const std::string longValue = std::string(300 + other.size() % 700, 'v') + other.substr(0, other.find_first_of("\r\n"));
        const std::string recent = other.substr(0, 64);
        const ProfileEdit edits[] = {{"Obj", "Long", longValue}, {"RecentPath", "0", recent}};
        std::optional<std::string> both = EditProfileText(other, edits[0].section, edits[0].key, edits[0].value);
        if (both)
            both = EditProfileText(*both, edits[1].section, edits[1].key, edits[1].value);
        require(WriteProfileValues(file, edits) == both.has_value());
        require(ReadProfileText(file) == both.value_or(other));
        if (both)
            require(ReadProfileValue(file, "Obj", "Long") == FindProfileValue(*both, "Obj", "Long"));

        // A lock file in the way that is no regular file refuses every write.
        const auto lock = folder / ".fuzz.ini.lock";
        const std::string before = *ReadProfileText(file);
        std::filesystem::remove(lock);
        const bool fifo = other.size() % 3 == 0;
        if (fifo)
            require(::mkfifo(lock.c_str(), 0600) == 0);
        else
            std::filesystem::create_symlink(file, lock);
        require(!WriteProfileValue(file, "Obj", "GridX", "8"));
        require(ReadProfileText(file) == before);
        std::filesystem::remove(lock);

        // Now and then a second process writes other keys at the same time:
        // no write of either is lost.
        if (other.size() % 128 == 1) {
            constexpr int Writes = 8;
            const pid_t child = ::fork();
            require(child >= 0);
            if (child == 0) {
                bool ok = true;
                for (int n = 1; n <= Writes; ++n)
                    ok = WriteProfileValue(file, "Fuzz Child", "N", std::to_string(n)) && ok;
                std::_Exit(ok ? 0 : 1);
            }
            bool ok = true;
            for (int n = 1; n <= Writes; ++n)
                ok = WriteProfileValue(file, "Fuzz Parent", "N", std::to_string(n)) && ok;
            // libFuzzer's timeout alarm may interrupt the wait.
            int status = 0;
            pid_t waited = -1;
            do
                waited = ::waitpid(child, &status, 0);
            while (waited < 0 && errno == EINTR);
            require(waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0);
            require(ok);
            require(ReadProfileValue(file, "Fuzz Parent", "N") == std::to_string(Writes));
            require(ReadProfileValue(file, "Fuzz Child", "N") == std::to_string(Writes));
        }
        RemoveProfileLeftovers(file);
    }
    return 0;
}
