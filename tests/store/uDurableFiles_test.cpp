// Every file of a person's usage is readable by its owner alone, whichever step writes it; files
// an older version left open are closed at start, never through a link and never another's.

#include "uDurableFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "StoreTestSupport.h"
#include "uDataModule.h"
#include "uIniFile.h"

namespace telmora {
namespace {

using test::writeBytes;

// lstat reports a link itself rather than the file it points to; the mask keeps the permission,
// setuid, setgid and sticky bits, and a path that cannot be read reports 0.
mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

TEST(DurableFiles, EveryWriterMakesFilesForTheirOwnerAlone) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString source = dir.filePath(QStringLiteral("source"));
    writeBytes(source, "bytes");
    // The source is 0644, so a copy ending at 0600 shows that the copy does not carry the source's
    // mode.
    setMode(source, 0644);
    const struct {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"a new database", [&] { TDataModule1::createDatabase(target); }},
        {"a settings file",
         [&] { IniFile(target).writeBool(QStringLiteral("a"), QStringLiteral("b"), true); }},
        {"a file replaced",
         [&] {
             writeBytes(target, "old");
             setMode(target, 0644);
             replaceFileDurably(target, "new", QStringLiteral("test"));
         }},
        {"a copy over an open file",
         [&] {
             writeBytes(target, "old");
             setMode(target, 0666);
             copyDurably(source, target, QStringLiteral("test"));
         }},
        {"a staged copy left by a stopped run",
         [&] {
             writeBytes(target, "old");
             setMode(target, 0644);
             copyToStaging(source, target, QStringLiteral("test"));
         }},
    };
    // The target is removed before each case, so each writer is seen making or replacing it; older
    // targets at 0644 or 0666 must still end at 0600.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(target);
        c.write();
        EXPECT_EQ(modeOf(target), 0600u);
    }
}

TEST(DurableFiles, AtStartOnlyTheUsersOwnFilesAreClosedAndNeverThroughALink) {
    QTemporaryDir dir;
    const QString own = dir.filePath(QStringLiteral("telmora.ini"));
    writeBytes(own, "x");
    setMode(own, 0644);
    // The user's own regular file is narrowed from 0644 to 0600.
    keepToOwner(own);
    EXPECT_EQ(modeOf(own), 0600u);

    const QString victim = dir.filePath(QStringLiteral("victim"));
    writeBytes(victim, "x");
    setMode(victim, 0644);
    const QString link = dir.filePath(QStringLiteral("telmora.log"));
    ASSERT_TRUE(QFile::link(victim, link));
    // Called on a link, keepToOwner must leave the file it points to at 0644.
    keepToOwner(link);
    EXPECT_EQ(modeOf(victim), 0644u) << "a link is not followed";

    const QString folder = dir.filePath(QStringLiteral("telmora.open"));
    ASSERT_TRUE(QDir().mkpath(folder));
    setMode(folder, 0755);
    // A folder keeps 0755, since only regular files are narrowed.
    keepToOwner(folder);
    EXPECT_EQ(modeOf(folder), 0755u) << "only regular files";

    if (::geteuid() == 0) {
        // Root runs the tests here: a file handed to another user is not root's own.
        const QString others = dir.filePath(QStringLiteral("telmora.mdb"));
        writeBytes(others, "x");
        setMode(others, 0644);
        // Handed to uid 65534, the file belongs to another user and must keep 0644 after
        // keepToOwner.
        ASSERT_EQ(::chown(QFile::encodeName(others).constData(), 65534, 65534), 0);
        keepToOwner(others);
        EXPECT_EQ(modeOf(others), 0644u);
    }
}

}  // namespace
}  // namespace telmora
