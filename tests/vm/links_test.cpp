// The Linux program against real PPP links: pppd on the test machine's own kernel (these tests
// run only inside it, see run-in-machine), the database read back with its key.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>

#include "PppLab.h"
#include "QtPrinters.h"
#include "SimRun.h"
#include "StoreRows.h"
#include "uDateTime.h"

namespace telmora::test {
namespace {

using std::chrono::seconds;

// Under the machine's emulated processor everything is slower than on a real one; opening the
// database (deriving its key) alone takes many seconds, so the rows are read once a case, after
// the program has ended: a reader that held the file while the program wrote would make it
// keep the row for a later try, and the test would read before that try.
// The first write of a run (the call's end, or the midnight split) opens the database; on a
// loaded machine the program has been seen to stay more than three minutes at that write.
constexpr seconds kSlow{300};

// An X server of the machine's own for one case, ended with it.
class XServer {
public:
    static constexpr const char* kDisplay = ":7";
    XServer() {
        server_.start(QStringLiteral("Xvfb"), {QString::fromLatin1(kDisplay),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    }
    ~XServer() {
        server_.terminate();
        server_.waitForFinished(10000);
    }
    bool ready() {
        return server_.waitForStarted() &&
               SimRun::waitFor(
                   [] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X7")); },
                   std::chrono::seconds(60));
    }

private:
    QProcess server_;
};

class RealLinks : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ppp::insideMachine()) GTEST_SKIP() << "runs only inside the test machine";
        const QString failure = ppp::prepare();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    void TearDown() override {
        if (ppp::insideMachine()) ppp::stopAll();
    }

    // The Linux program in a folder of its own, started and ready.
    std::unique_ptr<SimRun> startProgram(const std::function<void(SimRun&)>& before = {}) {
        auto run = std::make_unique<SimRun>(QStringLiteral("telmora"));
        if (before) before(*run);
        run->useDriver();
        run->start();
        EXPECT_TRUE(run->waitStarted(kSlow)) << run->diagnosis();
        return run;
    }

    static std::string described(const Rows& rows) {
        std::string text = " / rows:";
        for (const auto& row : rows) {
            text += ' ' + displayText(row[0].toDouble()).toStdString() + " - " +
                    displayText(row[1].toDouble()).toStdString() + ' ' +
                    row[2].toString().toStdString() + ' ' + row[4].toString().toStdString() + ';';
        }
        return text;
    }

