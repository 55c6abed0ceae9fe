#pragma once

// Plain file input and output for saves, preferences and data files. Nothing here throws or logs:
// every call returns a status that the caller checks and reports in its own words.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class [[nodiscard]] FileStatus : uint8_t{
    Ok,
    NotFound,     // the file or directory does not exist
    ReadFailed,   // it exists but could not be read (permissions, a directory, an I/O error)
    WriteFailed,  // nothing was replaced: the previous file, if any, is intact
};

class Files {
public:
    // Whole file into text (bytes as they are; UTF-8 by convention). text is replaced, its capacity
    // reused. On failure text is left empty.
    static FileStatus ReadText(const std::filesystem::path& file, std::string& text);
    static FileStatus ReadBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes);

    // Replaces file with data so that a crash at any moment leaves either the old or the new
    // content: the data goes to a temporary file of its own in the same directory (named
    // "<file>.tmp.<process id>.<count>", created afresh, so writers in other processes or threads
    // never share one), is flushed to the disk, then renamed over file. The directory must exist.
    static FileStatus WriteAtomic(const std::filesystem::path& file, std::span<const uint8_t> data);
    static FileStatus WriteAtomic(const std::filesystem::path& file, std::string_view text);

    // The temporary files of writes of file now on disk, sorted: writes in flight, or the traces of
    // crashed ones.
    static std::vector<std::filesystem::path> Temporaries(const std::filesystem::path& file);
    // Removes the temporaries of file left by crashed writes: those of processes that no longer run,
    // and this process's own (it calls this only while none of its writes of file is in flight).
    // Another running process's write is left alone.
    static void RemoveAbandonedTemporaries(const std::filesystem::path& file);

    static bool Exists(const std::filesystem::path& file);
    // Removes a file (not a directory). NotFound when there was nothing to remove.
    static FileStatus Delete(const std::filesystem::path& file);
    // Names of the regular files directly inside directory, sorted. names is replaced.
    static FileStatus List(const std::filesystem::path& directory, std::vector<std::string>& names);

    // Test hook: while set, WriteAtomic stops after the temporary file is written and flushed, as a
    // crash before the rename would, and returns WriteFailed leaving the temporary file behind.
    static void SetCrashBeforeRenameForTests(bool crash);
};

}  // namespace engine
