// File permissions as a player meets them. Root, and any process with the powers to pass
// them by (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH), reads an unreadable file and lists a
// directory that may only be entered; tests of those cases set the powers aside.
#pragma once

#include <cstdint>

namespace nomlet::testing {

// While it lives, file permissions bind on this process and on every program it starts:
// the two powers are out of its effective and inheritable sets, and a program started as
// root is given no powers. Nothing changes for a process without them.
class FilePermissionsBind {
 public:
  FilePermissionsBind();
  ~FilePermissionsBind();
  FilePermissionsBind(const FilePermissionsBind&) = delete;
  FilePermissionsBind& operator=(const FilePermissionsBind&) = delete;

  // Whether they do bind: a file without read permission cannot be read here, nor by a
  // program started from here. False only where the powers cannot be given up.
  bool ok() const { return ok_; }

 private:
  struct Saved {
    std::uint32_t effective[2], permitted[2], inheritable[2];
  };
  Saved saved_{};
  bool caps_changed_ = false;
  int saved_securebits_ = -1;
  bool securebits_changed_ = false;
  bool ok_ = false;
};

}  // namespace nomlet::testing
