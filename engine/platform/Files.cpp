/*
 * Reads, replaces, lists and deletes files. Both read calls share ReadAll. A write runs in a fixed
 * order: OpenTemporary creates a new file beside the target, WriteFully and fsync put the data on
 * disk, rename swaps it in, and SyncDirectory follows. Temporaries and RemoveAbandonedTemporaries
 * find what interrupted writes left by parsing the process id that OpenTemporary put in the name,
 * so the naming code and WriterOf must change together.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <string>
#include <system_error>

namespace engine {

namespace {
bool crashBeforeRename = false;
std::atomic<unsigned> temporaryCount{0};

std::string TemporaryPrefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp."; }

// The process id in a temporary's name after its prefix, or -1 when the name is not one of ours.
pid_t WriterOf(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return -1;
    name.remove_prefix(prefix.size());
    pid_t pid = -1;
    const auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // With the prefix save.json.tmp. the name save.json.tmp.4321.7 leaves 4321.7; parsing stops at
    // the dot and gives 4321. The end test must come before *ptr, which would otherwise read past
    // the name. Ids of 0 or less are refused because kill treats them as process groups.
    if (ec != std::errc() || pid <= 0 || ptr == name.data() + name.size() || *ptr != '.') return -1;
    return pid;
}

// Creates a temporary no other write uses; -1 when none could be made.
int OpenTemporary(const std::filesystem::path& file, std::filesystem::path& temporary) {
    const std::string prefix = TemporaryPrefix(file) + std::to_string(::getpid()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = file.parent_path() / (prefix + std::to_string(temporaryCount.fetch_add(1)));
        // O_EXCL makes the open fail if the name exists, so a file another writer is filling is
        // never opened here.
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // A name taken is the leftover of an earlier process with the same id: take the next one.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Reads the whole file into out (a std::string or std::vector<uint8_t>).
template <typename Buffer>
FileStatus ReadAll(const std::filesystem::path& file, Buffer& out) {
    out.clear();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // Tested before ec, since a missing file may set ec as well.
    if (status.type() == std::filesystem::file_type::not_found) return FileStatus::NotFound;
    // Refusing non-regular files before the open keeps a directory, or a pipe on which fopen could
    // block, away from the read loop.
    if (ec || status.type() != std::filesystem::file_type::regular) return FileStatus::ReadFailed;

    std::FILE* f = std::fopen(file.c_str(), "rb");
    // The file can vanish between the status check and the open, so ENOENT still means NotFound.
    if (f == nullptr) return errno == ENOENT ? FileStatus::NotFound : FileStatus::ReadFailed;
    // The size is only a hint: the loop reads until the end, whatever the file grew or shrank to.
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec) out.reserve(static_cast<size_t>(size));
    char chunk[16384];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        out.insert(out.end(), reinterpret_cast<const typename Buffer::value_type*>(chunk),
                   reinterpret_cast<const typename Buffer::value_type*>(chunk + n));
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        out.clear();
        return FileStatus::ReadFailed;
    }
    return FileStatus::Ok;
}

bool WriteFully(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the data: if 4096 of 10000 bytes go out, the next round
        // sends the remaining 5904.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a finished rename durable. Best effort: the new content is complete either way, and some
// file systems refuse to sync a directory.
void SyncDirectory(const std::filesystem::path& directory) {
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}
}  // namespace

FileStatus Files::ReadText(const std::filesystem::path& file, std::string& text) {
    return ReadAll(file, text);
}

FileStatus Files::ReadBytes(const std::filesystem::path& file, std::vector<uint8_t>& bytes) {
    return ReadAll(file, bytes);
}

FileStatus Files::WriteAtomic(const std::filesystem::path& file, std::string_view text) {
    return WriteAtomic(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

FileStatus Files::WriteAtomic(const std::filesystem::path& file, std::span<const uint8_t> data) {
    std::filesystem::path temporary;
    const int fd = OpenTemporary(file, temporary);
    if (fd < 0) return FileStatus::WriteFailed;
    // The sync must come before the rename; otherwise a power loss could leave the new name
    // pointing at data that never reached the disk.
    const bool written = WriteFully(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    // Closed in a statement of its own so the descriptor is released even when the write failed.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        return FileStatus::WriteFailed;
    }
    if (crashBeforeRename) return FileStatus::WriteFailed;
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return FileStatus::WriteFailed;
    }
    SyncDirectory(file.parent_path());
    return FileStatus::Ok;
}

std::vector<std::filesystem::path> Files::Temporaries(const std::filesystem::path& file) {
    std::vector<std::filesystem::path> found;
    const std::string prefix = TemporaryPrefix(file);
    std::error_code ec;
    std::filesystem::directory_iterator it(
        file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path(), ec);
    for (const std::filesystem::directory_iterator end; !ec && it != end; it.increment(ec)) {
        if (WriterOf(it->path().filename().string(), prefix) > 0) found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void Files::RemoveAbandonedTemporaries(const std::filesystem::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    for (const std::filesystem::path& temporary : Temporaries(file)) {
        const pid_t writer = WriterOf(temporary.filename().string(), prefix);
        // Signal 0 sends nothing and only tests whether the process exists. Failing with EPERM
        // means it does exist under another user, so only ESRCH counts as gone.
        const bool abandoned = writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH);
        if (abandoned) (void)Delete(temporary);
    }
}

bool Files::Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

FileStatus Files::Delete(const std::filesystem::path& file) {
    std::error_code ec;
    // Looks at a symbolic link itself, not its target, so a dangling link can still be deleted.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return FileStatus::NotFound;
    if (ec || status.type() == std::filesystem::file_type::directory) return FileStatus::WriteFailed;
    return std::filesystem::remove(file, ec) && !ec ? FileStatus::Ok : FileStatus::WriteFailed;
}

FileStatus Files::List(const std::filesystem::path& directory, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    std::filesystem::directory_iterator it(directory, ec);
    if (ec) return ec == std::errc::no_such_file_or_directory ? FileStatus::NotFound : FileStatus::ReadFailed;
    for (const std::filesystem::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code typeError;
        // An entry whose type cannot be read is skipped through its own error code and does not
        // fail the listing.
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    // A failed increment turns the iterator into the end one, so the loop can finish with ec set;
    // the partial list is then dropped.
    if (ec) {
        names.clear();
        return FileStatus::ReadFailed;
    }
    std::sort(names.begin(), names.end());
    return FileStatus::Ok;
}

void Files::SetCrashBeforeRenameForTests(bool crash) { crashBeforeRename = crash; }

}  // namespace engine
