#pragma once

// A file of its own in the temporary folder, removed when it goes: builds that test side by
// side never write the same one.

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

class TempFile {
 public:
  // A fresh empty file whose name ends in `suffix` (".png", for readers that go by it).
  explicit TempFile(const std::string& suffix = "") {
    std::string name =
        (std::filesystem::temp_directory_path() / "plosko-test-XXXXXX").string() + suffix;
    int fd = mkstemps(name.data(), static_cast<int>(suffix.size()));
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "mkstemps " + name);
    close(fd);
    path_ = name;
  }
  ~TempFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace test_support
