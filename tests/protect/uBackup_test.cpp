// Backup and restore of the database and its settings file: the dated folder and what it holds,
// cancelling, failures that show no success and lose nothing, files that are no Telmora
// database, a backup without settings file, and a restore killed at each of its steps.

#include "uBackup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

#include "FixedClock.h"
#include "IClock.h"
#include "ScriptedMessages.h"
#include "StoreRows.h"
#include "StoreTestSupport.h"
#include "uDataModule.h"
#include "uError.h"
#include "uStartupCompaction.h"

namespace telmora {
namespace {

using test::fileBytes;
using test::FixedClock;
using test::RawDb;

// Returns every PCTIME row as one quoted string, sorted, so two databases compare row for row
// regardless of storage order.
QStringList pcRows(const QString& path) {
    return RawDb(path).column(
        QStringLiteral("SELECT quote(PCSTART)||quote(PCSTOP)||quote(TPC) FROM PCTIME ORDER BY 1"));
}

// Truncate makes the new text replace the file rather than overwrite only its start.
void writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// prog holds the live database and settings file, safe receives backups, and tmp is the
// compaction's temporary folder. The clock is fixed at 15.03.2004 18:00, so the dated backup
// folder name is known in advance.
class BackupTest : public ::testing::Test {
protected:
    // The settings file sets arresti=4, which restores later report as abnormalStops. The
    // compaction hooks skip pauses and send their boxes to the scripted messages.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir root(dir.path());
        ASSERT_TRUE(root.mkdir(QStringLiteral("prog")) && root.mkdir(QStringLiteral("safe")) &&
                    root.mkdir(QStringLiteral("tmp")));
        dbPath = dir.filePath(QStringLiteral("prog/telmora.mdb"));
        iniPath = dir.filePath(QStringLiteral("prog/telmora.ini"));
        safe = dir.filePath(QStringLiteral("safe"));
        TDataModule1::createDatabase(dbPath);
        data = std::make_unique<TDataModule1>(dbPath);
        addPc(1);
        writeText(iniPath,
                  "[opzioni]\nprimoavvio=01/03/2004 10.00.00\n[arrestianomali]\n"
                  "arresti=4\nanomalo=1\n");
        clock.set(2004, 3, 15, 18, 0, 0);
        compaction.tempFolder = dir.filePath(QStringLiteral("tmp"));
        compaction.pause = [](std::chrono::milliseconds) {};
        compaction.plainBox = [this](const QString& t) { messages.plain(t); };
        compaction.errorBox = [this](const QString& t) { messages.error(t); };
    }

    // Adds one PC session at 08:00 on the given day of March 2004, lasting 0.1 in DateTime units.
    void addPc(int day) {
        const DateTime start = encodeDateTime(2004, 3, day, 8, 0, 0);
        test::addPcSession(*data, start, start + 0.1);
    }
    // Each call builds a fresh Backup sharing the fixture's data module, settings path, clock,
    // messages and compaction context.
    Backup backup() { return Backup(*data, iniPath, clock, messages, compaction); }
    // This is the folder a save at the fixture's date produces: the date written as dd.MM.yyyy.
    QString backupFolder() const {
        return QDir(safe).filePath(QStringLiteral("backup Telmora 15.03.2004"));
    }
    // Collects the texts of one message kind, in the order shown.
    QStringList shown(const QString& kind) const {
        QStringList out;
        for (const auto& s : messages.shown) {
            if (s.kind == kind) out << s.text;
        }
        return out;
    }
    // Makes a backup of the live pair as it is now.
    void takeBackup(const Options& options) {
        // Queues safe as the folder chooser's answer. Without a queued answer the chooser counts
        // as cancelled and save returns false.
        messages.folders.push_back(safe);
        ASSERT_TRUE(backup().save(options));
    }

