/*
 * Keeps file permissions binding for as long as a FilePermissionsBind lives. The constructor reads
 * the thread's capabilities with capget and saves all three sets, removes CAP_DAC_OVERRIDE and
 * CAP_DAC_READ_SEARCH from the effective and inheritable sets when either is there, and for an
 * effective root also sets SECBIT_NOROOT. It then checks the result with Binds. The destructor
 * undoes only what the constructor managed to change, using the saved values.
 */
#include "support/permissions.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace nomlet::testing {
namespace {

// Both capability numbers are below 32, so their bits live in data[0], the low word of each set.
constexpr std::uint32_t kPassBy = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

struct Caps {
  // Version 3 splits each set into two 32-bit words, hence data[2]; pid 0 means the calling
  // thread.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
};

bool Get(Caps& caps) {
  return syscall(SYS_capget, &caps.header, caps.data) == 0;
}
bool Set(Caps& caps) {
  return syscall(SYS_capset, &caps.header, caps.data) == 0;
}

// Whether a file without read permission stays closed to this process and its children.
bool Binds() {
  TempDir dir;
  const std::string probe = dir.File("unreadable");
  dir.Write("unreadable", "x");
  chmod(probe.c_str(), 0);
  const int fd = open(probe.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    close(fd);
    return false;
  }
  // A child started through the shell checks what is inherited: cat exits nonzero when it cannot
  // read the file.
  return std::system(("cat '" + probe + "' >/dev/null 2>&1").c_str()) != 0;
}

}  // namespace

FilePermissionsBind::FilePermissionsBind() {
  Caps caps;
  if (Get(caps)) {
    for (int i = 0; i < 2; ++i) {
      saved_.effective[i] = caps.data[i].effective;
      saved_.permitted[i] = caps.data[i].permitted;
      saved_.inheritable[i] = caps.data[i].inheritable;
    }
    // The permitted set is kept, so the destructor can raise the two powers again.
    if (((caps.data[0].effective | caps.data[0].inheritable) & kPassBy) != 0) {
      caps.data[0].effective &= ~kPassBy;
      caps.data[0].inheritable &= ~kPassBy;
      caps_changed_ = Set(caps);
    }
  }
  // A program started by root would otherwise be given every power again.
  saved_securebits_ = prctl(PR_GET_SECUREBITS);
  // A negative value means the bits could not be read, and then nothing is changed.
  if (geteuid() == 0 && saved_securebits_ >= 0 && (saved_securebits_ & SECBIT_NOROOT) == 0) {
    securebits_changed_ = prctl(PR_SET_SECUREBITS, saved_securebits_ | SECBIT_NOROOT) == 0;
  }
  ok_ = Binds();
}

FilePermissionsBind::~FilePermissionsBind() {
  if (securebits_changed_) prctl(PR_SET_SECUREBITS, saved_securebits_);
  if (caps_changed_) {
    Caps caps;
    for (int i = 0; i < 2; ++i) {
      caps.data[i].effective = saved_.effective[i];
      caps.data[i].permitted = saved_.permitted[i];
      caps.data[i].inheritable = saved_.inheritable[i];
    }
    Set(caps);
  }
}

}  // namespace nomlet::testing
