// The programs as a package installs them: per-user files beside a read-only program, and the
// command lines.

#include <gtest/gtest.h>

#include <QDir>
#include <QThread>
#include <csignal>

#include "QtPrinters.h"
#include "SimRun.h"
#include "telmora_version.h"

namespace telmora::test {
namespace {

const QString kBin = QStringLiteral(TELMORA_BIN_DIR);

TEST(Installed, TheFilesGoToTheUsersFolderWhereASecondStartFindsThem) {
    SimRun run(QStringLiteral("sim/telmora"), SimRun::Layout::Installed);
    const QString shipped = run.path(QStringLiteral("root/share/telmora/telmora.mdb"));
    ASSERT_FALSE(QFile::exists(run.dbPath()));

    QString firstStart;
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        run.start();
        ASSERT_TRUE(run.waitStarted());
        if (start == 1) {
            firstStart = run.settings().readString(QStringLiteral("opzioni"),
                                                   QStringLiteral("primoavvio"), QString());
        }
        QThread::sleep(1);
        run.signal(SIGTERM);
        ASSERT_EQ(run.waitExit(), 0);
        EXPECT_EQ(run.pcRows().size(), static_cast<size_t>(start)) << "one session per run";
    }
    EXPECT_EQ(run.settings().readString(QStringLiteral("opzioni"), QStringLiteral("primoavvio"),
                                        QString()),
              firstStart)
        << "the second start read the settings of the first";
    EXPECT_TRUE(readRows(shipped, QStringLiteral("SELECT PCSTART FROM PCTIME")).empty())
        << "the shipped database stays empty";
    EXPECT_EQ(QDir(run.path(QStringLiteral("root/bin"))).entryList(QDir::Files),
              QStringList{QStringLiteral("telmora")})
        << "nothing is written beside the installed program";
    EXPECT_TRUE(QFileInfo(run.path(QStringLiteral("xdg-data/telmora"))).isDir());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFileInfo(run.path(QStringLiteral("xdg-data/telmora"))).permissions() & others)
        << "the folder is its owner's only";
    const QString autostart =
        run.readFile(QStringLiteral("home/.config/autostart/Telmora.desktop"));
    EXPECT_TRUE(autostart.contains(QStringLiteral("Exec=") + run.programPath()))
        << autostart.toStdString();
}

// Each program asked with arguments, in a folder of its own: what it prints, its status, and
// that a program that ended at once wrote nothing.
TEST(Installed, CommandLines) {
    const QString usage = QStringLiteral("Uso: telmora [--version | --help]\n");
    struct Case {
        const char* what;
        QString program;  // the run's copy of the simulated program, or a tool of the build
        QStringList args;
        int status;
        QString out;       // what standard output holds (empty: nothing)
        QString errStart;  // how standard error begins (empty: nothing on it)
    };
    const Case cases[] = {
        {"version",
         {},
         {QStringLiteral("--version")},
         0,
         QStringLiteral("telmora " TELMORA_VERSION "\n"),
         {}},
        {"help", {}, {QStringLiteral("--help")}, 0, usage, {}},
        {"an unknown option",
         {},
         {QStringLiteral("--verbose")},
         2,
         {},
         QStringLiteral("telmora: argomento non riconosciuto: --verbose\n") + usage},
        {"a Qt option",
         {},
         {QStringLiteral("-platform"), QStringLiteral("offscreen")},
         2,
         {},
         QStringLiteral("telmora: argomento non riconosciuto: -platform\n")},
        {"a second argument after --version",
         {},
         {QStringLiteral("--version"), QStringLiteral("x")},
         2,
         {},
         QStringLiteral("telmora: argomento non riconosciuto: x\n")},
        {"report version",
         QStringLiteral("telmora-report"),
         {QStringLiteral("--version")},
         0,
         QStringLiteral("telmora-report " TELMORA_VERSION "\n"),
         {}},
        {"report help",
         QStringLiteral("telmora-report"),
         {QStringLiteral("--help")},
         0,
         QStringLiteral("Uso: telmora-report"),
         {}},
        {"report unknown",
         QStringLiteral("telmora-report"),
         {QStringLiteral("--verbose")},
         2,
         {},
         QStringLiteral("Uso: telmora-report")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SimRun run;
        QProcess p;
        p.setProcessEnvironment(run.environment());
        p.setWorkingDirectory(run.path(QString()));
        p.start(c.program.isEmpty() ? run.programPath() : kBin + QLatin1Char('/') + c.program,
                c.args);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.status);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        if (c.out.isEmpty()) {
            EXPECT_EQ(out, QString());
        } else {
            EXPECT_TRUE(out.startsWith(c.out)) << out.toStdString();
        }
        if (c.errStart.isEmpty()) {
            EXPECT_EQ(err, QString());
        } else {
            EXPECT_TRUE(err.startsWith(c.errStart)) << err.toStdString();
        }
        EXPECT_FALSE(QFile::exists(run.path(QStringLiteral("telmora.ini"))));
        EXPECT_FALSE(QFile::exists(run.path(QStringLiteral("home/.config/autostart"))));
    }
    // Without arguments the program runs, and prints nothing.
    SimRun run;
    QProcess& p = run.start();
    ASSERT_TRUE(run.waitStarted());
    run.signal(SIGTERM);
    ASSERT_EQ(run.waitExit(), 0);
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray());
}

}  // namespace
}  // namespace telmora::test