    // Ends the program (which writes whatever it still holds) and reads its calls.
    static Rows stopAndReadCalls(SimRun& run) {
        const std::string before = run.diagnosis();
        run.signal(SIGTERM);
        EXPECT_EQ(run.waitExit(kSlow), 0) << before;
        return run.callsWithTraffic();
    }
};

// The program reads a link's counters once a second while it is up, and they go with the
// interface: what is sent in the last second before a link ends is counted up to that read only.
// The cases that check a call's bytes give the program two of its reads before ending the call.
void letTheProgramReadTheCounters() {
    QThread::msleep(2500);
}

// Calls back to back on one run of the program, each under the name pppd gives its link: the
// link name, else the peer given to pon, else (pppd started without a peer) the interface. Each
// ends one way: poff with its name, or the far end's pppd ending; its row is written when the
// link goes, while the program goes on.
TEST_F(RealLinks, CallsBackToBackAreARowEachUnderTheirNamesWithTheirOwnTraffic) {
    struct Call {
        PppPeer peer;
        bool withPon;
        bool farEndDrops;
        int bytes;
        const char* name;
    };
    const Call calls[] = {
        {{QStringLiteral("isp-casa"), 1, QStringLiteral("Casa")}, true, false, 200000, "Casa"},
        {{QStringLiteral("ufficio"), 2, {}}, true, true, 40000, "ufficio"},
        {{QStringLiteral("diretto"), 3, {}}, false, true, 120000, "ppp0"},
    };
    auto run = startProgram();
    for (const Call& call : calls) {
        SCOPED_TRACE(call.name);
        ppp::addPeer(call.peer);
        if (call.withPon) {
            ASSERT_TRUE(ppp::dial(call.peer));
        } else {
            ASSERT_EQ(ppp::run(QStringLiteral("pppd"),
                               {QStringLiteral("file"),
                                QStringLiteral("/etc/ppp/peers/") + call.peer.peer}),
                      0);
            ASSERT_TRUE(SimRun::waitFor([&] { return ppp::isUp(call.peer); }, seconds(60)));
        }
        ASSERT_TRUE(run->showsConnection(QString::fromLatin1(call.name), kSlow))
            << run->diagnosis();
        EXPECT_EQ(run->labelText(QStringLiteral("lbldevice")), QStringLiteral("modem ppp0"));
        EXPECT_EQ(run->labelText(QStringLiteral("lblip")),
                  QStringLiteral("IP: %1  HOST: telmora-vm").arg(call.peer.localAddress()));
        ASSERT_TRUE(ppp::sendAcross(call.peer, call.bytes));
        letTheProgramReadTheCounters();
        if (call.farEndDrops) {
            ppp::dropFarEnd(call.peer);
        } else {
            ASSERT_EQ(ppp::run(QStringLiteral("poff"), {call.peer.peer}), 0);
        }
        ASSERT_TRUE(ppp::waitDown(call.peer, seconds(60)));
        ASSERT_TRUE(run->showsNoConnection(kSlow)) << run->diagnosis();
    }
    const Rows rows = stopAndReadCalls(*run);
    ASSERT_EQ(rows.size(), 3u) << described(rows) << run->diagnosis();
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(calls[i].name);
        EXPECT_EQ(rows[i][2].toString(), QString::fromLatin1(calls[i].name));
        ASSERT_FALSE(rows[i][4].isNull()) << "no traffic row";
        EXPECT_GE(rows[i][4].toLongLong(), calls[i].bytes);
        EXPECT_LT(rows[i][4].toLongLong(), calls[i].bytes + 30000)
            << "the link's own bytes, not the machine's";
        if (i > 0) {
            EXPECT_LE(rows[i - 1][1].toDouble(), rows[i][0].toDouble());
        }
    }
}

TEST_F(RealLinks, ACallAcrossTheMachinesMidnightIsSplitIntoTwoRowsOfEachKind) {
    const PppPeer peer{QStringLiteral("isp-casa"), 1, QStringLiteral("Casa")};
    ppp::addPeer(peer);
    ASSERT_TRUE(ppp::setClock(QStringLiteral("2004-03-05 23:50:00")));
    auto run = startProgram();
    ASSERT_TRUE(ppp::dial(peer));
    ASSERT_TRUE(run->showsConnection(QStringLiteral("Casa"), kSlow)) << run->diagnosis();
    ASSERT_TRUE(ppp::sendAcross(peer, 50000));
    // The day's last seconds pass with the link up.
    ASSERT_TRUE(ppp::setClock(QStringLiteral("2004-03-05 23:59:55")));
    ASSERT_TRUE(SimRun::waitFor(
        [&] {
            return run->labelText(QStringLiteral("lbltop"))
                .startsWith(QStringLiteral("sabato 06 marzo 2004"));
        },
        kSlow))
        << run->diagnosis();
    ASSERT_TRUE(ppp::sendAcross(peer, 80000));
    letTheProgramReadTheCounters();
    ASSERT_EQ(ppp::run(QStringLiteral("poff"), {peer.peer}), 0);
    ASSERT_TRUE(ppp::waitDown(peer, seconds(30)));
    ASSERT_TRUE(run->showsNoConnection(kSlow)) << run->diagnosis();

    const Rows rows = stopAndReadCalls(*run);
    ASSERT_EQ(rows.size(), 2u) << described(rows) << run->diagnosis();
    EXPECT_EQ(dayText(rows[0][0].toDouble()), QStringLiteral("05/03/2004"));
    EXPECT_EQ(dayText(rows[1][0].toDouble()), QStringLiteral("06/03/2004"));
    EXPECT_EQ(rows[0][1].toDouble(), rows[1][0].toDouble()) << "the two parts meet";
    for (const auto& row : rows) {
        EXPECT_EQ(row[2].toString(), QStringLiteral("Casa"));
        ASSERT_FALSE(row[4].isNull()) << "no traffic row";
    }
    EXPECT_GE(rows[0][4].toLongLong(), 50000);
    EXPECT_GE(rows[1][4].toLongLong(), 80000);
    EXPECT_LT(rows[0][4].toLongLong() + rows[1][4].toLongLong(), 160000);
}

// Dialling and hanging up from the status bar, as a person does, on an X display: pon without a
// name dials the default peer "provider", and the hang-up ends that link.
TEST_F(RealLinks, TheStatusBarDialsTheDefaultPeerAndHangsItUp) {
    XServer x;
    ASSERT_TRUE(x.ready()) << "Xvfb does not start";
    const PppPeer provider{QStringLiteral("provider"), 4, {}};
    ppp::addPeer(provider);
    auto run = startProgram([](SimRun& r) {
        r.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        r.setEnvironment(QStringLiteral("DISPLAY"), QString::fromLatin1(XServer::kDisplay));
    });
    ASSERT_TRUE(run->confirmFromStatusBar(QStringLiteral("Attivare una connessione ora?"), kSlow))
        << run->diagnosis();
    ASSERT_TRUE(SimRun::waitFor([&] { return ppp::isUp(provider); }, kSlow)) << run->diagnosis();
    ASSERT_TRUE(run->showsConnection(QStringLiteral("provider"), kSlow)) << run->diagnosis();

    ASSERT_TRUE(run->confirmFromStatusBar(QStringLiteral("Chiudere la connessione?"), kSlow))
        << run->diagnosis();
    ASSERT_TRUE(ppp::waitDown(provider, seconds(60))) << run->diagnosis();
    ASSERT_TRUE(run->showsNoConnection(kSlow)) << run->diagnosis();
    EXPECT_TRUE(run->openBoxes().isEmpty()) << "no failure is reported" << run->diagnosis();
    const Rows rows = stopAndReadCalls(*run);
    ASSERT_EQ(rows.size(), 1u) << described(rows) << run->diagnosis();
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("provider"));
}

