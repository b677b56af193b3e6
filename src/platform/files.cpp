#include "files.h"

#include <filesystem>
#include <map>
#include <system_error>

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

}  // namespace

std::optional<std::string> FindInDirectory(const std::string& dir, const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos || path.substr(0, slash) != dir) return std::nullopt;
  const std::string name = path.substr(slash + 1);
  if (name.empty() || name == "." || name == "..") return std::nullopt;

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

std::string ExecutableDirectory() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

}  // namespace plat
