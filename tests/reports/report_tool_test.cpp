// Runs the built telmora-report as a process on a database written through the store.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include "DbReader.h"
#include "ReportsFixture.h"
#include "ToolRun.h"

namespace telmora {
namespace {

// Each test gets its own database from test::ReportsDatabase. SetUp fills it with three calls, one
// PC session and one page, and the tool then runs as a separate process on that file.
class ReportToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seconds default to zero, so at(2004, 3, 2, 15, 0) is 15.00.00 sharp.
        const auto at = [](int y, int mo, int d, int h, int mi, int s = 0) {
            return encodeDateTime(y, mo, d, h, mi, s);
        };
        // Beta was recorded without traffic.
        db_.addCall(at(2004, 3, 2, 0, 0), at(2004, 3, 2, 0, 40, 30), QStringLiteral("Alfa"),
                    {12'897'485, 1'153'434});
        db_.addCall(at(2004, 3, 2, 15, 0), at(2004, 3, 2, 15, 30, 45), QStringLiteral("Beta"));
        // Gamma is the only call of 2005, so a 2005 period sees one minute, 2048 bytes received
        // and 512 sent.
        db_.addCall(at(2005, 1, 10, 9, 0), at(2005, 1, 10, 9, 1), QStringLiteral("Gamma"),
                    {2048, 512});
        // The one PC session lasts 9 h 30 m on the same day as the calls, and the --pc cases count
        // it alone.
        db_.addPcSession(at(2004, 3, 2, 8, 0), at(2004, 3, 2, 17, 30));
        // The one page falls at 00.10, inside Alfa's call, which runs from midnight to 00.40.30.
        db_.addPage(at(2004, 3, 2, 0, 10));
        // The store's connection is closed before any test starts the tool on the same file.
        db_.module().closeConnection();
    }

    // --db and the file go first, so each case lists only its mode and period options.
    ToolRun report(const QStringList& args) {
        return runTool(kTool, QStringList{QStringLiteral("--db"), db_.path()} + args);
    }

    test::ReportsDatabase db_;
};

TEST_F(ReportToolTest, PrintsTheFourLabelsAndTheTraffic) {
    // In the first case, Alfa's 40 m 30 s plus Beta's 30 m 45 s make 1 h 11 m 15 s over 2 calls.
    // Alfa is the longest, and its start at midnight prints as the date alone. The traffic line
    // holds only Alfa's bytes, because Beta has none. A period with no rows keeps the total and
    // count lines and puts blank lines where the rest would be. The lists print months newest
    // first, then years newest first.
    const struct {
        QStringList args;
        const char* out;
    } cases[] = {
        {{"--internet", "--day", "02/03/2004"},
         "Totale:  1 h 11 m 15 s\nChiamate:  2\n"
         "Più lunga:  Alfa\r\n02/03/2004\r\n02/03/2004 00.40.30\r\n00.40.30\n"
         "Pagine web visitate:  1\nTraffico:  ricevuti 12,3 MB, inviati 1,1 MB\n"},
        {{"--internet", "--month", "2005/01"},
         "Totale:  0 h 1 m 0 s\nChiamate:  1\n"
         "Gamma\r\n10/01/2005 09.00.00\r\n10/01/2005 09.01.00\r\n00.01.00\n"
         "Traffico:  ricevuti 2,0 KB, inviati 0,5 KB\n"},
        {{"--internet", "--day", "03/03/2004"}, "Totale:  0 h 0 m 0 s\nChiamate:  0\n\n\n"},
        {{"--year", "2004", "--pc"},
         "Totale:  9 h 30 m 0 s\nSessioni:  1\n"
         "Sessione più lunga:\r\n02/03/2004 08.00.00\r\n02/03/2004 17.30.00\r\n09.30.00\n"},
        {{"--pc", "--month", "2004/04"}, "Totale:  0 h 0 m 0 s\nSessioni:  0\n\n"},
        {{"--pc", "--day", "03/03/2004"}, "Totale:  0 h 0 m 0 s\nSessioni:  0\n\n\n"},
        {{"--lists", "--internet"}, "2005/01\n2004/03\n2005\n2004\n"},
        {{"--pc", "--lists"}, "2004/03\n2004\n"},
    };
    // SCOPED_TRACE tags each failure with the case's arguments, and stdout must match the expected
    // text exactly, mixed line ends included.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun r = report(c.args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QString::fromUtf8(c.out));
    }
}

