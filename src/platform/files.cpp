#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform.h"

namespace plat {
namespace {

std::string Lower(std::string s) {
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

using Index = std::map<std::string, std::string>;  // lower-case name -> real name

Index ReadIndex(const std::string& dir) {
  Index index;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    index.emplace(Lower(name), name);
  }
  return index;
}

// The system's reason for an error number, in the words of the program's messages.
std::string Reason(int error) {
  if (error == ENOENT) return "no such file";
  std::string text = std::generic_category().message(error);
  if (!text.empty()) text.replace(0, 1, Lower(text.substr(0, 1)));
  return text;
}

// What a path is when it is no regular file.
std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory, not a file";
  if (S_ISFIFO(mode)) return "is a named pipe, not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a file";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::optional<std::string> FindInDirectory(const std::string& dir, const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos || path.substr(0, slash) != dir) return std::nullopt;
  const std::string name = path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;

  // The exact name needs no listing of the directory, which may not be allowed.
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return path;

  // The directory is read once; a name not found there is looked for once more in case
  // the file appeared since.
  static std::map<std::string, Index> indexes;
  auto it = indexes.find(dir);
  if (it == indexes.end()) it = indexes.emplace(dir, ReadIndex(dir)).first;
  auto hit = it->second.find(Lower(name));
  if (hit == it->second.end()) {
    it->second = ReadIndex(dir);
    hit = it->second.find(Lower(name));
    if (hit == it->second.end()) return std::nullopt;
  }
  return dir + "/" + hit->second;
}

std::optional<std::vector<std::uint8_t>> ReadFile(const std::string& path, std::size_t max_bytes,
                                                  std::string* why) {
  const auto refuse = [&](std::string reason) -> std::optional<std::vector<std::uint8_t>> {
    if (why != nullptr) *why = std::move(reason);
    return std::nullopt;
  };
  // A named pipe or a device is turned down before it is opened: opening a pipe waits for
  // a writer, and a device may never end. The file is opened without waiting all the same,
  // as one of them may take its place in between.
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return refuse(Reason(errno));
  if (!S_ISREG(st.st_mode)) return refuse(NotAFile(st.st_mode));
  const Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return refuse(Reason(errno));
  if (fstat(fd.get(), &st) != 0) return refuse(Reason(errno));
  if (!S_ISREG(st.st_mode)) return refuse(NotAFile(st.st_mode));
  if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
    return refuse("the file is too large");
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return refuse(Reason(errno));
    if (n == 0) break;  // it has shrunk meanwhile
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

std::optional<FileStamp> SettledStamp(const std::string& path) {
  // Well beyond the step of the file times and of the clock they are taken from.
  constexpr std::int64_t kSettledSeconds = 2;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0 ||
      static_cast<std::int64_t>(now.tv_sec) - st.st_ctim.tv_sec <= kSettledSeconds) {
    return std::nullopt;
  }
  return FileStamp{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
                   static_cast<std::int64_t>(st.st_size), st.st_ctim.tv_sec, st.st_ctim.tv_nsec};
}

std::string ExecutableDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    throw FatalError("cannot find the program's directory, which holds its pictures and sounds: " +
                     (ec.value() == ENAMETOOLONG
                          ? std::string("its path is too long for the system to report")
                          : Reason(ec.value())));
  }
  return exe.parent_path().string();
}

std::string CueName(const std::string& path) {
  std::string cue = path.substr(path.rfind('/') + 1);
  if (cue.size() >= 4 && cue.compare(cue.size() - 4, 4, ".wav") == 0) cue.resize(cue.size() - 4);
  return cue;
}

}  // namespace plat
