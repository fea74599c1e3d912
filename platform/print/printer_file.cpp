#include "platform/print/printer_file.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

FileWriteSteps& Steps() {
  static FileWriteSteps steps;
  return steps;
}

ssize_t WriteStep(int fd, const void* data, std::size_t n) {
  return Steps().write ? Steps().write(fd, data, n) : ::write(fd, data, n);
}

int SyncStep(int fd) { return Steps().sync ? Steps().sync(fd) : ::fsync(fd); }

int LastError() { return errno != 0 ? errno : EIO; }

// The file path stands for: the one a symbolic link names, else path.
std::string Resolved(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

// The folder part of path with its slash ("" for a bare name), and the rest.
std::pair<std::string, std::string> Split(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {std::string(), path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string TemporaryPrefix(const std::string& name) { return "." + name + ".part-"; }

// Digits only, as a number below 2^31; false for anything else.
bool ParseNumber(const std::string& digits, long* value) {
  if (digits.empty() || digits.size() > 10) return false;
  long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n > 0x7FFFFFFF) return false;
  *value = n;
  return true;
}

// Whether a process with this number still runs (one of another user too).
bool Runs(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH); }

// Removes the temporaries of path that no running print owns: those of
// processes gone, and this process's own (none of its prints is running).
void RemoveStaleTemporaries(const std::string& path) {
  const auto [folder, name] = Split(path);
  struct Close {
    void operator()(DIR* d) const { ::closedir(d); }
  };
  const std::unique_ptr<DIR, Close> dir(::opendir(folder.empty() ? "." : folder.c_str()));
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir.get())) {
    pid_t pid = 0;
    if (!IsPrintTemporaryOf(path, entry->d_name, &pid)) continue;
    if (pid == ::getpid() || !Runs(pid)) ::unlinkat(::dirfd(dir.get()), entry->d_name, 0);
  }
}

// A new temporary beside path, open for writing, or -1 with errno set.
int CreateTemporary(const std::string& path, std::string* temporary) {
  for (unsigned n = 0; n < 100; ++n) {
    *temporary = PrintTemporaryName(path, ::getpid(), n);
    const int fd = ::open(temporary->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// 0 when a print may go to target, else why not: a folder, or a file
// there that is not to be written.
int RefusalOf(const std::string& target) {
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return 0;
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return ::access(target.c_str(), W_OK) == 0 ? 0 : LastError();
}

int WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    errno = 0;
    const ssize_t written = WriteStep(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return LastError();
    if (written == 0) return ENOSPC;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return 0;
}

// Writes the temporary's contents, with the mode of the file it replaces.
int FillTemporary(int fd, const std::string& target, std::span<const std::uint8_t> bytes) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) return LastError();
  if (const int error = WriteAll(fd, bytes)) return error;
  errno = 0;
  return SyncStep(fd) == 0 ? 0 : LastError();
}

// Puts the rename itself on the disk; a folder that cannot be synced
// still holds the new file.
void SyncFolder(const std::string& target) {
  const std::string folder = Split(target).first;
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string PrintTemporaryName(const std::string& path, pid_t pid, unsigned n) {
  const auto [folder, name] = Split(path);
  return folder + TemporaryPrefix(name) + std::to_string(pid) + "-" + std::to_string(n);
}

bool IsPrintTemporaryOf(const std::string& path, const std::string& name, pid_t* pid) {
  const std::string prefix = TemporaryPrefix(Split(path).second);
  if (name.compare(0, prefix.size(), prefix) != 0) return false;
  const std::string rest = name.substr(prefix.size());
  const std::size_t dash = rest.find('-');
  long process = 0, count = 0;
  if (dash == std::string::npos || !ParseNumber(rest.substr(0, dash), &process) ||
      !ParseNumber(rest.substr(dash + 1), &count)) {
    return false;
  }
  *pid = static_cast<pid_t>(process);
  return true;
}

bool CanReplaceFile(const std::string& path) {
  const std::string target = Resolved(path);
  if (RefusalOf(target) != 0) return false;
  std::string temporary;
  const int fd = CreateTemporary(target, &temporary);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(temporary.c_str());
  return true;
}

int ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string target = Resolved(path);
  if (const int refusal = RefusalOf(target)) return refusal;
  RemoveStaleTemporaries(target);
  std::string temporary;
  const int fd = CreateTemporary(target, &temporary);
  if (fd < 0) return LastError();
  int error = FillTemporary(fd, target, bytes);
  errno = 0;
  if (::close(fd) != 0 && errno != EINTR && error == 0) error = LastError();
  errno = 0;
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = LastError();
  if (error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  SyncFolder(target);
  return 0;
}

FileWriteSteps SetFileWriteSteps(FileWriteSteps steps) { return std::exchange(Steps(), std::move(steps)); }

}  // namespace platform
