#pragma once
// A fresh temporary folder for the saved records of one trial run, removed with the object.
#include <filesystem>

namespace wex::app {

class TrialDataDir {
public:
    TrialDataDir();  // GameError when no folder can be made
    ~TrialDataDir();
    TrialDataDir(const TrialDataDir&) = delete;
    TrialDataDir& operator=(const TrialDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace wex::app