    QTemporaryDir dir;
    QString dbPath, iniPath, safe;
    std::unique_ptr<TDataModule1> data;
    FixedClock clock{0};
    ScriptedMessages messages;
    CompactionContext compaction;
};

// The choosers open in the user's folders: the save on the desktop (home without one), the
// restore in the folder this run's backup wrote, else home; never in the program's folder.
TEST_F(BackupTest, ChoosersOpenOnTheDesktopAndInTheLastBackup) {
    // HOME and XDG_CONFIG_HOME are saved for restoring at the end. user-dirs.dirs points the
    // desktop at $HOME/Scrivania, which does not exist yet.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    const QString home = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/.config")));
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
    writeText(home + QStringLiteral("/.config/user-dirs.dirs"),
              "XDG_DESKTOP_DIR=\"$HOME/Scrivania\"\n");

    // Expected start folders, in order: the first restore opens in home. The save before the
    // desktop exists opens in home. The two saves after it exists open in Scrivania. The restore
    // on later opens in the folder later itself wrote.
    backup().restore({});   // no backup yet in this run: home
    takeBackup(Options{});  // no desktop folder: home
    ASSERT_TRUE(QDir(home).mkdir(QStringLiteral("Scrivania")));
    takeBackup(Options{});
    Backup later = backup();
    messages.folders.push_back(safe);
    ASSERT_TRUE(later.save(Options{}));
    later.restore({});  // cancelled
    EXPECT_EQ(messages.startFolders,
              (std::vector<QString>{home, home, home + QStringLiteral("/Scrivania"),
                                    home + QStringLiteral("/Scrivania"), backupFolder()}));

    // An XDG_CONFIG_HOME that was unset before is removed again rather than set to an empty value.
    qputenv("HOME", oldHome);
    if (oldConfig.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
}

TEST_F(BackupTest, SavesThePairInTheDatedFolderAndASecondBackupReplacesIt) {
    // Day and month are zero-padded and the time of day is ignored.
    EXPECT_EQ(Backup::folderName(encodeDateTime(2004, 3, 5, 1, 2, 3)),
              QStringLiteral("backup Telmora 05.03.2004"));
    Options changed;
    changed.tracciaweb = true;
    changed.hdaylimit = 7;
    takeBackup(changed);
    // A save asks one folder chooser ("Salva in...") and then shows one information box naming the
    // folder.
    EXPECT_EQ(shown(QStringLiteral("folder")), QStringList{QStringLiteral("Salva in...")});
    EXPECT_EQ(shown(QStringLiteral("information")),
              QStringList{QStringLiteral("Backup eseguito\n") + backupFolder()});
    QDir folder(backupFolder());
    // The folder holds just the pair. The copy has the live rows and the same settings bytes as
    // the live file, and it loads the passed options. So save also writes those options into the
    // live settings file.
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("telmora.ini"), QStringLiteral("telmora.mdb")}));
    const QString savedDb = folder.filePath(QStringLiteral("telmora.mdb"));
    EXPECT_EQ(pcRows(savedDb), pcRows(dbPath));
    EXPECT_EQ(fileBytes(folder.filePath(QStringLiteral("telmora.ini"))), fileBytes(iniPath));
    EXPECT_EQ(Settings(folder.filePath(QStringLiteral("telmora.ini"))).loadOptions(), changed);
    // Reading the copy with an empty key must fail with result 26, so the copy needs the key just
    // as the live file does.
    EXPECT_EQ(RawDb(savedDb, "").tryExec(QStringLiteral("SELECT 1 FROM PCTIME")), 26);

    // Later the same day: one more session and other options replace both files.
    addPc(2);
    // A second backup on the same date goes into the same folder. Both files are overwritten, and
    // nothing is added beside them.
    changed.rg = 1;
    takeBackup(changed);
    EXPECT_EQ(pcRows(savedDb).size(), 2);
    EXPECT_EQ(Settings(folder.filePath(QStringLiteral("telmora.ini"))).loadOptions(), changed);
    EXPECT_EQ(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
}

TEST_F(BackupTest, CancellingEitherChooserChangesNothing) {
    // No folder or file answers are queued, so both choosers cancel. The restore chooser was still
    // asked with title Ripristina and file name telmora.mdb.
    const QByteArray db = fileBytes(dbPath), ini = fileBytes(iniPath);
    bool applied = false;
    EXPECT_FALSE(backup().save(Options{}));
    EXPECT_FALSE(backup().restore([&](const RestoredState&) { applied = true; }));
    EXPECT_FALSE(applied);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("folder"));
    EXPECT_EQ(messages.shown[1].text, QStringLiteral("Ripristina|telmora.mdb"));
    EXPECT_EQ(fileBytes(dbPath), db);
    EXPECT_EQ(fileBytes(iniPath), ini);
    EXPECT_TRUE(QDir(safe).isEmpty());
    // prog still holds exactly its two files, so cancelling left no staging files behind.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("prog"))).entryList(QDir::Files).size(), 2);
}

