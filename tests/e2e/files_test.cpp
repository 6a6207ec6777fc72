// The files of a person's usage are readable by their owner alone once the program has started,
// whatever mode an older version left them with; a link planted under one of their names is not
// followed.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <csignal>

#include "SimRun.h"

namespace telmora::test {
namespace {

mode_t modeOf(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

TEST(Files, AtStartTheUsageFilesBecomeTheOwnersAloneAndALinkIsNotFollowed) {
    SimRun run;
    const QString victim = run.path(QStringLiteral("victim"));
    for (const QString& name : {QStringLiteral("telmora.ini"), QStringLiteral("victim")}) {
        QFile f(run.path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[opzioni]\nrg=1\n");
    }
    ASSERT_TRUE(QFile::link(victim, run.path(QStringLiteral("telmora.log"))));
    for (const QString& name :
         {QStringLiteral("telmora.mdb"), QStringLiteral("telmora.ini"), QStringLiteral("victim")}) {
        ASSERT_EQ(::chmod(QFile::encodeName(run.path(name)).constData(), 0644), 0);
    }
    run.start(QStringLiteral("2004-03-06 10:00:00"));
    ASSERT_TRUE(run.waitStarted());
    for (const char* name : {"telmora.mdb", "telmora.ini", "telmora.open"}) {
        EXPECT_EQ(modeOf(run.path(QString::fromLatin1(name))), 0600u) << name;
    }
    EXPECT_EQ(modeOf(victim), 0644u) << "the link's target is left alone";
    run.signal(SIGTERM);
    ASSERT_EQ(run.waitExit(), 0);
}

}  // namespace
}  // namespace telmora::test
