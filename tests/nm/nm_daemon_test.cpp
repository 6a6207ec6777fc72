// The Linux program beside a real NetworkManager (these tests run only inside the namespace of
// run-in-namespace): its counted connections are calls with their names and bytes, the status
// bar dials and hangs up through it, a refusal is the usual box, and the daemon going away ends
// the call with its row written.

#include <gtest/gtest.h>

#include <QThread>
#include <csignal>

#include "NmLab.h"
#include "QtPrinters.h"
#include "SimRun.h"
#include "StoreRows.h"

namespace telmora::test {
namespace {

using std::chrono::seconds;

// A machine busy with other builds and tests slows the sanitized program and the daemon alike.
constexpr seconds kSlow{90};

class RealNetworkManager : public ::testing::Test {
protected:
    void SetUp() override {
        if (!NmLab::insideNamespace()) GTEST_SKIP() << "runs only inside run-in-namespace";
        const QString failure = lab_.start();
        if (!failure.isEmpty())
            GTEST_SKIP() << "NetworkManager cannot run here: " << failure.toStdString();
        metered_ = lab_.addProfile(QStringLiteral("Chiavetta"), true);
        ASSERT_FALSE(metered_.isEmpty());
        ASSERT_FALSE(lab_.addProfile(QStringLiteral("Ufficio"), false).isEmpty());
    }
    void TearDown() override {
        // The next case starts from a v0 without addresses, which its daemon would take over.
        if (NmLab::insideNamespace()) lab_.clear();
    }

    // The Linux program in a folder of its own, dialing the given profile, started and ready.
    std::unique_ptr<SimRun> startProgram(const QString& dialed = {}) {
        auto run = std::make_unique<SimRun>(QStringLiteral("telmora"));
        if (!dialed.isEmpty()) {
            run->settings().writeString(QStringLiteral("connessioni"), QStringLiteral("chiamata"),
                                        dialed);
        }
        run->useDriver();
        run->start();
        EXPECT_TRUE(run->waitStarted(kSlow)) << diagnosis(*run);
        return run;
    }

    // Each call (TSTART, TSTOP, CONN_NAME, RXBYTES, TXBYTES) once that many are written (the rows
    // may follow the cleared lines closely).
    static Rows callsOnceWritten(const SimRun& run, size_t count) {
        Rows rows;
        SimRun::waitFor([&] { return (rows = run.callsWithTraffic()).size() >= count; }, kSlow);
        return rows;
    }
    std::string diagnosis(const SimRun& run) const {
        return run.diagnosis() + " / NetworkManager: " + lab_.log().right(1500).toStdString();
    }
    static std::string text(const Rows& rows) {
        QStringList lines;
        for (const auto& row : rows) {
            QStringList cells;
            for (const QVariant& cell : row) cells << cell.toString();
            lines << cells.join(QLatin1Char(','));
        }
        return lines.join(QLatin1Char(';')).toStdString();
    }
    static void stop(SimRun& run) {
        run.signal(SIGTERM);
        EXPECT_EQ(run.waitExit(seconds(30)), 0);
    }
    bool up(const QString& name) const {
        return lab_.nmcli({QStringLiteral("connection"), QStringLiteral("up"), name}) == 0;
    }
    bool down(const QString& name) const {
        return lab_.nmcli({QStringLiteral("connection"), QStringLiteral("down"), name}) == 0;
    }

