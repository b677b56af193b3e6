/*
 * Checks shot names and writes shot files under the current directory. ShotNameProblem decides
 * whether a name is acceptable. WriteShotFile starts from a descriptor for the current directory
 * and opens each folder relative to the last with O_NOFOLLOW. It then creates a fresh temporary
 * file with O_EXCL in the final folder, writes the bytes, and renames the file onto the name. Fd
 * owns every descriptor, so each early throw still closes them.
 */
#include "script/shot_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/platform.h"

namespace replay {
namespace {

constexpr std::string_view kEnding = ".bmp";

// A file descriptor, closed when it goes.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  // Swapping hands the old descriptor to other, which closes it when that temporary goes.
  Fd& operator=(Fd&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Gives up ownership without closing, so the caller can check close's own result.
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

[[noreturn]] void Fail(std::string_view name, const std::string& why) {
  throw plat::FatalError("cannot write the picture \"" + std::string(name) + "\": " + why);
}

// Why the folder `path` (the name up to `part`, which `dir` holds) could not be opened.
std::string FolderProblem(int dir, const std::string& part, std::string_view path, int error) {
  struct stat st {};
  const std::string folder(path);
  // With O_NOFOLLOW a link fails to open; checking the part itself tells that case apart from the
  // other errno values.
  if (::fstatat(dir, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
    return "\"" + folder + "\" is a link, and a shot is never written through a link";
  }
  switch (error) {
    case ENOTDIR:
      return "\"" + folder + "\" is not a folder";
    case ENOENT:
      return "there is no folder \"" + folder + "\"";
    default:
      return "\"" + folder + "\": " + std::strerror(error);
  }
}

// Writes all the bytes; false with errno set when the file takes no more.
bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that takes zero bytes is reported as ENOSPC, so the caller always has an errno.
      if (n == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string ShotNameProblem(std::string_view name) {
  if (name.empty()) return "no file name";
  if (name.front() == '/') return "the name must be a path under the current directory";
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return "the name holds a control character";
  }
  std::string_view rest = name;
  for (;;) {
    const auto slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    // Rejects names such as "a//b.bmp" and "dir/".
    if (part.empty()) return "the name has an empty part (two slashes, or a slash at the end)";
    if (part == "..") return "the name has a \"..\" part";
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  // rest is now the last part: "x.bmp" passes, while ".bmp" alone fails the next test.
  if (!rest.ends_with(kEnding)) return "the name must end in \".bmp\"";
  if (rest == kEnding) return "the name needs something before \".bmp\"";
  return "";
}

void WriteShotFile(std::string_view name, const std::vector<std::uint8_t>& bytes) {
  Fd dir(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) Fail(name, std::string("the current directory: ") + std::strerror(errno));
  // Down the folders one at a time, following no link.
  std::size_t slash = 0;
  for (std::size_t next; (next = name.find('/', slash)) != std::string_view::npos;
       slash = next + 1) {
    const std::string part(name.substr(slash, next - slash));
    // A "." part stays in the same folder.
    if (part == ".") continue;
    Fd inner(::openat(dir.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (inner.get() < 0) {
      const int error = errno;
      Fail(name, FolderProblem(dir.get(), part, name.substr(0, next), error));
    }
    // The inner folder becomes dir, and the outer descriptor is closed when inner goes.
    dir = std::move(inner);
  }
  // slash now marks the start of the last part, or 0 for a name without folders.
  const std::string file(name.substr(slash));

  // A new file of a name nothing else uses, in the same folder.
  std::string temp;
  Fd out;
  for (int attempt = 0; out.get() < 0; ++attempt) {
    // Names are built from the process id and the attempt number, and up to 100 of them are tried
    // while the name already exists.
    temp = ".nomlet-shot-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    out = Fd(::openat(dir.get(), temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0666));
    if (out.get() < 0 && (errno != EEXIST || attempt == 99)) Fail(name, std::strerror(errno));
  }
  int error = 0;
  if (!WriteAll(out.get(), bytes)) error = errno;
  // A failure from close counts too, but the first error found is the one reported.
  if (::close(out.release()) != 0 && error == 0) error = errno;
  // The rename stays within one folder and replaces whatever the last part names.
  if (error == 0 && ::renameat(dir.get(), temp.c_str(), dir.get(), file.c_str()) != 0) {
    error = errno;
  }
  if (error == 0) return;
  ::unlinkat(dir.get(), temp.c_str(), 0);
  Fail(name, std::strerror(error));
}

}  // namespace replay