// The hour limit cuts the link the program shows (the first one up) and leaves the other one,
// which the program shows from then on as a call of its own.
TEST_F(RealLinks, TheHourLimitHangsUpTheShownLinkAndOnlyThatOneWhileTwoPppdRun) {
    const PppPeer shown{QStringLiteral("isp-casa"), 1, QStringLiteral("Casa")};
    const PppPeer other{QStringLiteral("ufficio"), 2, {}};
    ppp::addPeer(shown);
    ppp::addPeer(other);
    ASSERT_TRUE(ppp::setClock(QStringLiteral("2004-03-05 18:00:00")));
    auto run = startProgram([](SimRun& r) {
        TDataModule1 data(r.dbPath());
        // 59 min 30 s online today already: the first check after a minute finds the hour past.
        addCall(data, encodeDateTime(2004, 3, 5, 8, 0, 0), encodeDateTime(2004, 3, 5, 8, 59, 30),
                QStringLiteral("Casa"));
        r.setDailyLimit(1);
    });
    ASSERT_TRUE(ppp::dial(shown));
    ASSERT_TRUE(run->showsConnection(QStringLiteral("Casa"), kSlow)) << run->diagnosis();
    ASSERT_TRUE(ppp::dial(other));

    const bool cut = ppp::waitDown(shown, seconds(150));
    ASSERT_TRUE(cut) << "the shown link is still up" << run->diagnosis();
    EXPECT_TRUE(ppp::isUp(other)) << "only the shown link is cut";
    EXPECT_TRUE(run->showsConnection(QStringLiteral("ufficio"), kSlow)) << run->diagnosis();
    const Rows rows = stopAndReadCalls(*run);
    ASSERT_EQ(rows.size(), 3u) << described(rows) << run->diagnosis();
    EXPECT_EQ(rows[1][2].toString(), QStringLiteral("Casa"));
    EXPECT_GE(rows[1][1].toDouble() - rows[1][0].toDouble(), 60.0 / 86400);
    EXPECT_EQ(rows[2][2].toString(), QStringLiteral("ufficio"));
    EXPECT_NEAR(rows[2][0].toDouble(), rows[1][1].toDouble(), 2.0 / 86400)
        << "the other call is counted from the cut on";
}

}  // namespace
}  // namespace telmora::test
