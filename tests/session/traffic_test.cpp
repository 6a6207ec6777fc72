// The bytes of each call: which ETRAFFIC rows each story of counters leaves beside its ETIME rows.

#include <QFile>

#include "SessionFixture.h"
#include "uTrafficStore.h"

namespace telmora::test {
namespace {

class TrafficTest : public SessionFixture {
protected:
    std::vector<TrafficRow> trafficRows() const {
        std::vector<TrafficRow> out;
        for (const auto& row : readRows(
                 dbPath,
                 QStringLiteral("SELECT TSTART, RXBYTES, TXBYTES FROM ETRAFFIC ORDER BY TSTART"))) {
            out.push_back({row[0].toDouble(), {row[1].toLongLong(), row[2].toLongLong()}});
        }
        return out;
    }
    // Every call part's start, as the ETIME rows hold them.
    std::vector<DateTime> callStarts() const {
        std::vector<DateTime> out;
        for (const auto& row : netRows()) out.push_back(row[0].toDouble());
        return out;
    }
    void run(const QString& sql) const { readRows(dbPath, sql); }
    // An empty database, no link and a new session: the next story starts from nothing.
    void freshStart() {
        session.reset();
        data.reset();
        ASSERT_TRUE(QFile::remove(dbPath));
        QFile::remove(iniPath);
        TDataModule1::createDatabase(dbPath);
        data = std::make_unique<TDataModule1>(dbPath);
        disconnect();
        fp.connections->countersRead.clear();
        rebuildSession(iniPath);
    }
};

DateTime t(int d, int h, int mi, int s, int ms = 0) {
    return encodeDateTime(2004, 3, d, h, mi, s, ms);
}

// What happens at one instant: the link comes up or goes (or stays), the counters read then
// (nothing: they cannot be read, as when the link has vanished), then a poll and a tick.
enum class Link { Stays, Up, Down, Exit };
struct Step {
    Link link;
    DateTime when;
    std::optional<LinkCounters> counters;
};

struct Story {
    const char* what;
    std::vector<Step> steps;
    std::vector<TrafficRow> rows;
};

TEST_F(TrafficTest, EachStoryOfCountersLeavesItsRows) {
    const DateTime split = t(6, 0, 0, 0, 400);
    const Story stories[] = {
        {"counters moving; the link and its counters are gone when the call ends",
         {{Link::Up, t(5, 10, 0, 0), LinkCounters{5000, 700}},
          {Link::Stays, t(5, 10, 0, 1), LinkCounters{6000, 800}},
          {Link::Stays, t(5, 10, 20, 0), LinkCounters{1'005'000, 50'700}},
          {Link::Down, t(5, 10, 20, 1), std::nullopt}},
         {{t(5, 10, 0, 0), {1'000'000, 50'000}}}},
        {"a call across midnight: two parts that add up to the whole call",
         {{Link::Up, t(5, 23, 30, 0), LinkCounters{0, 0}},
          {Link::Stays, t(5, 23, 59, 59, 600), LinkCounters{300, 30}},
          {Link::Stays, split, LinkCounters{400, 40}},
          {Link::Stays, t(6, 0, 10, 0), LinkCounters{1000, 100}},
          {Link::Down, t(6, 0, 15, 0), std::nullopt}},
         {{t(5, 23, 30, 0), {400, 40}}, {split, {600, 60}}}},
        {"a counter reset halfway counts from zero",
         {{Link::Up, t(5, 10, 0, 0), LinkCounters{1000, 1000}},
          {Link::Stays, t(5, 10, 1, 0), LinkCounters{3000, 2000}},
          {Link::Stays, t(5, 10, 2, 0), LinkCounters{500, 100}},
          {Link::Stays, t(5, 10, 3, 0), LinkCounters{800, 300}},
          {Link::Down, t(5, 10, 4, 0), std::nullopt}},
         {{t(5, 10, 0, 0), {2800, 1300}}}},
        {"counters that cannot be read: the call is recorded without traffic",
         {{Link::Up, t(5, 10, 0, 0), std::nullopt},
          {Link::Stays, t(5, 10, 1, 0), std::nullopt},
          {Link::Down, t(5, 10, 2, 0), std::nullopt}},
         {}},
        {"a link kept up between two calls lends neither the bytes between them",
         {{Link::Up, t(5, 10, 0, 0), LinkCounters{0, 0}},
          {Link::Stays, t(5, 10, 1, 0), LinkCounters{100, 10}},
          {Link::Down, t(5, 10, 2, 0), LinkCounters{150, 15}},
          {Link::Up, t(5, 11, 0, 0), LinkCounters{200, 20}},
          {Link::Down, t(5, 11, 2, 0), LinkCounters{260, 26}}},
         {{t(5, 10, 0, 0), {150, 15}}, {t(5, 11, 0, 0), {60, 6}}}},
        {"exit while online",
         {{Link::Up, t(5, 10, 0, 0), LinkCounters{0, 0}},
          {Link::Stays, t(5, 10, 1, 0), LinkCounters{100, 10}},
          {Link::Exit, t(5, 10, 2, 0), LinkCounters{150, 15}}},
         {{t(5, 10, 0, 0), {150, 15}}}},
    };
    for (const Story& story : stories) {
        SCOPED_TRACE(story.what);
        freshStart();
        fp.clock->value = story.steps.front().when - 1.0 / 86400;
        session->startUp();
        for (const Step& step : story.steps) {
            fp.connections->counters = step.counters;
            fp.clock->value = step.when;
            if (step.link == Link::Up) connect();
            if (step.link == Link::Down) disconnect();
            if (step.link == Link::Exit) {
                session->requestExit();
                break;
            }
            session->ras().PollConnections();
            session->timercambiodataTimer();
        }
        EXPECT_EQ(trafficRows(), story.rows);
        // Every traffic row belongs to an ETIME row that starts at the same instant.
        const std::vector<DateTime> starts = callStarts();
        for (const TrafficRow& row : trafficRows()) {
            EXPECT_NE(std::find(starts.begin(), starts.end(), row.start), starts.end());
        }
        EXPECT_FALSE(starts.empty());
        for (std::uint32_t handle : fp.connections->countersRead) EXPECT_EQ(handle, 7u);
    }
}

// Past a midnight split the open part starts again, but the call a person sees (its start, all
// its bytes) goes on from where it came up.
TEST_F(TrafficTest, PastMidnightTheWholeCallStillCountsFromItsStart) {
    fp.clock->value = t(5, 23, 29, 0);
    session->startUp();
    fp.connections->counters = LinkCounters{0, 0};
    fp.clock->value = t(5, 23, 30, 0);
    connect();
    session->ras().PollConnections();
    session->timercambiodataTimer();
    for (const auto& [when, counters] : {std::pair{t(6, 0, 0, 0, 400), LinkCounters{400, 40}},
                                         std::pair{t(6, 0, 10, 0), LinkCounters{1000, 100}}}) {
        fp.connections->counters = counters;
        fp.clock->value = when;
        session->timercambiodataTimer();
    }
    EXPECT_EQ(session->netStart(), t(6, 0, 0, 0, 400)) << "the part since the split";
    EXPECT_EQ(session->openCallBytes(), (CallBytes{600, 60}));
    EXPECT_EQ(session->callBegan(), t(5, 23, 30, 0));
    EXPECT_EQ(session->wholeCallBytes(), (CallBytes{1000, 100}));
}

TEST_F(TrafficTest, ACallWhoseRowsCouldNotBeWrittenKeepsItsBytes) {
    fp.clock->value = t(5, 9, 0, 0);
    session->startUp();
    fp.connections->counters = LinkCounters{0, 0};
    connect("Casa");
    at(2004, 3, 5, 10, 0, 0);
    fp.connections->counters = LinkCounters{4096, 1024};
    at(2004, 3, 5, 10, 10, 0);
    // The traffic row cannot be written: the call's row is not written either, and both wait.
    run(QStringLiteral(
        "CREATE TRIGGER no_traffic BEFORE INSERT ON ETRAFFIC BEGIN SELECT RAISE(ABORT, 'no'); "
        "END"));
    fp.connections->counters.reset();
    disconnect();
    at(2004, 3, 5, 10, 20, 0);
    EXPECT_EQ(errors().size(), 1);
    EXPECT_TRUE(netRows().empty());
    run(QStringLiteral("DROP TRIGGER no_traffic"));
    fp.clock->value = t(5, 12, 0, 0);
    session->requestExit();
    EXPECT_EQ(callStarts(), std::vector<DateTime>{t(5, 10, 0, 0)});
    EXPECT_EQ(trafficRows(), (std::vector<TrafficRow>{{t(5, 10, 0, 0), {4096, 1024}}}));
}

TEST_F(TrafficTest, AMidnightPartThatCouldNotBeWrittenKeepsItsBytesForTheWholeRow) {
    fp.clock->value = t(5, 23, 0, 0);
    session->startUp();
    fp.connections->counters = LinkCounters{0, 0};
    connect();
    at(2004, 3, 5, 23, 30, 0);
    // The call's row fails at the split (the PC row goes in): the call is not split again.
    run(QStringLiteral(
        "CREATE TRIGGER no_call BEFORE INSERT ON ETIME BEGIN SELECT RAISE(ABORT, 'no'); END"));
    fp.connections->counters = LinkCounters{700, 70};
    fp.clock->value = t(6, 0, 0, 0, 300);
    EXPECT_THROW(session->timercambiodataTimer(), Error);
    run(QStringLiteral("DROP TRIGGER no_call"));
    fp.connections->counters = LinkCounters{1000, 100};
    at(2004, 3, 6, 0, 10, 0);
    fp.connections->counters.reset();
    disconnect();
    at(2004, 3, 6, 0, 20, 0);
    EXPECT_EQ(callStarts(), std::vector<DateTime>{t(5, 23, 30, 0)});
    EXPECT_EQ(trafficRows(), (std::vector<TrafficRow>{{t(5, 23, 30, 0), {1000, 100}}}));
}

}  // namespace
}  // namespace telmora::test
