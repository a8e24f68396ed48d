#pragma once
// A folder of the test's own under the system's temporary folder, removed
// with its contents when the test is done with it.

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace quendal::test {

class TemporaryFolder {
public:
    /** @brief Makes the folder, named the prefix and a random number. */
    explicit TemporaryFolder(std::string_view prefix)
        : path_(std::filesystem::temp_directory_path() /
                (std::string(prefix) + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(path_);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace quendal::test
