// Page capture on the real program: the simulated browser's answers stored while online, each
// new page once, nothing while offline, and a page shown again after a reconnection stored again.

#include <gtest/gtest.h>

#include <QThread>
#include <csignal>

#include "SimRun.h"

namespace telmora::test {
namespace {

QString page(const char* name) {
    return QStringLiteral("\"http://example.org/%1\",\"Pagina %1\"").arg(QLatin1String(name));
}

QStringList storedPages(const SimRun& run) {
    QStringList pages;
    for (const auto& row :
         readRows(run.dbPath(), QStringLiteral("SELECT URL FROM URL ORDER BY DATA"))) {
        pages << row[0].toString();
    }
    return pages;
}

TEST(Capture, PagesAreStoredOnceEachWhileOnlineAndAgainAfterAReconnection) {
    SimRun run;
    run.settings().writeBool(QStringLiteral("opzioni"), QStringLiteral("tracciaweb"), true);
    const auto show = [&](const QString& answer) {
        run.control().writeString(QStringLiteral("browser"), QStringLiteral("answer"), answer);
    };
    run.control().writeString(QStringLiteral("browser"), QStringLiteral("name"),
                              QStringLiteral("firefox-esr"));
    show(page("a"));
    // Ten times faster: a capture every half second.
    run.start(QStringLiteral("2004-03-05 10:00:00"), SimRun::Clock::Fast);
    ASSERT_TRUE(run.waitStarted());
    const auto waitPages = [&](const QStringList& expected) {
        return SimRun::waitFor([&] { return storedPages(run) == expected; });
    };
    const auto questions = [&] {
        return run.simlog().filter(QStringLiteral("browser asked")).size();
    };
    // Waits until the browser was asked that many more times: captures that took place.
    const auto captures = [&](qsizetype more) {
        const qsizetype before = questions();
        return SimRun::waitFor([&] { return questions() >= before + more; });
    };
    // Offline the browser is not even asked.
    QThread::msleep(1500);
    EXPECT_EQ(questions(), 0);
    EXPECT_TRUE(storedPages(run).isEmpty());

    run.connectDialUp(QStringLiteral("Casa"));
    ASSERT_TRUE(waitPages({page("a")})) << storedPages(run).join(QLatin1Char('|')).toStdString();
    show(page("b"));
    ASSERT_TRUE(waitPages({page("a"), page("b")}));
    ASSERT_TRUE(captures(3));
    EXPECT_EQ(storedPages(run), (QStringList{page("a"), page("b")})) << "the same page once";

    run.disconnectDialUp();
    ASSERT_TRUE(
        SimRun::waitFor([&] { return run.simlog().contains(QStringLiteral("tray animate off")); }));
    show(page("c"));
    QThread::msleep(1500);
    EXPECT_EQ(storedPages(run), (QStringList{page("a"), page("b")})) << "offline";

    // The disconnection forgot the last page: the same page is a new visit.
    show(page("b"));
    run.connectDialUp(QStringLiteral("Casa"));
    ASSERT_TRUE(waitPages({page("a"), page("b"), page("b")}))
        << storedPages(run).join(QLatin1Char('|')).toStdString();

    run.signal(SIGTERM);
    ASSERT_EQ(run.waitExit(), 0);
    EXPECT_EQ(storedPages(run).size(), 3);
}

}  // namespace
}  // namespace telmora::test
