/*
 * Writes, reads, removes and sets aside the side file of the open sessions, and turns what was
 * read into the rows to write. write builds the settings-form text itself and replaces the whole
 * file in one step. read parses it through IniFile and throws an Error that names the file and the
 * reason whenever a value is implausible. rowsToRecover gives the PC rows, then the call's rows,
 * all ending at the last write.
 */
#include "uOpenSessions.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
#include <cmath>

#include "uDurableFiles.h"
#include "uError.h"
#include "uIniFile.h"

namespace telmora {
namespace {

const QString kSource = QStringLiteral("OpenSessions");
const QString kSection = QStringLiteral("aperte");
const QString kWritten = QStringLiteral("scritto");
const QString kPcStart = QStringLiteral("pcstart");
const QString kCallStart = QStringLiteral("tstart");
const QString kCallName = QStringLiteral("connessione");

// CONN_NAME's width in the database.
constexpr qsizetype kNameLength = 256;
constexpr DateTime kOneMinute = 1.0 / (24 * 60);
constexpr DateTime kLongestSpan = 2;  // days between the last write and a start
const DateTime kEarliest = encodeDate(1990, 1, 1);

QString exactText(DateTime value) {
    return QString::number(value, 'g', 17);
}

// The rows of one session from start to stop, cut at each midnight between them.
void addSplitRows(std::vector<RecoveredRow>& rows, RecoveredRow::Kind kind, DateTime start,
                  DateTime stop, const QString& name) {
    DateTime from = start;
    // Example: start 10.75 (18:00) and stop 12.25 give the rows 10.75–11, 11–12 and 12–12.25. With
    // stop 12.0 the loop stops at midnight 12, because 12 < 12 fails, so the rows are 10.75–11 and
    // 11–12, with no empty row at the end.
    for (DateTime midnight = datePart(from) + 1; midnight < stop; midnight += 1) {
        rows.push_back({kind, from, midnight, name});
        from = midnight;
    }
    rows.push_back({kind, from, stop, name});
}

}  // namespace

bool OpenSessionsFile::exists() const {
    return QFile::exists(path_);
}

void OpenSessionsFile::write(const OpenSessions& s) const {
    QString text = QLatin1Char('[') + kSection + QStringLiteral("]\n");
    auto line = [&text](const QString& key, const QString& value) {
        text += key + QLatin1Char('=') + value + QLatin1Char('\n');
    };
    line(kWritten, exactText(s.written));
    line(kPcStart, exactText(s.pcStart));
    if (s.callStart) {
        line(kCallStart, exactText(*s.callStart));
        // Percent-encoding makes the name plain ASCII, so a newline or '=' in it cannot break the
        // key=value line, and fromLatin1 keeps every byte.
        line(kCallName, QString::fromLatin1(QUrl::toPercentEncoding(s.callName)));
    }
    replaceFileDurably(path_, text.toUtf8(), kSource);
}

OpenSessions OpenSessionsFile::read(DateTime now) const {
    const IniFile file(path_);
    auto damaged = [this](const QString& why) {
        return Error(kSource, QCoreApplication::translate(
                                  "uOpenSessions",
                                  "File delle sessioni aperte %1 danneggiato (%2): ignorato.")
                                  .arg(path_, why));
    };
    auto time = [&](const QString& key) {
        bool ok = false;
        const double value = file.readString(kSection, key, QString()).toDouble(&ok);
        // A value that parses but is not finite is rejected as well, so no infinite span can reach
        // the rows.
        if (!ok || !std::isfinite(value)) {
            throw damaged(
                QCoreApplication::translate("uOpenSessions", "valore di %1 illeggibile").arg(key));
        }
        if (value < kEarliest) {
            throw damaged(
                QCoreApplication::translate("uOpenSessions", "valore di %1 anteriore al 1990")
                    .arg(key));
        }
        return value;
    };
    OpenSessions s;
    s.written = time(kWritten);
    s.pcStart = time(kPcStart);
    // The call is believed only when tstart is there; a missing connessione key then reads as an
    // empty name.
    if (file.valueExists(kSection, kCallStart)) {
        s.callStart = time(kCallStart);
        // Cut to 256 characters after decoding, the width of CONN_NAME.
        s.callName =
            QUrl::fromPercentEncoding(file.readString(kSection, kCallName, QString()).toLatin1())
                .left(kNameLength);
    }
    // Checked before the span test, so that a start later than the last write is reported as such
    // and not as a negative span.
    if (s.pcStart > s.written || (s.callStart && *s.callStart > s.written)) {
        throw damaged(QCoreApplication::translate("uOpenSessions",
                                                  "un inizio è successivo all'ultima scrittura"));
    }
    // The minute's tolerance lets a file written moments ago, on a clock since set back a little,
    // still be recovered.
    if (s.written > now + kOneMinute) {
        throw damaged(
            QCoreApplication::translate("uOpenSessions", "l'ultima scrittura è nel futuro"));
    }
    // Longer spans cannot come from a run that rewrote the file as it should: they would become
    // days of invented use.
    if (s.written - s.pcStart > kLongestSpan ||
        (s.callStart && s.written - *s.callStart > kLongestSpan)) {
        throw damaged(QCoreApplication::translate(
            "uOpenSessions", "un inizio è di oltre due giorni prima dell'ultima scrittura"));
    }
    return s;
}

void OpenSessionsFile::remove() const {
    // A failed remove of a file that is already gone is not an error.
    if (!QFile::remove(path_) && QFile::exists(path_)) {
        throw Error(kSource, QCoreApplication::translate("uOpenSessions",
                                                         "Impossibile eliminare il file %1.")
                                 .arg(path_));
    }
}

void OpenSessionsFile::setAside() const {
    const QString aside = path_ + QStringLiteral(".bad");
    // The older copy is removed first because QFile::rename does not replace an existing target;
    // if that removal fails, the rename fails too and throws.
    QFile::remove(aside);
    if (!QFile::rename(path_, aside)) {
        throw Error(kSource, QCoreApplication::translate("uOpenSessions",
                                                         "Impossibile spostare il file %1 in %2.")
                                 .arg(path_, aside));
    }
}

std::vector<RecoveredRow> rowsToRecover(const OpenSessions& s) {
    std::vector<RecoveredRow> rows;
    // PC rows carry no name; only the call's rows carry its name.
    addSplitRows(rows, RecoveredRow::Kind::Pc, s.pcStart, s.written, QString());
    if (s.callStart) {
        addSplitRows(rows, RecoveredRow::Kind::Call, *s.callStart, s.written, s.callName);
    }
    return rows;
}

}  // namespace telmora