TEST_F(BackupTest, AFolderThatCannotBeWrittenGivesAnErrorAndNoSuccess) {
    // The connection is closed and the paths handed to an unprivileged user, because root ignores
    // the permission bits set below.
    data->closeConnection();
    for (const QString& p : {dir.path(), dir.filePath(QStringLiteral("prog")), dbPath, iniPath,
                             compaction.tempFolder, safe}) {
        test::handToUnprivilegedUser(p);
    }
    // The dated folder exists already but cannot be written into.
    ASSERT_TRUE(QDir(safe).mkdir(QStringLiteral("backup Telmora 15.03.2004")));
    // 0555 lets the user list and enter both folders but not create or write anything in them.
    ASSERT_EQ(::chmod(QFile::encodeName(backupFolder()).constData(), 0555), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(safe).constData(), 0555), 0);
    // The result joins the error text with any information messages, so an empty tail proves no
    // success box followed the failure.
    const std::string out = test::runWithoutRoot([&] {
        messages.folders.push_back(safe);
        std::string result;
        try {
            backup().save(Options{});
        } catch (const Error& e) {
            result = "error: " + e.message().toStdString();
        }
        for (const QString& info : shown(QStringLiteral("information"))) {
            result += " | " + info.toStdString();
        }
        return result;
    });
    EXPECT_EQ(out, ("error: Impossibile scrivere il file " + backupFolder() +
                    "/telmora.mdb: accesso negato.")
                       .toStdString());
    // The failed copy left no partial file in the dated folder.
    EXPECT_TRUE(QDir(backupFolder()).isEmpty());

    // A chosen folder where the dated one cannot be made.
    ASSERT_TRUE(QDir(backupFolder()).removeRecursively());
    // With the dated folder gone and safe read-only, the save fails while making the folder, with
    // its own message.
    const std::string second = test::runWithoutRoot([&] {
        messages.folders.push_back(safe);
        try {
            backup().save(Options{});
        } catch (const Error& e) {
            return "error: " + e.message().toStdString();
        }
        return std::string("saved");
    });
    EXPECT_EQ(second,
              ("error: Impossibile creare la cartella " + backupFolder() + ": accesso negato.")
                  .toStdString());
}

TEST_F(BackupTest, RestoreBringsBackTheSavedPair) {
    // These options go into the backup. The live pair then moves on with another session, default
    // options and arresti=9, so the restore has something to undo.
    Options saved;
    saved.daylimit = true;
    saved.hmonthlimit = 40;
    takeBackup(saved);
    const QStringList savedRows = pcRows(dbPath);
    // Afterwards the live pair moves on.
    addPc(3);
    Settings(iniPath).saveOptions(Options{});
    writeText(iniPath, fileBytes(iniPath).replace("arresti=4", "arresti=9"));
    // Cleared so only the restore's messages are checked.
    messages.shown.clear();

    messages.files.push_back(QDir(backupFolder()).filePath(QStringLiteral("telmora.mdb")));
    std::optional<RestoredState> state;
    // The callback must run before the success box; the check inside it proves that order.
    EXPECT_TRUE(backup().restore([&](const RestoredState& s) {
        EXPECT_TRUE(shown(QStringLiteral("information")).isEmpty()) << "message before refresh";
        state = s;
    }));
    ASSERT_TRUE(state);
    // state carries the backup's options and its arresti=4, not the live 9. settingsKept is false
    // because the backup included a settings file.
    EXPECT_EQ(state->options, saved);
    EXPECT_EQ(state->abnormalStops, 4);
    EXPECT_FALSE(state->settingsKept);
    EXPECT_EQ(shown(QStringLiteral("information")),
              QStringList{QStringLiteral("Ripristino eseguito")});
    EXPECT_EQ(pcRows(dbPath), savedRows);
    EXPECT_EQ(fileBytes(iniPath),
              fileBytes(QDir(backupFolder()).filePath(QStringLiteral("telmora.ini"))));
    // The data module reads the restored file with its next statement.
    data->adoquery.setStatement(Stmt::S22);
    data->adoquery.open();
    // Only the pair remains in prog, with no staging copies left over.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("prog"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("telmora.ini"), QStringLiteral("telmora.mdb")}));
}

