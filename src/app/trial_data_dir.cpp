/*
 * Reserves a uniquely named folder in the system's temporary directory and holds it for the
 * object's lifetime.
 */
#include "app/trial_data_dir.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "platform/core/error.h"

namespace wex::app {

TrialDataDir::TrialDataDir() {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "wexaloo-run-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so pattern holds the real path only after this call.
    if (ec || !::mkdtemp(pattern.data())) throw GameError("no temporary folder for the run's records");
    path_ = pattern;
}

TrialDataDir::~TrialDataDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace wex::app
