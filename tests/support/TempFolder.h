#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& relative) const { return path_ / relative; }

    void Put(const std::string& relative, const std::string& bytes) const;
    std::string Contents(const std::string& relative) const;

    // Makes a folder inside refuse new files and renames, for root too where the file system
    // has an immutable flag. False when that cannot be done here.
    bool Lock(const std::filesystem::path& folder);

private:
    void Unlock();

    std::filesystem::path path_;
    std::filesystem::path locked_;
};

}  // namespace testing_support