// Each chosen file that is no usable Telmora database is refused before anything is touched.
TEST_F(BackupTest, RestoreRefusesAFileThatIsNoTelmoraDatabase) {
    // The chosen database sits beside a valid settings file, so only the database's own content
    // decides the refusal.
    const QString chosenDir = dir.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(chosenDir));
    const QString chosen = QDir(chosenDir).filePath(QStringLiteral("telmora.mdb"));
    writeText(QDir(chosenDir).filePath(QStringLiteral("telmora.ini")), "[opzioni]\nrg=1\n");
    struct Case {
        const char* name;
        std::function<void()> make;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"text file", [&] { writeText(chosen, QByteArray(5000, 'a')); },
         QStringLiteral("non è un database di Telmora o la sua password non è corretta")},
        {"other key",
         [&] { RawDb(chosen, "altra-chiave").exec(QStringLiteral("CREATE TABLE ETIME (A);")); },
         QStringLiteral("non è un database di Telmora o la sua password non è corretta")},
        {"tables missing", [&] { RawDb(chosen).exec(QStringLiteral("CREATE TABLE ALTRO (A);")); },
         QStringLiteral("non contiene le tabelle di Telmora")},
        {"damaged",
         [&] {
             // This case is a real database whose first page is overwritten. Its reason is empty,
             // so only the message's start and end are checked.
             TDataModule1::createDatabase(chosen);
             QFile f(chosen);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(1100);  // inside the first page, behind the header
             f.write(QByteArray(1500, 'q'));
         },
         QStringLiteral("")},
    };
    // The live pair is captured before all cases; each refusal must leave it byte for byte
    // unchanged.
    const QByteArray db = fileBytes(dbPath), ini = fileBytes(iniPath);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the file first means each case builds its file from nothing.
        QFile::remove(chosen);
        c.make();
        messages.files.push_back(chosen);
        messages.shown.clear();
        bool applied = false;
        try {
            backup().restore([&](const RestoredState&) { applied = true; });
            // Reaching this line means restore returned instead of throwing.
            ADD_FAILURE() << "restored";
        } catch (const Error& e) {
            // Every refusal names the chosen file, gives the case's reason, and ends by saying the
            // current data was not touched.
            EXPECT_TRUE(e.message().startsWith(
                QStringLiteral("Il file %1 non può essere ripristinato: ").arg(chosen)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.reason)) << e.message().toStdString();
            EXPECT_TRUE(
                e.message().endsWith(QStringLiteral("I dati attuali non sono stati toccati.")));
        }
        EXPECT_FALSE(applied);
        EXPECT_TRUE(shown(QStringLiteral("information")).isEmpty());
        EXPECT_EQ(fileBytes(dbPath), db);
        EXPECT_EQ(fileBytes(iniPath), ini);
        EXPECT_EQ(QDir(dir.filePath(QStringLiteral("prog"))).entryList(QDir::Files).size(), 2);
    }
}

TEST_F(BackupTest, ADatabaseWithoutSettingsFileKeepsTheLiveSettings) {
    // The backup's settings file is deleted and the live options changed, so the restore has only
    // a database to bring back.
    takeBackup(Options{});
    ASSERT_TRUE(QFile::remove(QDir(backupFolder()).filePath(QStringLiteral("telmora.ini"))));
    Options live;
    live.monthlimit = true;
    Settings(iniPath).saveOptions(live);
    const QByteArray ini = fileBytes(iniPath);
    messages.files.push_back(QDir(backupFolder()).filePath(QStringLiteral("telmora.mdb")));
    std::optional<RestoredState> state;
    EXPECT_TRUE(backup().restore([&](const RestoredState& s) { state = s; }));
    ASSERT_TRUE(state);
    // The live options are kept. abnormalStops is still 4 because the live settings file stays
    // byte for byte as it was.
    EXPECT_TRUE(state->settingsKept);
    EXPECT_EQ(state->options, live);
    EXPECT_EQ(state->abnormalStops, 4);
    EXPECT_EQ(fileBytes(iniPath), ini);
    const QStringList info = shown(QStringLiteral("information"));
    // The first box belongs to the backup. The second, the restore's, adds a note that the current
    // settings were kept.
    ASSERT_EQ(info.size(), 2);
    EXPECT_TRUE(info[1].startsWith(QStringLiteral("Ripristino eseguito\n\n")));
    EXPECT_TRUE(info[1].contains(QStringLiteral("mantenute le impostazioni attuali")));
}

TEST_F(BackupTest, ARestoreThatFailsHalfwayPutsTheDatabaseBack) {
    takeBackup(Options{});
    addPc(4);
    const QStringList liveRows = pcRows(dbPath);
    const QByteArray db = fileBytes(dbPath);
    // The settings file cannot be replaced: a folder stands in its place.
    ASSERT_TRUE(QFile::remove(iniPath));
    ASSERT_TRUE(QDir().mkpath(iniPath + QStringLiteral("/inside")));
    messages.files.push_back(QDir(backupFolder()).filePath(QStringLiteral("telmora.mdb")));
    EXPECT_THROW(backup().restore(nullptr), Error);
    EXPECT_EQ(fileBytes(dbPath), db);
    EXPECT_EQ(pcRows(dbPath), liveRows);
    // Only the database is listed, since the folder is no file, and no staging file remains.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("prog"))).entryList(QDir::Files),
              QStringList{QStringLiteral("telmora.mdb")});
}

