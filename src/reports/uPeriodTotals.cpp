/*
 * Checks a day, month or year text, runs the report statement chosen by activity and period kind,
 * and folds each returned row into a PeriodSums that the label texts of a PeriodReport are built
 * from. On Internet days a second statement adds the count of captured pages. monthList and
 * yearList read one column from a list statement. All of these share the module's one query, so
 * each closes it before setting a statement and again after reading, and nothing stays open
 * between calls.
 */
#include "uPeriodTotals.h"

#include <QCoreApplication>

#include "uError.h"
#include "uPeriodSums.h"

namespace telmora {
namespace {

const QString kSource = QStringLiteral("PeriodTotals");
const QString kLineBreak = QStringLiteral("\r\n");

struct Columns {
    QString start, stop, duration;
};

const Columns kInternetColumns{QStringLiteral("TSTART"), QStringLiteral("TSTOP"),
                               QStringLiteral("TCONNECTION")};
const Columns kPcColumns{QStringLiteral("PCSTART"), QStringLiteral("PCSTOP"),
                         QStringLiteral("TPC")};

// The switch breaks on Year and falls through to the final return, so any kind that is neither Day
// nor Month gets the year statement. The two helpers below use the same pattern.
Stmt reportStatement(Activity activity, PeriodKind kind) {
    const bool internet = activity == Activity::Internet;
    switch (kind) {
        case PeriodKind::Day:
            return internet ? Stmt::S3 : Stmt::S6;
        case PeriodKind::Month:
            return internet ? Stmt::S5 : Stmt::S8;
        case PeriodKind::Year:
            break;
    }
    return internet ? Stmt::S4 : Stmt::S7;
}

QString parameterName(PeriodKind kind) {
    switch (kind) {
        case PeriodKind::Day:
            return QStringLiteral("data");
        case PeriodKind::Month:
            return QStringLiteral("mese");
        case PeriodKind::Year:
            break;
    }
    return QStringLiteral("anno");
}

CallsTag tagOf(PeriodKind kind) {
    switch (kind) {
        case PeriodKind::Day:
            return CallsTag::Day;
        case PeriodKind::Month:
            return CallsTag::Month;
        case PeriodKind::Year:
            break;
    }
    return CallsTag::Year;
}

// A session that starts or ends exactly at midnight (the midnight split) shows its day alone.
QString momentText(DateTime value) {
    const TimeOfDay t = decodeTime(value);
    if (t.hour == 0 && t.minute == 0 && t.second == 0) return dayText(value);
    return displayText(value);
}

// Three lines joined by CR LF: start, stop and duration of the longest session.
QString longestLines(const PeriodSums& sums) {
    return momentText(sums.longestStart()) + kLineBreak + momentText(sums.longestStop()) +
           kLineBreak + timeText(sums.longestDuration());
}

// Hours are not folded into days, so 93903 seconds show as 26 h 5 m 3 s.
QString totalText(const PeriodSums& sums) {
    return QCoreApplication::translate("uPeriodTotals", "Totale:  %1 h %2 m %3 s")
        .arg(sums.hours())
        .arg(sums.minutes())
        .arg(sums.seconds());
}

// Only the NURL field of the first row is read, and no row gives 0. The query is closed on the way
// out, so it is closed when compute goes on to fill the report.
int pagesOfDay(Query& query, const QString& day) {
    query.close();
    query.setStatement(Stmt::S9);
    query.setText(QStringLiteral("data"), day);
    query.open();
    const int pages = query.rows().empty()
                          ? 0
                          : static_cast<int>(query.rows().front().integer(QStringLiteral("NURL")));
    query.close();
    return pages;
}

}  // namespace

// The blanks around the text are dropped before it is checked and bound, but the error quotes the
// value as it was given, so the user sees the exact input that failed.
QString checkedPeriod(PeriodKind kind, const QString& value) {
    const QString text = value.trimmed();
    switch (kind) {
        case PeriodKind::Day:
            if (!parseDayText(text)) {
                throw Error(kSource,
                            QCoreApplication::translate(
                                "uPeriodTotals", "Data non valida: \"%1\" (attesa gg/mm/aaaa)")
                                .arg(value));
            }
            break;
        case PeriodKind::Month:
            if (!parseMonthKey(text)) {
                throw Error(kSource,
                            QCoreApplication::translate("uPeriodTotals",
                                                        "Mese non valido: \"%1\" (atteso aaaa/mm)")
                                .arg(value));
            }
            break;
        case PeriodKind::Year:
            if (!parseYearText(text)) {
                throw Error(kSource, QCoreApplication::translate(
                                         "uPeriodTotals", "Anno non valido: \"%1\" (atteso aaaa)")
                                         .arg(value));
            }
            break;
    }
    return text;
}

PeriodReport PeriodTotals::compute(Activity activity, PeriodKind kind, const QString& value) {
    // The check runs before the shared query is touched, so a malformed period throws without any
    // statement being run.
    const QString period = checkedPeriod(kind, value);
    const bool internet = activity == Activity::Internet;
    // The name column is read only for Internet rows; PC sessions pass an empty name.
    const Columns& columns = internet ? kInternetColumns : kPcColumns;
    const QString nameColumn = QStringLiteral("CONN_NAME");

    Query& query = module_.adoquery;
    query.close();
    query.setStatement(reportStatement(activity, kind));
    query.setText(parameterName(kind), period);
    query.open();
    PeriodSums sums;
    for (const Row& row : query.rows()) {
        sums.add(row.dateTime(columns.start), row.dateTime(columns.stop),
                 row.dateTime(columns.duration), internet ? row.text(nameColumn) : QString());
    }
    // The row count is taken while the query is still open, because close() follows.
    const int count = query.recordCount();
    query.close();

    PeriodReport report;
    if (internet && kind == PeriodKind::Day) {
        // Pages captured on a day without any call still count.
        const int pages = pagesOfDay(query, period);
        if (pages > 0) {
            report.lblurl =
                QCoreApplication::translate("uPeriodTotals", "Pagine web visitate:  %1").arg(pages);
            report.urlLink = {
                true, QCoreApplication::translate("uPeriodTotals", "Visualizza url del giorno")};
        }
    }

    report.lbltot = totalText(sums);
    if (internet) {
        // With a single call, the name and lines are shown without the "longest" prefix and
        // without a details link. With two or more, the prefix is added along with the calls link
        // and the tag of the period. With none, lblmax stays empty.
        if (count == 1) {
            report.lblmax = sums.longestName() + kLineBreak + longestLines(sums);
        } else if (count > 1) {
            report.lblmax = QCoreApplication::translate("uPeriodTotals", "Più lunga:  ") +
                            sums.longestName() + kLineBreak + longestLines(sums);
            report.callsLink = {true,
                                QCoreApplication::translate("uPeriodTotals", "Dettaglio chiamate")};
            report.callsTag = tagOf(kind);
        }
        report.lblcalls = QCoreApplication::translate("uPeriodTotals", "Chiamate:  %1").arg(count);
    } else {
        report.lblcalls = QCoreApplication::translate("uPeriodTotals", "Sessioni:  %1").arg(count);
        // With no sessions lblmax stays empty, because the sums would name no row.
        if (count > 0) {
            report.lblmax = QCoreApplication::translate("uPeriodTotals", "Sessione più lunga:") +
                            kLineBreak + longestLines(sums);
        }
    }
    return report;
}

QStringList PeriodTotals::monthList(Activity activity) {
    return list(activity == Activity::Internet ? Stmt::S10 : Stmt::S11, QStringLiteral("MESE"));
}

QStringList PeriodTotals::yearList(Activity activity) {
    return list(activity == Activity::Internet ? Stmt::S12 : Stmt::S13, QStringLiteral("ANNO"));
}

QStringList PeriodTotals::list(Stmt stmt, const QString& column) {
    Query& query = module_.adoquery;
    query.close();
    query.setStatement(stmt);
    query.open();
    QStringList items;
    // Each row yields the text of the one column, in the order of the rows; no rows give an empty
    // list.
    items.reserve(static_cast<qsizetype>(query.rows().size()));
    for (const Row& row : query.rows()) items << row.text(column);
    query.close();
    return items;
}

}  // namespace telmora
