/*
 * Makes a uniquely named folder with mkdtemp and deletes it recursively on destruction.
 */
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace testkit {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ulvet-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern + "/";
}

ScratchFolder::~ScratchFolder() {
    // With an error code to fill, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testkit
