// A scratch folder for one fuzzer process, removed again when the fuzzer exits.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace fuzz {

class ScratchFolder {
public:
    // base/NAME-PID, made empty, then given to fill.
    ScratchFolder(const std::filesystem::path& base, const std::string& name,
                  const std::function<void(const std::filesystem::path&)>& fill = {})
        : path_(base / (name + "-" + std::to_string(getpid()))) {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        std::filesystem::create_directories(path_);
        if (fill) fill(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);  // links in it are removed, never followed
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace fuzz
