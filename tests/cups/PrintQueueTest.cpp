// Prints the three kinds of pages through a real CUPS queue: a server of the
// test's own on a socket in a temporary folder, with a cups-pdf queue, and
// reads the document that cups-pdf writes back.
#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include "PrintTestSupport.h"
#include "printing/PrintedPagesUnit.h"
#include "records/ListStates.h"
#include "records/SurveyUnit.h"
#include "tests/support/TestRecords.h"

namespace {

// The test is skipped when either of these two files is absent. Ppd is also what lpadmin gets to
// describe the queue, and the queue's cups-pdf:/ address makes the server run Backend.
const char *const Ppd = "/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd";
const char *const Backend = "/usr/lib/cups/backend/cups-pdf";
const QString Queue = QStringLiteral("TarnwickQueueTest");

// True only when the file opened and took the full UTF-8 length of Text. F closes on return, which
// flushes it, so a configuration file is on disk before the server starts.
bool WriteFile(const QString &Name, const QString &Text) {
  QFile F(Name);
  return F.open(QIODevice::WriteOnly) && F.write(Text.toUtf8()) == Text.toUtf8().size();
}

// A CUPS server of its own, stopped by its process id however the test ends.
class TCupsServer {
public:
  // A failed ASSERT returns from the test body at once, so the destructor is what stops the server
  // on those paths too.
  ~TCupsServer() { Stop(); }

  // Lays out a server root below Root, starts Program on it and waits until a client gets an
  // answer. On false the process may still be running; Stop, through the destructor, ends it.
  bool Start(const QString &Program, const QString &Root) {
    FSocket = Root + QStringLiteral("/cups.sock");
    for (const char *Sub : {"spool", "spool/tmp", "cache", "state", "log", "ppd"})
      QDir(Root).mkpath(QString::fromLatin1(Sub));
    // One arg call replaces every %1, so the server's spool, cache, state and logs stay below
    // Root.
    const QString Files =
        QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\n"
                       "CacheDir %1/cache\nStateDir %1/state\n"
                       "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                       "PageLog %1/log/page_log\nServerBin /usr/lib/cups\n"
                       "DataDir /usr/share/cups\n")
            .arg(Root);
    // Listening on a socket path alone opens no network port, so a system CUPS can run beside this
    // one. Without authentication, lpadmin can add the queue with no password prompt.
    const QString Daemon = QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                          "DefaultAuthType None\n<Location />\n  Order allow,deny\n"
                                          "  Allow all\n</Location>\n<Location /admin>\n"
                                          "  Order allow,deny\n  Allow all\n</Location>\n")
                               .arg(FSocket);
    if (!WriteFile(Root + QStringLiteral("/cups-files.conf"), Files) ||
        !WriteFile(Root + QStringLiteral("/cupsd.conf"), Daemon))
      return false;
    // The -f option keeps cupsd in the foreground. Otherwise it would detach, and FProcess would
    // hold the id of a process that has ended, leaving Stop nothing to signal.
    FProcess.setProgram(Program);
    FProcess.setArguments({QStringLiteral("-f"), QStringLiteral("-c"), Root + "/cupsd.conf",
                           QStringLiteral("-s"), Root + "/cups-files.conf"});
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.start();
    if (!FProcess.waitForStarted(10000))
      return false;
    QElapsedTimer Clock;
    Clock.start();
    while (Clock.elapsed() < 15000 && FProcess.state() == QProcess::Running) {
      // The socket file can exist before the server answers on it, so a client call has to succeed
      // as well.
      if (QFile::exists(FSocket) && Run(QStringLiteral("lpstat"), {QStringLiteral("-r")}) == 0)
        return true;
      QThread::msleep(100);
    }
    return false;
  }

  // Asks politely first and kills after ten seconds. Does nothing when the process was never
  // started or has already ended.
  void Stop() {
    if (FProcess.state() == QProcess::NotRunning)
      return;
    FProcess.terminate(); // SIGTERM to this process id only
    if (!FProcess.waitForFinished(10000)) {
      FProcess.kill();
      FProcess.waitForFinished(5000);
    }
  }

  // Runs a CUPS client program against this server.
  int Run(const QString &Program, const QStringList &Arguments) {
    // Gives the program's exit code, or -1 when it did not start, did not finish within 30 seconds
    // or crashed. FLastOutput changes only when the program finished.
    QProcess P;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    // Set for the child alone; this process gets the same variable later, through qputenv.
    Env.insert(QStringLiteral("CUPS_SERVER"), FSocket);
    P.setProcessEnvironment(Env);
    P.setProcessChannelMode(QProcess::MergedChannels);
    P.start(Program, Arguments);
    if (!P.waitForFinished(30000))
      return -1;
    FLastOutput = QString::fromLocal8Bit(P.readAll());
    return P.exitStatus() == QProcess::NormalExit ? P.exitCode() : -1;
  }

  QString Socket() const { return FSocket; }
  QString Output() { return QString::fromLocal8Bit(FProcess.readAll()); }
  QString FLastOutput;

