// A fresh folder under the system's temporary folder, removed with everything in it when the
// object goes: the writable folder of one test.
#pragma once

#include <string>

namespace testkit {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Absolute, ending in "/".
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + relative; }

private:
    std::string path_;
};

}  // namespace testkit