// The restore is killed at each step: the database and the settings file are each the old or
// the new one, whole, and the database opens with the key.
TEST_F(BackupTest, AKillDuringARestoreLeavesEachFileWhole) {
    // newRows and newIni are what the backup holds. oldRows and oldIni are the live pair after one
    // more session and default options.
    Options saved;
    saved.rg = 1;
    takeBackup(saved);
    const QStringList newRows = pcRows(dbPath);
    const QByteArray newIni = fileBytes(iniPath);
    addPc(5);
    Settings(iniPath).saveOptions(Options{});
    const QStringList oldRows = pcRows(dbPath);
    const QByteArray oldIni = fileBytes(iniPath);
    const QString chosen = QDir(backupFolder()).filePath(QStringLiteral("telmora.mdb"));
    // The parent's connection is closed so the child's module is the only one using the database.
    data->closeConnection();
    for (const RestoreStep stop : {RestoreStep::DatabaseStaged, RestoreStep::SettingsStaged,
                                   RestoreStep::DatabaseReplaced, RestoreStep::SettingsReplaced}) {
        SCOPED_TRACE(static_cast<int>(stop));
        // Each round forks a child that runs a real restore. The child kills itself with SIGKILL
        // as soon as reached reports the chosen step, so no cleanup of its own runs. _exit(3) is
        // reached only if that step never comes.
        const pid_t pid = ::fork();
        if (pid == 0) {
            TDataModule1 child(dbPath);
            ScriptedMessages answers;
            answers.files.push_back(chosen);
            Backup restore(child, iniPath, clock, answers, compaction);
            restore.reached = [stop](RestoreStep step) {
                if (step == stop) ::raise(SIGKILL);
            };
            restore.restore(nullptr);
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // WIFSIGNALED proves the child died from the signal and did not return normally.
        ASSERT_TRUE(WIFSIGNALED(status));
        // The checks rely on RestoreStep ordering: from DatabaseReplaced on, the database is the
        // backup's. The settings file is new only at SettingsReplaced. At SettingsStaged, for
        // example, both files are still old.
        const bool dbReplaced = stop >= RestoreStep::DatabaseReplaced;
        EXPECT_EQ(pcRows(dbPath), dbReplaced ? newRows : oldRows);
        EXPECT_EQ(fileBytes(iniPath), stop == RestoreStep::SettingsReplaced ? newIni : oldIni);
        // Put the old pair back for the next round.
        if (dbReplaced) {
            // The old database is rebuilt with sessions on days 1 and 5, giving oldRows again. The
            // staged rounds left the live files untouched and need none of this.
            data.reset();
            ASSERT_TRUE(QFile::remove(dbPath));
            TDataModule1::createDatabase(dbPath);
            data = std::make_unique<TDataModule1>(dbPath);
            for (int d : {1, 5}) addPc(d);
            data->closeConnection();
            writeText(iniPath, oldIni);
            ASSERT_EQ(pcRows(dbPath), oldRows);
        }
    }
    // A restore after the kills clears what they left behind.
    messages.files.push_back(chosen);
    // A restore in the parent still succeeds after every killed child. Afterwards prog holds only
    // the pair.
    EXPECT_TRUE(backup().restore(nullptr));
    EXPECT_EQ(pcRows(dbPath), newRows);
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("prog"))).entryList(QDir::Files),
              (QStringList{QStringLiteral("telmora.ini"), QStringLiteral("telmora.mdb")}));
}

TEST_F(BackupTest, TheStartUpCompactionReadsTheClockAndShowsItsBoxes) {
    // The boxes come from compactionThrough(messages), while the fixture's temp folder and no-op
    // pause are kept.
    const CompactionContext boxes = [&] {
        CompactionContext c = compactionThrough(messages);
        c.tempFolder = compaction.tempFolder;
        c.pause = compaction.pause;
        return c;
    }();
    // On the 8th no compaction is attempted. On the 9th it compacts without any box. With the
    // database file removed it fails and shows exactly one plain box about opening the database.
    clock.set(2004, 3, 8, 9, 0, 0);
    EXPECT_EQ(compactAtStartUp(clock, *data, boxes), std::nullopt);
    clock.set(2004, 3, 9, 9, 0, 0);
    EXPECT_EQ(compactAtStartUp(clock, *data, boxes), CompactionOutcome::Compacted);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_TRUE(QFile::remove(dbPath));
    EXPECT_EQ(compactAtStartUp(clock, *data, boxes), CompactionOutcome::Failed);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, QStringLiteral("plain"));
    EXPECT_TRUE(
        messages.shown[0].text.startsWith(QStringLiteral("Impossibile aprire il database")));
}

}  // namespace
}  // namespace telmora