    NmLab lab_;
    QString metered_;
};

// Brought up from outside (nmcli): the metered profile is a call under its name with at least
// the bytes sent through it; the unmetered one is shown as the LAN and is no call.
TEST_F(RealNetworkManager, AMeteredProfileIsACallWithItsBytesAndAnUnmeteredOneIsNone) {
    auto run = startProgram();
    ASSERT_TRUE(up(QStringLiteral("Ufficio")));
    ASSERT_TRUE(NmLab::sendAcross(50000));
    ASSERT_TRUE(run->showsConnection(QStringLiteral("LAN"), kSlow)) << diagnosis(*run);
    // Three more polls of the monitor pass with it up.
    QThread::sleep(3);
    EXPECT_EQ(run->shownConnection(), QStringLiteral("Connessione: LAN")) << diagnosis(*run);
    ASSERT_TRUE(down(QStringLiteral("Ufficio")));

    ASSERT_TRUE(up(QStringLiteral("Chiavetta")));
    ASSERT_TRUE(run->showsConnection(QStringLiteral("Chiavetta"), kSlow)) << diagnosis(*run);
    EXPECT_TRUE(run->labelText(QStringLiteral("lbldevice")).endsWith(QStringLiteral(" v0")))
        << diagnosis(*run);
    EXPECT_TRUE(run->labelText(QStringLiteral("lblip")).startsWith(QStringLiteral("IP: 10.77.0.2")))
        << diagnosis(*run);
    ASSERT_TRUE(NmLab::sendAcross(200000));
    // The device's statistics refresh each second during the call; the call's own default route
    // is no LAN that the ticks meanwhile would show in its place.
    QThread::sleep(2);
    EXPECT_EQ(run->shownConnection(), QStringLiteral("Connessione: Chiavetta")) << diagnosis(*run);
    ASSERT_TRUE(down(QStringLiteral("Chiavetta")));
    ASSERT_TRUE(run->showsNoConnection(kSlow)) << diagnosis(*run);

    const Rows rows = callsOnceWritten(*run, 1);
    ASSERT_EQ(rows.size(), 1u) << diagnosis(*run) << " / rows: " << text(rows);
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("Chiavetta"));
    ASSERT_FALSE(rows[0][4].isNull()) << "no traffic row";
    EXPECT_GE(rows[0][4].toLongLong(), 200000);
    EXPECT_LT(rows[0][4].toLongLong(), 300000) << "the call's bytes, not the LAN's before it";
    stop(*run);
}

// The status bar's questions dial the chosen profile and hang it up, through NetworkManager.
TEST_F(RealNetworkManager, TheStatusBarDialsAndHangsUpTheChosenProfile) {
    auto run = startProgram(metered_);
    ASSERT_TRUE(run->confirmFromStatusBar(QStringLiteral("Attivare una connessione ora?"), kSlow))
        << diagnosis(*run);
    ASSERT_TRUE(lab_.waitActive(QStringLiteral("Chiavetta"), true, kSlow)) << diagnosis(*run);
    ASSERT_TRUE(run->showsConnection(QStringLiteral("Chiavetta"), kSlow)) << diagnosis(*run);

    ASSERT_TRUE(run->confirmFromStatusBar(QStringLiteral("Chiudere la connessione?"), kSlow))
        << diagnosis(*run);
    ASSERT_TRUE(lab_.waitActive(QStringLiteral("Chiavetta"), false, kSlow)) << diagnosis(*run);
    ASSERT_TRUE(run->showsNoConnection(kSlow)) << diagnosis(*run);
    EXPECT_EQ(callsOnceWritten(*run, 1).size(), 1u);
    EXPECT_TRUE(run->openBoxes().isEmpty()) << diagnosis(*run);
    stop(*run);
}

// A profile NetworkManager refuses to bring up (its interface does not exist) gives the box of
// a failed dial, with NetworkManager's reason in the log.
TEST_F(RealNetworkManager, ARefusedDialGivesTheBoxAndTheReasonInTheLog) {
    const QString missing = lab_.addProfile(QStringLiteral("Assente"), true, QStringLiteral("v9"));
    ASSERT_FALSE(missing.isEmpty());
    auto run = startProgram(missing);
    ASSERT_TRUE(run->confirmFromStatusBar(QStringLiteral("Attivare una connessione ora?"), kSlow))
        << diagnosis(*run);
    ASSERT_TRUE(SimRun::waitFor(
        [&] {
            return run->openBoxes().contains(
                QStringLiteral("Impossibile stabilire una connessione"));
        },
        kSlow))
        << diagnosis(*run);
    EXPECT_TRUE(run->readFile(QStringLiteral("telmora.log"))
                    .contains(QStringLiteral("NetworkManager non attiva \"Assente\"")))
        << diagnosis(*run);
    run->press(QStringLiteral("OK"));
    EXPECT_TRUE(run->callsWithTraffic().empty());
    stop(*run);
}

// NetworkManager stopping mid-call leaves the link up, but the program can no longer follow
// it: the call ends then, its row written.
TEST_F(RealNetworkManager, NetworkManagerStoppingMidCallWritesTheRow) {
    auto run = startProgram();
    ASSERT_TRUE(up(QStringLiteral("Chiavetta")));
    ASSERT_TRUE(run->showsConnection(QStringLiteral("Chiavetta"), kSlow)) << diagnosis(*run);
    ASSERT_TRUE(NmLab::sendAcross(30000));
    lab_.stop();
    ASSERT_TRUE(run->showsNoConnection(kSlow)) << diagnosis(*run);
    const Rows rows = callsOnceWritten(*run, 1);
    ASSERT_EQ(rows.size(), 1u) << diagnosis(*run);
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("Chiavetta"));
    stop(*run);
}

}  // namespace
}  // namespace telmora::test
