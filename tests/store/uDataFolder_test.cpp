// Where the database, settings and log live: beside a portable program, per user for an
// installed one, with the shipped empty database copied at the first start.

#include "uDataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace telmora {
namespace {

// A temporary root with <root>/bin (the program's folder) and a HOME of its own; the variables
// it changes are put back afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    // Each variable is saved with its value and whether it was set at all, so TearDown can put
    // back an unset variable as unset rather than as empty.
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("bin"));
        QDir(root.path()).mkpath(QStringLiteral("home"));
        for (const char* name : {"HOME", "XDG_DATA_HOME"}) {
            saved.emplace_back(name, qgetenv(name), qEnvironmentVariableIsSet(name));
        }
        // HOME points into the root, so the per-user folder becomes
        // <root>/home/.local/share/telmora and never lands in the real home of whoever runs the
        // tests.
        qputenv("HOME", QFile::encodeName(path(QStringLiteral("home"))));
        qunsetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        // Owner write goes back on bin first: one test takes it away, and the files in a folder
        // without write permission cannot be deleted when the temporary root is removed.
        QFile::setPermissions(bin(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        for (const auto& [name, value, set] : saved) {
            if (set) {
                qputenv(name, value);
            } else {
                qunsetenv(name);
            }
        }
    }

    QString path(const QString& name) const { return root.filePath(name); }
    QString bin() const { return path(QStringLiteral("bin")); }
    // Parent folders are made first, so a caller can name a file in a tree that does not exist
    // yet, such as share/telmora/telmora.mdb.
    static void write(const QString& file, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as empty bytes, so a comparison with the expected bytes
    // fails instead of the test stopping.
    static QByteArray read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void ship() { write(path(QStringLiteral("share/telmora/telmora.mdb")), "empty database"); }

    QTemporaryDir root;
    std::vector<std::tuple<const char*, QByteArray, bool>> saved;
};

TEST_F(DataFolderTest, WhereTheFilesLive) {
    const QString perUser = path(QStringLiteral("home/.local/share/telmora"));
    struct Case {
        const char* what;
        bool databaseBeside, shipped;
        QString dataHome;  // XDG_DATA_HOME; null: unset
        QString expected;
    };
    // A database beside the program, or nothing shipped, keeps the files in bin; only a shipped
    // database with none beside the program moves them per user, under XDG_DATA_HOME when it is an
    // absolute path, else under HOME.
    const Case cases[] = {
        {"a portable copy with its database", true, false, {}, bin()},
        {"a portable copy whose database is still to be made", false, false, {}, bin()},
        {"a portable copy with its database, though one is shipped", true, true, {}, bin()},
        {"installed in a writable folder (root's /usr/bin)", false, true, {}, perUser},
        {"installed, XDG_DATA_HOME set", false, true, path(QStringLiteral("data")),
         path(QStringLiteral("data/telmora"))},
        {"installed, XDG_DATA_HOME empty", false, true, QStringLiteral(""), perUser},
        {"installed, XDG_DATA_HOME relative", false, true, QStringLiteral("data"), perUser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no database in bin and no shipped tree, so the case before cannot
        // decide the result.
        QFile::remove(path(QStringLiteral("bin/telmora.mdb")));
        QDir(path(QStringLiteral("share"))).removeRecursively();
        if (c.databaseBeside) write(path(QStringLiteral("bin/telmora.mdb")), "db");
        if (c.shipped) ship();
        // A null dataHome leaves the variable unset, while QStringLiteral("") sets it to an empty
        // value; the table expects both the empty and the relative value to fall back to HOME,
        // like the unset one.
        if (c.dataHome.isNull()) {
            qunsetenv("XDG_DATA_HOME");
        } else {
            qputenv("XDG_DATA_HOME", QFile::encodeName(c.dataHome));
        }
        const DataFolder folder = locateDataFolder(bin());
        EXPECT_EQ(folder.path, c.expected);
        // perUser is expected exactly when the folder is not bin: true for <root>/data/telmora,
        // false for the three portable cases.
        EXPECT_EQ(folder.perUser, c.expected != bin());
        EXPECT_EQ(folder.shippedDatabase, path(QStringLiteral("share/telmora/telmora.mdb")));
    }
}

TEST_F(DataFolderTest, AReadOnlyProgramFolderKeepsNoFiles) {
    // Root writes into a folder whatever its permission bits, so this case cannot be shown when
    // running as root.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    write(path(QStringLiteral("bin/telmora.mdb")), "db");
    // With a database beside it bin would be a portable copy, but without write permission the
    // files are still expected to go per user.
    QFile::setPermissions(bin(), QFile::ReadOwner | QFile::ExeOwner);
    const DataFolder folder = locateDataFolder(bin());
    EXPECT_TRUE(folder.perUser);
    EXPECT_EQ(folder.path, path(QStringLiteral("home/.local/share/telmora")));
}

TEST_F(DataFolderTest, TheFirstStartCopiesTheShippedDatabaseAndLaterOnesKeepTheirs) {
    ship();
    const DataFolder folder = locateDataFolder(bin());
    ASSERT_TRUE(folder.perUser);
    // An empty string is the success result; a failure comes back as the message.
    EXPECT_EQ(prepareDataFolder(folder), QString());
    EXPECT_EQ(read(folder.database()), QByteArray("empty database"));
    // The folder made for the copy must have every group and other permission bit off.
    EXPECT_EQ(QFileInfo(folder.path).permissions() &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                   QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_FALSE(QFile::exists(folder.database() + QStringLiteral(".part")));

    // A database changed after the first start is kept by the next prepare, not replaced by the
    // shipped copy.
    write(folder.database(), "recorded use");
    EXPECT_EQ(prepareDataFolder(folder), QString());
    EXPECT_EQ(read(folder.database()), QByteArray("recorded use"));
}

TEST_F(DataFolderTest, WithNothingShippedTheFolderIsMadeButNoDatabase) {
    const DataFolder folder{path(QStringLiteral("home/.local/share/telmora")),
                            path(QStringLiteral("share/telmora/telmora.mdb")), true};
    EXPECT_EQ(prepareDataFolder(folder), QString());
    EXPECT_TRUE(QFileInfo(folder.path).isDir());
    EXPECT_FALSE(QFile::exists(folder.database()));
}

TEST_F(DataFolderTest, AFolderThatCannotBeMadeIsReportedInItalian) {
    ship();
    // A regular file at home/.local stands where a folder must be, so making
    // home/.local/share/telmora cannot succeed.
    write(path(QStringLiteral("home/.local")), "a file where the folder should be");
    const DataFolder folder = locateDataFolder(bin());
    const QString problem = prepareDataFolder(folder);
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Impossibile creare la cartella ") + folder.path))
        << problem.toStdString();
    EXPECT_FALSE(QFile::exists(folder.database()));
}

}  // namespace
}  // namespace telmora
