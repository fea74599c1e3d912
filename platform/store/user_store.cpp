#include "platform/store/user_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>


namespace platform {
namespace {

// A bigger file is taken as unreadable rather than read into memory.
constexpr off_t kLargestFile = off_t{256} << 20;

enum class FileRead { Ok, Missing, Failed };

// The file's folder below the configuration folder, and its name without
// ".reg"; constant-initialised, so they may be set before any other
// initialisation has run.
constinit std::string_view StoreFolder;
constinit std::string_view StoreName;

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
  if (stat(path.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode)) errno = ENOTDIR;
  return S_ISDIR(st.st_mode);
}

// Reads the whole file; on failure the reason is left in errno.
FileRead ReadWholeFile(int fd, const struct stat& st, std::string& out) {
  out.clear();
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return FileRead::Failed;
  }
  if (st.st_size > kLargestFile) {
    errno = EFBIG;
    return FileRead::Failed;
  }
  out.resize(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  for (;;) {
    if (got == out.size()) out.resize(out.size() + 4096);  // the file may have grown
    const ssize_t n = read(fd, out.data() + got, out.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileRead::Failed;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return FileRead::Ok;
}

// What tells one state of the file from another without reading it.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = -1;
  timespec modified{};
  timespec changed{};
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

FileStamp StampOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

// The file as last read or written, parsed once: every read of a key comes
// from here while the file keeps its stamp. File times are coarse, so a file
// changed within the last moments can keep its stamp through a change; its
// bytes are compared again until it is older than that.
struct ParsedFile {
  bool valid = false;
  bool settled = false;  // old enough for its stamp alone to tell a change
  std::string path;
  FileStamp stamp;
  mode_t mode = 0600;
  std::string text;
  StoreDocument document;
};

ParsedFile& Parsed() {
  static ParsedFile parsed;
  return parsed;
}

bool Settled(const FileStamp& stamp) {
  constexpr time_t kCoarseSeconds = 2;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return stamp.modified.tv_sec + kCoarseSeconds < now.tv_sec && stamp.changed.tv_sec + kCoarseSeconds < now.tv_sec;
}

void Remember(const std::string& path, const FileStamp& stamp, mode_t mode, std::string text, StoreDocument document) {
  ParsedFile& p = Parsed();
  p.valid = true;
  p.settled = Settled(stamp);
  p.path = path;
  p.stamp = stamp;
  p.mode = mode;
  p.text = std::move(text);
  p.document = std::move(document);
}

// The file at path, parsed; none when it is missing (Missing) or cannot be
// read (Failed, the reason in errno).
const ParsedFile* CurrentFile(const std::string& path, FileRead& result) {
  ParsedFile& p = Parsed();
  struct stat st;
  if (p.valid && p.settled && p.path == path && stat(path.c_str(), &st) == 0 && StampOf(st) == p.stamp) {
    result = FileRead::Ok;
    return &p;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result = errno == ENOENT ? FileRead::Missing : FileRead::Failed;
    return nullptr;
  }
  std::string text;
  result = fstat(fd, &st) == 0 ? ReadWholeFile(fd, st, text) : FileRead::Failed;
  const int error = errno;
  close(fd);
  errno = error;
  if (result != FileRead::Ok) return nullptr;
  const FileStamp stamp = StampOf(st);
  if (p.valid && p.path == path && p.text == text) {
    p.stamp = stamp;
    p.settled = Settled(stamp);
    p.mode = st.st_mode & 07777;
    return &p;
  }
  StoreDocument document = ParseStoreText(text);
  Remember(path, stamp, st.st_mode & 07777, std::move(text), std::move(document));
  return &p;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

StoreWriteFaultHook& WriteFault() {
  static StoreWriteFaultHook hook;
  return hook;
}

// Writes text to "<path>.new", flushes it to the disk and renames it over
// path. The folder itself is not flushed: after a power cut the rename may
// be lost, which leaves the old file, never a partial one. On failure the
// reason is left in errno.
bool ReplaceFile(const std::string& path, std::string_view text, mode_t mode) {
  const std::string temporary = path + ".new";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, text) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && WriteFault()) {
    if (const int fault = WriteFault()()) {
      ok = false;
      error = fault;
    }
  }
  if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) unlink(temporary.c_str());
  errno = error;
  return ok;
}

// The state of a write in progress: the lock, and the file as read under it.
struct Session {
  int depth = 0;
  int lockFd = -1;
  bool readable = false;  // the file was read (or is missing) under the lock
  bool changed = false;
  bool present = false;   // the file was there (and is what Parsed() holds)
  int error = 0;          // why the file could not be read
  mode_t mode = 0600;
  std::string path;
  StoreDocument document;
};

Session& Current() {
  static Session session;
  return session;
}

int LastWriteError = 0;

void OpenSession(Session& s) {
  s = Session{};
  s.depth = 1;
  s.error = ENOENT;  // no configuration folder
  s.path = UserStorePath();
  if (s.path.empty()) return;
  const auto failed = [&] { s.error = errno != 0 ? errno : EIO; };
  if (!MakeFolders(FolderOf(s.path))) return failed();
  s.lockFd = open((s.path + ".lock").c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
  if (s.lockFd < 0) return failed();
  int locked;
  do {
    locked = flock(s.lockFd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) return failed();
  FileRead read;
  const ParsedFile* file = CurrentFile(s.path, read);
  if (read == FileRead::Failed) return failed();
  if (file != nullptr) {
    s.present = true;
    s.document = file->document;
    s.mode = file->mode;
  }
  s.error = 0;
  s.readable = true;
}

bool CloseSession(Session& s) {
  bool ok = s.readable;
  int error = s.error;
  if (ok && s.changed) {
    std::string text = FormatStoreText(s.document);
    if (!s.present || Parsed().text != text) {
      ok = ReplaceFile(s.path, text, s.mode);
      if (!ok) error = errno != 0 ? errno : EIO;
      struct stat st;
      if (ok && stat(s.path.c_str(), &st) == 0) {
        Remember(s.path, StampOf(st), s.mode, std::move(text), std::move(s.document));
      } else {
        Parsed() = ParsedFile{};  // read again next time
      }
    }
  }
  if (s.lockFd >= 0) close(s.lockFd);  // releases the lock
  s = Session{};
  LastWriteError = ok ? 0 : error;
  return ok;
}

// The document to read from: the batch's copy, or the file as it is now.
template <typename Use>
auto WithDocument(Use use) {
  Session& s = Current();
  if (s.depth > 0 && s.readable) return use(s.document);
  const std::string path = UserStorePath();
  FileRead read;
  const ParsedFile* file = path.empty() ? nullptr : CurrentFile(path, read);
  if (file == nullptr) return use(StoreDocument{});
  return use(file->document);
}

}  // namespace

void SetUserStoreName(std::string_view folder, std::string_view name) {
  StoreFolder = folder;
  StoreName = name;
}

std::string UserStorePath() {
  if (StoreName.empty()) return {};
  std::string home = ConfigHome();
  if (home.empty()) return {};
  return home + "/" + std::string(StoreFolder) + "/" + std::string(StoreName) + ".reg";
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

int UserStoreWriteError() { return LastWriteError; }

StoreWriteFaultHook SetStoreWriteFaultHook(StoreWriteFaultHook hook) {
  return std::exchange(WriteFault(), std::move(hook));
}

}  // namespace platform
