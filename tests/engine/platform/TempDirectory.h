#pragma once

// A fresh directory under the system's temporary directory, removed with everything in it when
// the object goes; each test process gets its own, so tests may run in parallel.

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace engine::testing {

class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "shatterworld-test-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
    }
    ~TempDirectory() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace engine::testing
