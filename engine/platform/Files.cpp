#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace engine {

namespace {
bool crashBeforeRename = false;

// Reads the whole file into out (a std::string or std::vector<uint8_t>).
template <typename Buffer>
FileStatus ReadAll(const std::filesystem::path& file, Buffer& out) {
    out.clear();
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found) return FileStatus::NotFound;
    if (ec || status.type() != std::filesystem::file_type::regular) return FileStatus::ReadFailed;

    std::FILE* f = std::fopen(file.c_str(), "rb");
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
    const std::filesystem::path temporary = TemporaryFor(file);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return FileStatus::WriteFailed;
    const bool written = WriteFully(fd, data.data(), data.size()) && ::fsync(fd) == 0;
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

std::filesystem::path Files::TemporaryFor(const std::filesystem::path& file) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    return temporary;
}

bool Files::Exists(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::exists(file, ec);
}

FileStatus Files::Delete(const std::filesystem::path& file) {
    std::error_code ec;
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
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    if (ec) {
        names.clear();
        return FileStatus::ReadFailed;
    }
    std::sort(names.begin(), names.end());
    return FileStatus::Ok;
}

void Files::SetCrashBeforeRenameForTests(bool crash) { crashBeforeRename = crash; }

}  // namespace engine
