// The render tool's options: each one that should change the picture does,
// and a request it cannot meet ends with a message and code 1.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "tests/support/qt_application.h"
#include "tests/support/case_name.h"

namespace {

// An exitCode of -1 means that the tool did not start, did not finish in time or crashed. It
// differs from both codes the tests expect, 0 and 1, so such a run cannot pass.
struct Rendered {
  int exitCode = -1;
  QString errors;
  QImage image;
};

// Lesson 2 in a small view unless the options say otherwise.
Rendered Render(const std::vector<std::string>& options, bool storedLesson = true) {
  TestApplication();
  // The directory and the picture in it go when this function returns, so the image has to be
  // loaded before that.
  QTemporaryDir dir;
  const QString out = dir.filePath(QStringLiteral("out.png"));
  QStringList arguments;
  // With storedLesson false the caller's options must name the input themselves, or leave it out
  // on purpose.
  if (storedLesson) arguments << "--lesson" << "2";
  arguments << "--width" << "300" << "--height" << "220" << "--out" << out;
  for (const std::string& option : options) arguments << QString::fromStdString(option);
  QProcess process;
  process.start(QStringLiteral(QM_RENDER_PATH), arguments);
  Rendered result;
  // False after 60 seconds or when the program could not be started. The QProcess destructor then
  // kills a process that is still running.
  if (!process.waitForFinished(60000)) return result;
  // exitCode() means nothing after a crash, so the exit status is asked first.
  result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  result.errors = QString::fromLocal8Bit(process.readAllStandardError());
  // A missing or unreadable file leaves the image null. That is no error here, because the failure
  // tests expect no picture.
  result.image.load(out);
  return result;
}

// Render adds lesson 2 to base but not to changed, so changed has to carry its own --lesson or
// --blob.
struct OptionCase {
  const char* name;
  std::vector<std::string> base, changed;
  bool samePicture;
};

class RenderOption : public ::testing::TestWithParam<OptionCase> {};

TEST_P(RenderOption, ChangesThePictureOrNot) {
  const Rendered before = Render(GetParam().base);
  const Rendered after = Render(GetParam().changed, false);
  ASSERT_EQ(before.exitCode, 0) << before.errors.toStdString();
  ASSERT_EQ(after.exitCode, 0) << after.errors.toStdString();
  // Two null images compare equal, so without these checks a row with samePicture set could pass
  // with no picture at all.
  ASSERT_FALSE(before.image.isNull());
  ASSERT_FALSE(after.image.isNull());
  EXPECT_EQ(before.image == after.image, GetParam().samePicture);
}

const std::string Blob2 = QM_BLOB_DIR "/1002.bin";

// The two Reverse rows belong together: the option changes the picture at the default base and
// must leave it alone at base 97, where both runs are given that base.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderOption,
    ::testing::Values(
        OptionCase{"Reverse", {}, {"--lesson", "2", "--reverse"}, false},
        OptionCase{"ReverseAtLatinBaseTurnsNothing", {"--base", "97"}, {"--lesson", "2", "--base", "97", "--reverse"}, true},
        OptionCase{"Base", {}, {"--lesson", "2", "--base", "224"}, false},
        OptionCase{"Size", {}, {"--lesson", "2", "--size", "20"}, false},
        OptionCase{"Top", {}, {"--lesson", "2", "--top", "4"}, false},
        OptionCase{"Highlight", {}, {"--lesson", "2", "--highlight", "10:60"}, false},
        OptionCase{"BlobOfTheStoredLesson", {}, {"--blob", Blob2}, true},
        OptionCase{"OtherLesson", {}, {"--lesson", "3"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The ratio multiplies the pixels, not the requested view: 300 by 220 at ratio 2 is saved as 600
// by 440.
TEST(RenderTool, RatioScalesTheImage) {
  const Rendered plain = Render({});
  const Rendered sharp = Render({"--ratio", "2"});
  ASSERT_EQ(plain.exitCode, 0);
  ASSERT_EQ(sharp.exitCode, 0);
  EXPECT_EQ(plain.image.size(), QSize(300, 220));
  EXPECT_EQ(sharp.image.size(), QSize(600, 440));
}

// The message need only occur somewhere in the error output, so other text around it does no harm.
struct FailureCase {
  const char* name;
  std::vector<std::string> options;
  const char* message;
};

class RenderFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RenderFailure, SaysWhyAndEndsWithOne) {
  const Rendered result = Render(GetParam().options, false);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.errors.contains(QString::fromUtf8(GetParam().message))) << result.errors.toStdString();
}

// Render puts its own --width 300 first, so BadSize passes the option twice and relies on the
// later value, 0, being the one that counts.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderFailure,
    ::testing::Values(FailureCase{"NoInput", {}, "give --lesson, --blob or --text"},
                      FailureCase{"NoSuchLesson", {"--lesson", "9"}, "the lesson could not be loaded"},
                      FailureCase{"NoSuchFile", {"--blob", "/nonexistent/1002.bin"}, "cannot read the input file"},
                      FailureCase{"BadSize", {"--lesson", "1", "--width", "0"}, "bad size"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