private:
  QProcess FProcess;
  QString FSocket;
};

// Where cups-pdf puts a job of this user: ${HOME}/PDF of the job's owner.
QString OutputFolder() {
  // The home folder comes from the password database, not from the HOME variable. An unknown user
  // gives an empty string.
  const passwd *P = getpwuid(getuid());
  return P ? QString::fromLocal8Bit(P->pw_dir) + QStringLiteral("/PDF") : QString();
}

} // namespace

TEST(PrintQueue, ThreeKindsOfPagesThroughACupsPdfQueue) {
  const QString Cupsd = QStandardPaths::findExecutable(
      QStringLiteral("cupsd"),
      {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin"), QStringLiteral("/sbin")});
  if (Cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty() ||
      !QFile::exists(QString::fromLatin1(Ppd)) || !QFile::exists(QString::fromLatin1(Backend)))
    GTEST_SKIP() << "cups and printer-driver-cups-pdf are not installed";
  if (geteuid() != 0)
    GTEST_SKIP() << "cups-pdf runs only under a CUPS server started as root";

  // The server's socket lies in this folder, and a Unix socket path may hold only about a hundred
  // bytes, so a long name here could stop the server from listening.
  QTemporaryDir Dir(QDir::tempPath() + QStringLiteral("/twcups-XXXXXX"));
  ASSERT_TRUE(Dir.isValid());
  // The server's filters run as its own user and must reach the spool.
  QFile::setPermissions(Dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
  // Declared after Dir and so destroyed before it: the server is stopped before its folder is
  // removed.
  TCupsServer Server;
  ASSERT_TRUE(Server.Start(Cupsd, Dir.path())) << Server.Output().toStdString();
  // The place of -E matters: after -p it enables the queue and lets it accept jobs, while before
  // -p it would ask for encryption.
  ASSERT_EQ(
      Server.Run(QStringLiteral("lpadmin"),
                 {QStringLiteral("-p"), Queue, QStringLiteral("-E"), QStringLiteral("-v"),
                  QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), QString::fromLatin1(Ppd)}),
      0)
      << Server.FLastOutput.toStdString();

  // This process asks the test's server, and it is the first CUPS use here.
  qputenv("CUPS_SERVER", Server.Socket().toLocal8Bit());
  ASSERT_TRUE(QPrinterInfo::availablePrinterNames().contains(Queue));

  TListStates States{*TestRecords()};
  // Lists persons 0, 25, 50 and so on, so the printed list has entries; a StoneIndex of -1 means
  // the person has no stone to show.
  for (int i = 0; i < PersonCount; i += 25)
    States.SetListState(i, PersonTable[i].StoneIndex == -1 ? uint8_t(lsListedNoStone)
                                                           : uint8_t(lsListed));
  // The process id keeps a file left by another run from matching. The title holds no wildcard
  // characters, since it goes into the search pattern below.
  const QString Title =
      QStringLiteral("tarnwickqueuetest%1").arg(QCoreApplication::applicationPid());
  int Pages = 0;
  {
    QPrinter Printer(QPrinter::HighResolution);
    Printer.setPrinterName(Queue);
    Printer.setDocName(Title);
    // With the PDF format Qt would write a file itself and the pages would never pass through the
    // queue.
    ASSERT_EQ(Printer.outputFormat(), QPrinter::NativeFormat);
    Pages = PrintPages(Printer, {true, true, true}, {{0.405, 0.395, 0.13, 0.07}, 400, 0.4}, States);
  }
  ASSERT_GE(Pages, 3);

  // cups-pdf names the file after the job's title.
  const QDir Out(OutputFolder());
  QString Found;
  QElapsedTimer Clock;
  Clock.start();
  // The job is converted after PrintPages has returned, so the folder is polled for up to two
  // minutes. A file counts only once it reads as having pages, which passes over one still being
  // written.
  while (Found.isEmpty() && Clock.elapsed() < 120000) {
    for (const QString &Name : Out.entryList({QStringLiteral("*%1*.pdf").arg(Title)}, QDir::Files))
      if (printtest::PageCount(Out.filePath(Name)) > 0)
        Found = Out.filePath(Name);
    if (Found.isEmpty())
      QThread::msleep(250);
  }
  ASSERT_FALSE(Found.isEmpty()) << "no output in " << Out.path().toStdString() << "\n"
                                << Server.Output().toStdString();
  // Not an ASSERT, so the file is removed from the user's folder even when the page count is
  // wrong.
  EXPECT_EQ(printtest::PageCount(Found), Pages);
  QFile::remove(Found);
}
