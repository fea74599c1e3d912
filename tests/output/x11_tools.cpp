/*
 * Starts a throwaway X server and turns book source and printed PDF files into text and rectangles
 * that tests can compare. Both PDF readers run pdftotext and return an empty list when it fails,
 * so a caller can poll them until the file is complete enough to parse.
 */
#include "tests/output/x11_tools.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

// Xvfb picks a free display itself and writes its number and a newline to the pipe, so reading the
// number also waits until the server is up.
PrivateDisplay::PrivateDisplay() {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    // Reached only when exec fails. _exit skips the exit handlers and buffered output the child
    // copied from the test process.
    _exit(127);
  }
  // The parent's write end must be closed before reading: if Xvfb dies without writing, read then
  // meets end of file instead of blocking, and name_ stays empty.
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) name_ = ":" + number;
}

PrivateDisplay::~PrivateDisplay() {
  // After a failed fork pid_ is -1, and kill(-1) would signal every process the user may signal.
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
}

QString SourceParagraphs(const QString& fileName) {
  QFile file(QStringLiteral(QM_BOOK_DIR "/") + fileName);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QRegularExpression directive(u"^@run\\s+style=(\\S+)(?:\\s+measure=(\\S+))?"_qs);
  QString all, paragraph;
  int style = -1;
  // Writes out the run collected so far; a style of -1 means no @run line has been met yet.
  auto finish = [&] {
    if (style < 0) return;
    // The indent and any other blank at a line's end are not copied.
    QString line = paragraph;
    while (line.endsWith(' ')) line.chop(1);
    all += line + "\n" + ((style & 0x80) ? "\n" : "");
  };
  for (const QString& raw : QString::fromUtf8(file.readAll()).split('\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QRegularExpressionMatch m = directive.match(line);
    if (m.hasMatch()) {
      finish();
      // Base 0 accepts hex: 0x81 is read as 129, whose 0x80 bit makes finish add a blank line
      // after the run.
      style = m.captured(1).toInt(nullptr, 0);
      paragraph.clear();
    } else {
      paragraph += (paragraph.isEmpty() ? "" : " ") + line;
    }
  }
  // No directive follows the last run, so it is written here.
  finish();
  return all;
}

QStringList PdfPages(const QString& path) {
  QProcess text;
  text.start("pdftotext", {"-layout", path, "-"});
  if (!text.waitForFinished(30000) || text.exitCode() != 0) return {};
  // pdftotext ends each page with a form feed, so two pages split into three pieces and the empty
  // last one is dropped.
  QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QChar('\f'));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  for (QString& page : pages) page.remove(QRegularExpression(u"[\u202A-\u202E()]"_qs));
  return pages;
}

QList<PdfPageLines> PdfLines(const QString& path) {
  QProcess text;
  text.start("pdftotext", {"-bbox-layout", path, "-"});
  if (!text.waitForFinished(30000) || text.exitCode() != 0) return {};
  const QString xml = QString::fromUtf8(text.readAllStandardOutput());
  const QRegularExpression tag(
      uR"re(<(page|line) (?:width="([\d.]+)" height="([\d.]+)"|xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)"))re"_qs);
  QList<PdfPageLines> pages;
  // Matches come in document order, so each line belongs to the page added last. Groups 2 and 3
  // hold a page's size, 4 to 7 a line's corners.
  for (const QRegularExpressionMatch& m : tag.globalMatch(xml)) {
    if (m.captured(1) == "page") {
      pages.append({QSizeF(m.captured(2).toDouble(), m.captured(3).toDouble()), {}});
    } else if (!pages.isEmpty()) {
      pages.last().lines.append(QRectF(QPointF(m.captured(4).toDouble(), m.captured(5).toDouble()),
                                       QPointF(m.captured(6).toDouble(), m.captured(7).toDouble())));
    }
  }
  return pages;
}

bool ProgramsInstalled(const QStringList& programs) {
  for (const QString& program : programs) {
    if (QStandardPaths::findExecutable(program).isEmpty()) return false;
  }
  return true;
}
