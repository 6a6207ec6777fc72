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

    static QString shownConnection(const SimRun& run) {
        return run.labelText(QStringLiteral("lblconnessione"));
    }
    static bool showsConnection(const SimRun& run, const QString& name) {
        return SimRun::waitFor(
            [&] { return shownConnection(run) == QStringLiteral("Connessione: ") + name; }, kSlow);
    }
    // The identity lines are cleared once the call's rows are written.
    static bool showsNone(const SimRun& run) {
        return SimRun::waitFor([&] { return shownConnection(run).isEmpty(); }, kSlow);
    }
    // Each call with the bytes of its traffic row: CONN_NAME, RXBYTES, TXBYTES.
    static Rows calls(const SimRun& run) {
        return readRows(run.dbPath(),
                        QStringLiteral("SELECT e.CONN_NAME, t.RXBYTES, t.TXBYTES FROM ETIME e "
                                       "LEFT JOIN ETRAFFIC t ON t.TSTART = e.TSTART "
                                       "ORDER BY e.TSTART"));
    }
    // The calls once that many are written (the rows may follow the cleared lines closely).
    static Rows callsOnceWritten(const SimRun& run, size_t count) {
        Rows rows;
        SimRun::waitFor([&] { return (rows = calls(run)).size() >= count; }, kSlow);
        return rows;
    }
    // Asks through the right panel of the status bar and answers Yes.
    static bool askAndConfirm(SimRun& run, const QString& question) {
        run.click(QStringLiteral("sb1"), -10, 5);
        if (!SimRun::waitFor([&] { return run.openBoxes().contains(question); }, kSlow)) {
            return false;
        }
        run.press(QStringLiteral("&Sì"));
        return SimRun::waitFor([&] { return !run.openBoxes().contains(question); }, kSlow);
    }
    std::string diagnosis(const SimRun& run) const {
        return " / log: " + run.readFile(QStringLiteral("telmora.log")).toStdString() +
               " / labels: " + run.readFile(QStringLiteral("telmora.labels")).toStdString() +
               " / boxes: " + run.openBoxes().join(QLatin1Char('|')).toStdString() +
               " / NetworkManager: " + lab_.log().right(1500).toStdString();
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
    ASSERT_TRUE(showsConnection(*run, QStringLiteral("LAN"))) << diagnosis(*run);
    // Three more polls of the monitor pass with it up.
    QThread::sleep(3);
    EXPECT_EQ(shownConnection(*run), QStringLiteral("Connessione: LAN")) << diagnosis(*run);
    ASSERT_TRUE(down(QStringLiteral("Ufficio")));

    ASSERT_TRUE(up(QStringLiteral("Chiavetta")));
    ASSERT_TRUE(showsConnection(*run, QStringLiteral("Chiavetta"))) << diagnosis(*run);
    EXPECT_TRUE(run->labelText(QStringLiteral("lbldevice")).endsWith(QStringLiteral(" v0")))
        << diagnosis(*run);
    EXPECT_TRUE(run->labelText(QStringLiteral("lblip")).startsWith(QStringLiteral("IP: 10.77.0.2")))
        << diagnosis(*run);
    ASSERT_TRUE(NmLab::sendAcross(200000));
    // The device's statistics refresh each second during the call.
    QThread::sleep(2);
    ASSERT_TRUE(down(QStringLiteral("Chiavetta")));
    ASSERT_TRUE(showsNone(*run)) << diagnosis(*run);

    const Rows rows = callsOnceWritten(*run, 1);
    ASSERT_EQ(rows.size(), 1u) << diagnosis(*run) << " / rows: " << text(rows);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Chiavetta"));
    ASSERT_FALSE(rows[0][2].isNull()) << "no traffic row";
    EXPECT_GE(rows[0][2].toLongLong(), 200000);
    EXPECT_LT(rows[0][2].toLongLong(), 300000) << "the call's bytes, not the LAN's before it";
    stop(*run);
}

// The status bar's questions dial the chosen profile and hang it up, through NetworkManager.
TEST_F(RealNetworkManager, TheStatusBarDialsAndHangsUpTheChosenProfile) {
    auto run = startProgram(metered_);
    ASSERT_TRUE(askAndConfirm(*run, QStringLiteral("Attivare una connessione ora?")))
        << diagnosis(*run);
    ASSERT_TRUE(lab_.waitActive(QStringLiteral("Chiavetta"), true, kSlow)) << diagnosis(*run);
    ASSERT_TRUE(showsConnection(*run, QStringLiteral("Chiavetta"))) << diagnosis(*run);

    ASSERT_TRUE(askAndConfirm(*run, QStringLiteral("Chiudere la connessione?"))) << diagnosis(*run);
    ASSERT_TRUE(lab_.waitActive(QStringLiteral("Chiavetta"), false, kSlow)) << diagnosis(*run);
    ASSERT_TRUE(showsNone(*run)) << diagnosis(*run);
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
    ASSERT_TRUE(askAndConfirm(*run, QStringLiteral("Attivare una connessione ora?")))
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
    EXPECT_TRUE(calls(*run).empty());
    stop(*run);
}

// NetworkManager stopping mid-call leaves the link up, but the program can no longer follow
// it: the call ends then, its row written.
TEST_F(RealNetworkManager, NetworkManagerStoppingMidCallWritesTheRow) {
    auto run = startProgram();
    ASSERT_TRUE(up(QStringLiteral("Chiavetta")));
    ASSERT_TRUE(showsConnection(*run, QStringLiteral("Chiavetta"))) << diagnosis(*run);
    ASSERT_TRUE(NmLab::sendAcross(30000));
    lab_.stop();
    ASSERT_TRUE(showsNone(*run)) << diagnosis(*run);
    const Rows rows = callsOnceWritten(*run, 1);
    ASSERT_EQ(rows.size(), 1u) << diagnosis(*run);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Chiavetta"));
    stop(*run);
}

}  // namespace
}  // namespace telmora::test
