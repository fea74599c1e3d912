#pragma once
// The file a print to file ends in. The finished document goes to a
// temporary file beside the chosen one, made afresh (never opened over
// anything already there), and is renamed over the chosen file only once
// every byte is written and on the disk. So a print that is killed or runs
// out of room leaves the old file as it was and no partial file under the
// chosen name. A new file gets the permissions the umask gives; a file
// written over keeps its mode. A symbolic link is followed: the file it
// names is replaced, the link stays.
//
// The temporary is a hidden file named after the chosen one and the
// process: ".<name>.part-<pid>-<n>". One left by a killed process (or by an
// earlier process with this one's number) is removed by the next print to
// the same file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <sys/types.h>

namespace platform {

// Whether a print could be written to path: its folder takes a new file
// and a file already there may be written (a read-only one is refused).
bool CanReplaceFile(const std::string& path);

// Writes bytes to path through a temporary beside it; 0 when done, else
// the error number (nothing then changed at path, no temporary left).
int ReplaceFileContents(const std::string& path, std::span<const std::uint8_t> bytes);

// The temporary's name for path, process pid and count n, and whether a
// name in path's folder is one of path's temporaries (with its process).
std::string PrintTemporaryName(const std::string& path, pid_t pid, unsigned n);
bool IsPrintTemporaryOf(const std::string& path, const std::string& name, pid_t* pid);

// The two steps of writing that can fail on a full or failing disk, as
// write(2) and fsync(2) answer; a test replaces them. Returns the previous.
struct FileWriteSteps {
  std::function<ssize_t(int fd, const void* data, std::size_t n)> write;
  std::function<int(int fd)> sync;
};
FileWriteSteps SetFileWriteSteps(FileWriteSteps steps);

}  // namespace platform
