// The file a print to file ends in: written beside its place and renamed
// over it only when complete, so a failure at any step leaves the old file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/print/printer_file.h"
#include "tests/support/scoped_hook.h"

namespace {

using platform::FileWriteSteps;

std::span<const std::uint8_t> Bytes(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Gives each test its own folder, so the list of its names can be compared whole and a left-over
// temporary shows.
class PrintFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it picks over the Xs, so this has to be an array that can be
    // changed.
    char pattern[] = "/tmp/print-file-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
    target = folder + "/lesson.pdf";
    // A fixed mask makes the mode of a new file predictable. It belongs to the whole process, so
    // TearDown puts the old one back.
    oldMask_ = ::umask(027);
  }
  void TearDown() override {
    ::umask(oldMask_);
    // rmdir takes only an empty folder; unlink removes a link itself and not what it names.
    for (const std::string& name : Names()) ::unlink((folder + "/" + name).c_str());
    ::rmdir(folder.c_str());
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }
  // A file made by the stream would get 0640 under the mask of 027, so chmod sets the mode asked
  // for, which the mask does not touch.
  static void Write(const std::string& path, const std::string& text, mode_t mode) {
    std::ofstream(path, std::ios::binary) << text;
    ::chmod(path.c_str(), mode);
  }
  // Uses lstat, so a link gives its own mode; 07777 drops the file type, and 0 stands for a
  // missing file.
  static mode_t Mode(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
      while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
      }
      ::closedir(dir);
    }
    // readdir gives no fixed order, and the checks compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::string folder, target;
  std::string document = std::string(100000, 'p');
  ScopedHook<FileWriteSteps> steps{platform::SetFileWriteSteps, {}};

 private:
  mode_t oldMask_ = 0;
};

// Writes up to `room` bytes in all, then answers as a full disk does.
FileWriteSteps DiskWithRoomFor(std::size_t room) {
  // Shared, because copies of a std::function each hold a copy of the lambda and must draw on the
  // same room.
  auto left = std::make_shared<std::size_t>(room);
  return {[left](int fd, const void* data, std::size_t n) -> ssize_t {
            if (*left == 0) {
              errno = ENOSPC;
              return -1;
            }
            // A write larger than the room is cut short: with 50000 left, a call with 100000 bytes
            // gets 50000 written and the next call fails.
            const ssize_t written = ::write(fd, data, std::min(n, *left));
            if (written > 0) *left -= static_cast<std::size_t>(written);
            return written;
          },
          {}};
}

// Both tests below run each case, and a disk filled in one would have no room in the other, hence
// a function that makes the steps.
struct FailureCase {
  const char* name;
  std::function<FileWriteSteps()> steps;  // made afresh for each test
  int error;
};
// googletest finds this by argument type and prints the name instead of the raw bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class PrintFileFailureTest : public PrintFileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PrintFileFailureTest, LeavesTheOldFileAndNoPartialOne) {
  // 0604 differs from the 0640 a new file would get, so the mode check shows that the old file was
  // left alone.
  Write(target, "old", 0604);
  steps.Replace(GetParam().steps());
  EXPECT_EQ(platform::ReplaceFileContents(target, Bytes(document)), GetParam().error);
  EXPECT_EQ(Read(target), "old");
  EXPECT_EQ(Mode(target), 0604u);
  EXPECT_EQ(Names(), std::vector<std::string>{"lesson.pdf"});
}

