#include "platform/store/user_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/base/product_names.h"

namespace platform {
namespace {

// A bigger file is taken as unreadable rather than read into memory.
constexpr off_t kLargestFile = off_t{256} << 20;

enum class FileRead { Ok, Missing, Failed };

std::string ConfigHome() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return std::string(home) + "/.config";
  }
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr && pw->pw_dir[0] == '/') {
    return std::string(pw->pw_dir) + "/.config";
  }
  return {};
}

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// Creates every missing folder of path (private to the user).
bool MakeFolders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

FileRead ReadWholeFile(const std::string& path, std::string& out, mode_t* mode) {
  out.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Failed;
  struct stat st;
  FileRead result = FileRead::Failed;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kLargestFile) {
    if (mode != nullptr) *mode = st.st_mode & 07777;
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    result = FileRead::Ok;
    for (;;) {
      if (got == out.size()) out.resize(out.size() + 4096);  // the file may have grown
      const ssize_t n = read(fd, out.data() + got, out.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        result = FileRead::Failed;
        break;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    out.resize(got);
  }
  close(fd);
  return result;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Writes text to "<path>.new", flushes it to the disk and renames it over
// path. The folder itself is not flushed: after a power cut the rename may
// be lost, which leaves the old file, never a partial one.
bool ReplaceFile(const std::string& path, std::string_view text, mode_t mode) {
  const std::string temporary = path + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
  ok = (close(fd) == 0) && ok;
  ok = ok && rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temporary.c_str());
  return ok;
}

// The state of a write in progress: the lock, and the file as read under it.
struct Session {
  int depth = 0;
  int lockFd = -1;
  bool readable = false;  // the file was read (or is missing) under the lock
  bool changed = false;
  mode_t mode = 0600;
  std::string path;
  std::string original;
  StoreDocument document;
};

Session& Current() {
  static Session session;
  return session;
}

void OpenSession(Session& s) {
  s = Session{};
  s.depth = 1;
  s.path = UserStorePath();
  if (s.path.empty() || !MakeFolders(FolderOf(s.path))) return;
  s.lockFd = open((s.path + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
  if (s.lockFd < 0) return;
  int locked;
  do {
    locked = flock(s.lockFd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) return;
  const FileRead read = ReadWholeFile(s.path, s.original, &s.mode);
  if (read == FileRead::Failed) return;
  s.document = ParseStoreText(s.original);
  s.readable = true;
}

bool CloseSession(Session& s) {
  bool ok = s.readable;
  if (ok && s.changed) {
    const std::string text = FormatStoreText(s.document);
    ok = text == s.original || ReplaceFile(s.path, text, s.mode);
  }
  if (s.lockFd >= 0) close(s.lockFd);  // releases the lock
  s = Session{};
  return ok;
}

// The document to read from: the batch's copy, or the file as it is now.
template <typename Use>
auto WithDocument(Use use) {
  Session& s = Current();
  if (s.depth > 0 && s.readable) return use(s.document);
  std::string text;
  const std::string path = UserStorePath();
  if (path.empty() || ReadWholeFile(path, text, nullptr) != FileRead::Ok) return use(StoreDocument{});
  return use(ParseStoreText(text));
}

}  // namespace

std::string UserStorePath() {
  std::string home = ConfigHome();
  if (home.empty()) return {};
  return home + "/" + std::string(MakerName) + "/" + std::string(ProductName) + ".reg";
}

bool UserStoreKeyExists(std::string_view key) {
  return WithDocument([&](const StoreDocument& d) { return StoreKeyExists(d, key); });
}

std::optional<StoreValue> ReadUserStoreValue(std::string_view key, std::string_view name) {
  return WithDocument([&](const StoreDocument& d) -> std::optional<StoreValue> {
    if (const StoreValue* v = FindStoreValue(d, key, name)) return *v;
    return std::nullopt;
  });
}

bool WriteUserStoreValue(std::string_view key, std::string_view name, std::uint32_t type,
                         const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  const StoreValue value{type, std::vector<std::uint8_t>(bytes, bytes + size)};
  BeginUserStoreBatch();
  Session& s = Current();
  const bool set = s.readable && SetStoreValue(s.document, key, name, value);
  s.changed = s.changed || set;
  return EndUserStoreBatch() && set;
}

void BeginUserStoreBatch() {
  Session& s = Current();
  if (s.depth > 0) {
    ++s.depth;
    return;
  }
  OpenSession(s);
}

bool EndUserStoreBatch() {
  Session& s = Current();
  if (s.depth == 0) return false;
  if (--s.depth > 0) return s.readable;
  return CloseSession(s);
}

}  // namespace platform