// A database made before the traffic table existed: no traffic shows, and the table is added.
TEST_F(ReportToolTest, AnOlderDatabaseShowsNoTraffic) {
    // readRows runs the statement directly on the file, so the calls stay but the traffic table is
    // gone.
    test::readRows(db_.path(), QStringLiteral("DROP TABLE ETRAFFIC"));
    // With the table gone, the month report has no traffic line at all rather than a zero one.
    ToolRun r = report({"--internet", "--month", "2005/01"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Totale:  0 h 1 m 0 s\nChiamate:  1\n"
                                    "Gamma\r\n10/01/2005 09.00.00\r\n10/01/2005 09.01.00\r\n"
                                    "00.01.00\n"));
    // In the call list the two traffic columns stay empty, which gives the two trailing tabs.
    r = report({"--calls", "--year", "2005"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QStringLiteral("10/01/2005 09.00.00\t10/01/2005 09.01.00\t00.01.00\tGamma\t\t\n"));
    // The count query only works if the table exists again, and it comes back with zero rows.
    EXPECT_EQ(
        test::readRows(db_.path(), QStringLiteral("SELECT count(*) FROM ETRAFFIC")).at(0).at(0),
        QVariant::fromValue<qint64>(0));
}

// A copy of the tool placed in the database's folder and run without --db must find that database,
// so its lists match the ones printed with --db.
TEST_F(ReportToolTest, ReadsTheDatabaseBesideItByDefault) {
    const QString copy = db_.folder() + QStringLiteral("/telmora-report");
    // ASSERT stops the test here, because without the copy the run below would test nothing.
    ASSERT_TRUE(QFile::copy(kTool, copy));
    const ToolRun r = runTool(copy, {"--internet", "--lists"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("2005/01\n2004/03\n2005\n2004\n"));
}

// Every failure must exit with 2, print nothing on stdout and name the problem on stderr. This
// covers a bad value, a missing or unreadable file, a refused mix of options and a chart that
// cannot be saved.
TEST_F(ReportToolTest, FailuresExitWithStatusTwo) {
    // 4096 bytes of 'x' make a file that exists and opens but is not a database.
    const QString garbage = db_.folder() + QStringLiteral("/garbage.mdb");
    {
        QFile f(garbage);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // This file is never created, and after the loop it must still not exist, so a failed open
    // does not make an empty database.
    const QString missing = db_.folder() + QStringLiteral("/missing.mdb");
    const QString chart = db_.folder() + QStringLiteral("/grafico.png");
    // A .jpg name is refused as a chart format.
    const QString jpeg = db_.folder() + QStringLiteral("/grafico.jpg");
    // The .bmp format is accepted, but these folders do not exist, so the save itself fails.
    const QString unwritable = db_.folder() + QStringLiteral("/nessuna/cartella/grafico.bmp");
    // The cases show these rules. A summary needs --internet or --pc, not both, with one period.
    // --lists takes no period. --calls needs a period. --pages is refused with --month or --pc.
    // --chart needs --month or --year and a non-empty --out. --out is refused outside --chart.
    // Days must be real dates in dd/mm/yyyy. Months are yyyy/mm from 01 to 12. Two-digit or
    // spelled-out years are refused.
    const struct {
        QStringList args;
        const char* err;
    } cases[] = {
        {{"--db", db_.path(), "--internet", "--day", "32/01/2004"}, "Data non valida"},
        {{"--db", db_.path(), "--pc", "--month", "2004-03"}, "Mese non valido"},
        {{"--db", db_.path(), "--pc", "--year", "duemila"}, "Anno non valido"},
        {{"--db", missing, "--pc", "--year", "2004"}, "Impossibile aprire il database"},
        {{"--db", garbage, "--internet", "--lists"}, "non è un database"},
        {{"--db", db_.path(), "--day", "02/03/2004"}, "Uso:"},
        {{"--db", db_.path(), "--internet", "--pc", "--day", "02/03/2004"}, "Uso:"},
        {{"--db", db_.path(), "--internet", "--lists", "--year", "2004"}, "Uso:"},
        {{"--db", db_.path(), "--internet", "--day"}, "Uso:"},
        {{"--db", db_.path(), "--calls", "--day", "31/02/2004"}, "Data non valida"},
        {{"--db", db_.path(), "--calls", "--year", "04"}, "Anno non valido"},
        {{"--db", db_.path(), "--pages", "--day", "2004/03/02"}, "Data non valida"},
        {{"--db", missing, "--calls", "--month", "2004/03"}, "Impossibile aprire il database"},
        {{"--db", garbage, "--pages"}, "non è un database"},
        {{"--db", db_.path(), "--calls"}, "Uso:"},
        {{"--db", db_.path(), "--calls", "--internet", "--day", "02/03/2004"}, "Uso:"},
        {{"--db", db_.path(), "--calls", "--lists", "--internet"}, "Uso:"},
        {{"--db", db_.path(), "--pages", "--month", "2004/03"}, "Uso:"},
        {{"--db", db_.path(), "--pages", "--pc"}, "Uso:"},
        {{"--db", db_.path(), "--chart", "--month", "2004/03"}, "Uso:"},
        {{"--db", db_.path(), "--chart", "--day", "02/03/2004", "--out", chart}, "Uso:"},
        {{"--db", db_.path(), "--chart", "--pc", "--year", "2004", "--out", chart}, "Uso:"},
        {{"--db", db_.path(), "--internet", "--day", "02/03/2004", "--out", chart}, "Uso:"},
        {{"--db", db_.path(), "--chart", "--year", "2004", "--out", ""}, "Uso:"},
        {{"--db", db_.path(), "--chart", "--month", "2004/13", "--out", chart}, "Mese non valido"},
        {{"--db", db_.path(), "--chart", "--year", "2004", "--out", jpeg},
         "Formato del grafico non riconosciuto"},
        {{"--db", db_.path(), "--chart", "--year", "2004", "--out", unwritable},
         "Impossibile salvare il grafico"},
        {{"--db", missing, "--chart", "--year", "2004", "--out", chart},
         "Impossibile aprire il database"},
    };
    // Each run must fail with 2 and leave stdout empty, and the expected message only has to
    // appear somewhere in stderr.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun r = runTool(kTool, c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
    }
    // No refused or failed run may leave a database or a chart file behind.
    for (const QString& file : {missing, chart, jpeg}) EXPECT_FALSE(QFile::exists(file));
}

// Pages at a call's exact start and end, one outside every call, one at midnight.
class ReportToolPagesTest : public ReportToolTest {
protected:
    // The base SetUp runs first, so these four pages join the base page at 00.10 and the base
    // calls.
    void SetUp() override {
        ReportToolTest::SetUp();
        // This page sits exactly at Beta's start, with a quoted URL and title pair kept as given.
        db_.addPage(encodeDateTime(2004, 3, 2, 15, 0, 0),
                    QStringLiteral("\"http://beta.example/\",\"Inizio\""));
        // This page sits exactly at Beta's end, 15.30.45.
        db_.addPage(encodeDateTime(2004, 3, 2, 15, 30, 45), QStringLiteral("http://fine.example/"));
        // Noon falls between Alfa and Beta, outside every call.
        db_.addPage(encodeDateTime(2004, 3, 2, 12, 0, 0), QStringLiteral("http://fuori.example/"));
        // Midnight of the next day, a day that has no call.
        db_.addPage(encodeDateTime(2004, 3, 3, 0, 0, 0), QStringLiteral("http://mezzanotte/"));
        // The connection is closed again so the tool opens the file with the new pages in it.
        db_.module().closeConnection();
    }
};

// A call's pages are those from its start to its end, both ends included. So Beta lists the
// 15.00.00 and 15.30.45 pages, and the noon page appears under no call. A time of midnight prints
// as the date alone. --pages with no period lists every page newest first, while --pages with a
// day lists that day oldest first. A day with nothing prints nothing. The month " 2004/03 " shows
// that surrounding spaces are trimmed.
TEST_F(ReportToolPagesTest, PrintsCallsWithTheirPagesAndThePageLists) {
    const char* const alfa =
        "02/03/2004\t02/03/2004 00.40.30\t00.40.30\tAlfa\t12,3 MB\t1,1 MB\n"
        "\t02/03/2004 00.10.00  \"http://example.org/\",\"Esempio\"\n";
    const char* const beta =
        "02/03/2004 15.00.00\t02/03/2004 15.30.45\t00.30.45\tBeta\t\t\n"
        "\t02/03/2004 15.00.00  \"http://beta.example/\",\"Inizio\"\n"
        "\t02/03/2004 15.30.45  http://fine.example/\n";
    const struct {
        QStringList args;
        QString out;
    } cases[] = {
        {{"--calls", "--day", "02/03/2004"}, QString::fromUtf8(alfa) + QString::fromUtf8(beta)},
        {{"--month", " 2004/03 ", "--calls"}, QString::fromUtf8(alfa) + QString::fromUtf8(beta)},
        {{"--calls", "--year", "2005"},
         QStringLiteral(
             "10/01/2005 09.00.00\t10/01/2005 09.01.00\t00.01.00\tGamma\t2,0 KB\t0,5 KB\n")},
        {{"--calls", "--day", "03/03/2004"}, QString()},
        {{"--pages"},
         QStringLiteral("03/03/2004  http://mezzanotte/\n"
                        "02/03/2004 15.30.45  http://fine.example/\n"
                        "02/03/2004 15.00.00  \"http://beta.example/\",\"Inizio\"\n"
                        "02/03/2004 12.00.00  http://fuori.example/\n"
                        "02/03/2004 00.10.00  \"http://example.org/\",\"Esempio\"\n")},
        {{"--pages", "--day", "02/03/2004"},
         QStringLiteral("02/03/2004 00.10.00  \"http://example.org/\",\"Esempio\"\n"
                        "02/03/2004 12.00.00  http://fuori.example/\n"
                        "02/03/2004 15.00.00  \"http://beta.example/\",\"Inizio\"\n"
                        "02/03/2004 15.30.45  http://fine.example/\n")},
        {{"--day", "04/03/2004", "--pages"}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const ToolRun r = report(c.args);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.out);
    }
}

// The copy beside the database also serves --pages, and the day 03/03/2004 holds only the midnight
// page.
TEST_F(ReportToolPagesTest, ListsThePagesOfTheDatabaseBesideIt) {
    const QString copy = db_.folder() + QStringLiteral("/telmora-report");
    ASSERT_TRUE(QFile::copy(kTool, copy));
    const ToolRun r = runTool(copy, {"--pages", "--day", "03/03/2004"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("03/03/2004  http://mezzanotte/\n"));
}

// Run with no display and no platform named, as a scheduled job would be.
TEST_F(ReportToolTest, DrawsTheChartIntoABitmapWithoutADisplay) {
    // The run starts from the test's own environment with the display variables below removed.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // As cron runs it: no display and no runtime folder, and nothing on standard error.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"}) {
        env.remove(QString::fromLatin1(name));
    }
    // The chart's format follows the file's extension in any letter case, as ANNO.BMP shows.
    const struct {
        QStringList period;
        const char* file;
        const char* format;
    } cases[] = {
        {{"--month", "2004/03"}, "mese.bmp", "BMP"},
        {{"--year", "2004"}, "anno.png", "PNG"},
        {{"--year", "2005"}, "ANNO.BMP", "BMP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QString file = db_.folder() + QLatin1Char('/') + QString::fromLatin1(c.file);
        const ToolRun r = runTool(
            kTool, QStringList{"--db", db_.path(), "--chart", "--out", file} + c.period, env);
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        // stderr must stay empty too, so the tool may print no warnings when no display is
        // present.
        EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        ASSERT_TRUE(QFile::exists(file));
        QImage image;
        // Loading with the format named checks that the bytes really are that format, not just
        // that the name says so.
        EXPECT_TRUE(image.load(file, c.format));
        // Each chart is 720 by 540 pixels, whatever the period.
        EXPECT_EQ(image.size(), QSize(720, 540));
    }
}

}  // namespace
}  // namespace telmora