TEST_P(PrintFileFailureTest, LeavesNoFileWhereThereWasNone) {
  steps.Replace(GetParam().steps());
  EXPECT_EQ(platform::ReplaceFileContents(target, Bytes(document)), GetParam().error);
  EXPECT_EQ(Names(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PrintFileFailureTest,
    ::testing::Values(FailureCase{"DiskFullAtOnce", [] { return DiskWithRoomFor(0); }, ENOSPC},
                      FailureCase{"DiskFullHalfWay", [] { return DiskWithRoomFor(50000); }, ENOSPC},
                      FailureCase{"WriteTakesNothing",
                                  [] {
                                    // Nothing is taken and no errno set: the writer has to stop
                                    // with ENOSPC, as trying again would never end.
                                    return FileWriteSteps{
                                        [](int, const void*, std::size_t) -> ssize_t { return 0; }, {}};
                                  },
                                  ENOSPC},
                      FailureCase{"SyncFails",
                                  [] {
                                    // The empty first step leaves writing as it is, so only the
                                    // sync fails.
                                    return FileWriteSteps{{}, [](int) {
                                                            errno = EIO;
                                                            return -1;
                                                          }};
                                  },
                                  EIO}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintFileTest, ANewFileGetsTheUmasksPermissions) {
  ASSERT_EQ(platform::ReplaceFileContents(target, Bytes(document)), 0);
  EXPECT_EQ(Read(target), document);
  // 0666 less the mask 027 is 0640.
  EXPECT_EQ(Mode(target), 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{"lesson.pdf"});
}

TEST_F(PrintFileTest, AFileWrittenOverKeepsItsMode) {
  Write(target, "old", 0600);
  ASSERT_EQ(platform::ReplaceFileContents(target, Bytes(document)), 0);
  EXPECT_EQ(Read(target), document);
  EXPECT_EQ(Mode(target), 0600u);
}

TEST_F(PrintFileTest, WrittenInPiecesWhenTheSystemTakesPieces) {
  // Seven bytes at most per call, so 100000 bytes take at least 14286 calls, each going on where
  // the last one ended.
  steps.Replace({[](int fd, const void* data, std::size_t n) { return ::write(fd, data, std::min<std::size_t>(n, 7)); },
                 {}});
  ASSERT_EQ(platform::ReplaceFileContents(target, Bytes(document)), 0);
  EXPECT_EQ(Read(target), document);
}

TEST_F(PrintFileTest, ALinkStaysAndTheFileItNamesIsReplaced) {
  Write(folder + "/real.pdf", "old", 0640);
  ASSERT_EQ(::symlink("real.pdf", target.c_str()), 0);
  ASSERT_EQ(platform::ReplaceFileContents(target, Bytes(document)), 0);
  // readlink returns the length, 8 for "real.pdf", and adds no end zero; the zeroed array, filled
  // to one short of its size, supplies it.
  char link[64] = {};
  EXPECT_EQ(::readlink(target.c_str(), link, sizeof link - 1), 8);
  EXPECT_STREQ(link, "real.pdf");
  EXPECT_EQ(Read(folder + "/real.pdf"), document);
}

TEST_F(PrintFileTest, AFolderOrAMissingFolderIsRefused) {
  EXPECT_FALSE(platform::CanReplaceFile(folder));
  EXPECT_EQ(platform::ReplaceFileContents(folder, Bytes(document)), EISDIR);
  EXPECT_FALSE(platform::CanReplaceFile(folder + "/missing/lesson.pdf"));
  EXPECT_EQ(platform::ReplaceFileContents(folder + "/missing/lesson.pdf", Bytes(document)), ENOENT);
  EXPECT_TRUE(platform::CanReplaceFile(target));
  EXPECT_EQ(Names(), std::vector<std::string>{}) << "the check leaves nothing behind";
}

TEST_F(PrintFileTest, AReadOnlyFileIsRefused) {
  if (::geteuid() == 0) GTEST_SKIP() << "the superuser may write any file";
  // A rename needs permission to write the folder, not the file, so the refusal has to come from a
  // check of the file itself.
  Write(target, "old", 0444);
  EXPECT_FALSE(platform::CanReplaceFile(target));
  EXPECT_EQ(platform::ReplaceFileContents(target, Bytes(document)), EACCES);
  EXPECT_EQ(Read(target), "old");
}

TEST(PrintTemporaryName, NamesTheFileAndTheProcess) {
  EXPECT_EQ(platform::PrintTemporaryName("/a/b/lesson.pdf", 42, 3), "/a/b/.lesson.pdf.part-42-3");
  EXPECT_EQ(platform::PrintTemporaryName("lesson.pdf", 42, 0), ".lesson.pdf.part-42-0");
  struct Case {
    const char* name;
    bool ours;
    pid_t pid;
  };
  // A name counts when a dot, the file's name, ".part-", a process number, a hyphen and a counter
  // fill it to the end. 99999999999 has the right form but does not fit a pid_t.
  for (const Case& c : {Case{".lesson.pdf.part-42-3", true, 42}, Case{".lesson.pdf.part-7-0", true, 7},
                        Case{".lesson.pdf.part-42", false, 0}, Case{".lesson.pdf.part-42-", false, 0},
                        Case{".lesson.pdf.part--3", false, 0}, Case{".lesson.pdf.part-4x-3", false, 0},
                        Case{".lesson.pdf.part-42-3.pdf", false, 0}, Case{".other.pdf.part-42-3", false, 0},
                        Case{".lesson.pdf.part-99999999999-0", false, 0}, Case{"lesson.pdf", false, 0},
                        Case{"lesson.pdf.part-42-3", false, 0}}) {
    pid_t pid = 0;
    EXPECT_EQ(platform::IsPrintTemporaryOf("/a/b/lesson.pdf", c.name, &pid), c.ours) << c.name;
    if (c.ours) {
      EXPECT_EQ(pid, c.pid) << c.name;
    }
  }
}

// A print killed while writing leaves its temporary; the next print to the
// same file removes those no running process writes, and nothing else.
TEST_F(PrintFileTest, TheNextPrintRemovesTemporariesOfProcessesGone) {
  // The child ends at once with _exit, which runs none of the exit handlers it inherited from the
  // test. Waiting for it removes the zombie, so its number names no process any more.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
  const std::string stale = platform::PrintTemporaryName(target, gone, 0);
  // Carries the number of this running process, yet it has to go too: it is not in the expected
  // names below.
  const std::string ownOld = platform::PrintTemporaryName(target, ::getpid(), 0);
  // The parent process is still running, so this one has to stay.
  const std::string running = platform::PrintTemporaryName(target, ::getppid(), 1);
  const std::string otherFile = platform::PrintTemporaryName(folder + "/other.pdf", gone, 0);
  for (const std::string& path : {stale, ownOld, running, otherFile, folder + "/lesson.pdf.bak"}) {
    Write(path, "part", 0600);
  }
  ASSERT_EQ(platform::ReplaceFileContents(target, Bytes(document)), 0);
  EXPECT_EQ(Read(target), document);
  const std::string runningName = running.substr(folder.size() + 1);
  const std::string otherName = otherFile.substr(folder.size() + 1);
  std::vector<std::string> expected = {runningName, otherName, "lesson.pdf", "lesson.pdf.bak"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
}

// A name already taken beside the file (a link planted there) is never
// opened: the temporary takes the next name.
TEST_F(PrintFileTest, ANameAlreadyTakenIsNotUsed) {
  Write(folder + "/elsewhere", "keep", 0600);
  const std::string planted = platform::PrintTemporaryName(target, ::getpid(), 0);
  ASSERT_EQ(::symlink("elsewhere", planted.c_str()), 0);
  EXPECT_TRUE(platform::CanReplaceFile(target));
  EXPECT_EQ(Mode(planted), 0777u) << "the link is still there";
  // A temporary opened through the link would have changed or emptied this file.
  EXPECT_EQ(Read(folder + "/elsewhere"), "keep");
}

}  // namespace
