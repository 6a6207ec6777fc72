/*
 * Writes one table's rows as CSV or JSON to a FILE. writeExport asks shapeOf for the columns and
 * the statement, whose period filter and bound parameters come from periodFilter and
 * periodParameters and must name the same parameter. It then streams the rows through
 * module.streamRows: fieldsOf turns each row into Field values, and these are appended to the
 * Output buffer, which goes to the file once it holds 64 KiB. A Field's text is a view into the
 * row or into the per-row time strings, so each row is written out before the next one is read.
 */
#include "ReportExport.h"

#include <QCoreApplication>
#include <QStringList>
#include <cerrno>
#include <cmath>
#include <string>
#include <vector>

#include "uCallColumns.h"
#include "uDataModule.h"
#include "uDurableFiles.h"
#include "uError.h"

namespace telmora::report {
namespace {

const QString kSource = QStringLiteral("telmora-report");

// What a field holds; the text is UTF-8 as stored.
struct Field {
    // Null is the default, so a default Field, such as nullableInteger returns for a NULL column,
    // writes as an empty CSV field or a JSON null.
    enum class Kind { Text, Integer, Null } kind = Kind::Null;
    // A view, not a copy: it points either into the times vector or into the row's own text.
    QByteArrayView text;
    qint64 integer = 0;
};

// A field of an export: its name, what the statement selects for it and how it is written.
struct ExportColumn {
    // Used both as the CSV header word and as the JSON object key; only the JSON path escapes it.
    const char* name;
    // The expression placed in the SELECT list; byte fields become the literal NULL when there is
    // no traffic table.
    QString stored;
    ExportValue value;
};

// One export: its fields and its statement, which selects them in their order.
struct Shape {
    // Order matters: fieldsOf reads result column i as columns[i], so the select list built from
    // these columns must keep their order.
    std::vector<ExportColumn> columns;
    QString sql;
};

// The period filter on a start column, as the reports write it: an index range.
QString periodFilter(std::optional<PeriodKind> kind, const char* column) {
    // For no kind, the result is empty and no WHERE is added. %1 appears twice and both get the
    // column. For example, Month on "E.TSTART" gives " WHERE E.TSTART >= tm_month_first(:mese) AND
    // E.TSTART < tm_month_next(:mese)".
    const QString c = QString::fromLatin1(column);
    if (!kind) return {};
    switch (*kind) {
        case PeriodKind::Day:
            return QStringLiteral(" WHERE %1 >= tm_day(:data) AND %1 < tm_day(:data) + 1").arg(c);
        case PeriodKind::Month:
            return QStringLiteral(
                       " WHERE %1 >= tm_month_first(:mese) AND %1 < tm_month_next(:mese)")
                .arg(c);
        case PeriodKind::Year:
            // Year leaves the switch so that every path, including an unlisted value, returns the
            // year filter.
            break;
    }
    return QStringLiteral(" WHERE %1 >= tm_year_first(:anno) AND %1 < tm_year_next(:anno)").arg(c);
}

Parameters periodParameters(std::optional<PeriodKind> kind, const QString& period) {
    // Must stay in step with periodFilter: each kind binds its period under the name its filter
    // uses (data, mese, anno), and no kind binds nothing.
    if (!kind) return {};
    switch (*kind) {
        case PeriodKind::Day:
            return {{QStringLiteral("data"), period}};
        case PeriodKind::Month:
            return {{QStringLiteral("mese"), period}};
        case PeriodKind::Year:
            break;
    }
    return {{QStringLiteral("anno"), period}};
}

// 2004-03-05T18:07:31: the stored local time to the second, milliseconds dropped as the
// windows drop them.
void appendIsoTime(std::string& out, DateTime value) {
    const CivilDate d = decodeDate(value);
    const TimeOfDay t = decodeTime(value);
    char text[32];
    // n counts the characters written: 19 for a time like 2004-03-05T18:07:31.
    const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", d.year, d.month,
                                d.day, t.hour, t.minute, t.second);
    out.append(text, static_cast<size_t>(n));
}

// A stored duration (a fraction of a day) in whole seconds.
qint64 wholeSeconds(double duration) {
    // A day is 86400 seconds, so 0.0416666 of a day gives 3599.99..., which llround turns into
    // 3600 rather than truncating to 3599.
    return std::llround(duration * 86400.0);
}

Field integerField(qint64 value) {
    Field f;
    f.kind = Field::Kind::Integer;
    f.integer = value;
    return f;
}

Field textField(QByteArrayView text) {
    Field f;
    f.kind = Field::Kind::Text;
    f.text = text;
    return f;
}

Field nullableInteger(const StreamRow& row, int column) {
    // A NULL stays Null instead of becoming 0, so a call with no traffic row is empty in CSV and
    // null in JSON.
    return row.isNull(column) ? Field{} : integerField(row.integer(column));
}

QString selectList(const std::vector<ExportColumn>& columns) {
    QStringList stored;
    for (const ExportColumn& c : columns) stored << c.stored;
    // For example, the pages shape gives "SELECT DATA, URL".
    return QStringLiteral("SELECT ") + stored.join(QStringLiteral(", "));
}

Shape shapeOf(ExportTable table, bool withTraffic, std::optional<PeriodKind> kind) {
    Shape s;
    switch (table) {
        case ExportTable::Internet:
            // The calls' fields are the call list's columns, in their order.
            for (const CallColumn& c : kCallColumns) {
                // Calls recorded before the traffic was kept (or a database without its table)
                // have no bytes: those fields are empty.
                const bool traffic = c.exported.value == ExportValue::Bytes;
                // A byte column is kept even when it is selected as NULL, so the header and the
                // field count are the same with or without the traffic table.
                s.columns.push_back({c.exported.field,
                                     traffic && !withTraffic
                                         ? QStringLiteral("NULL")
                                         : QString::fromLatin1(c.exported.stored),
                                     c.exported.value});
            }
            // LEFT JOIN keeps calls that have no traffic row, and their bytes come back NULL;
            // ORDER BY the start gives the start order the header promises.
            s.sql = selectList(s.columns) +
                    (withTraffic ? QStringLiteral(" FROM ETIME E "
                                                  "LEFT JOIN ETRAFFIC T ON T.TSTART = E.TSTART")
                                 : QStringLiteral(" FROM ETIME E")) +
                    periodFilter(kind, "E.TSTART") + QStringLiteral(" ORDER BY E.TSTART");
            break;
        case ExportTable::Pc:
            s.columns = {{"inizio", QStringLiteral("PCSTART"), ExportValue::Time},
                         {"fine", QStringLiteral("PCSTOP"), ExportValue::Time},
                         {"durata_s", QStringLiteral("TPC"), ExportValue::Seconds}};
            s.sql = selectList(s.columns) + QStringLiteral(" FROM PCTIME") +
                    periodFilter(kind, "PCSTART") + QStringLiteral(" ORDER BY PCSTART");
            break;
        case ExportTable::Pages:
            s.columns = {{"data", QStringLiteral("DATA"), ExportValue::Time},
                         {"pagina", QStringLiteral("URL"), ExportValue::Text}};
            s.sql = selectList(s.columns) + QStringLiteral(" FROM URL") +
                    periodFilter(kind, "DATA") + QStringLiteral(" ORDER BY DATA");
            break;
    }
    return s;
}

// The fields of a row. A time becomes a text of its own, kept in times (one per field) beside
// the fields that point at it.
void fieldsOf(const Shape& shape, const StreamRow& row, std::vector<std::string>& times,
              std::vector<Field>& out) {
    // Resized, not rebuilt, so the buffers are reused from row to row; every slot is overwritten
    // below.
    out.resize(shape.columns.size());
    times.resize(shape.columns.size());
    for (size_t i = 0; i < shape.columns.size(); ++i) {
        const int column = static_cast<int>(i);
        switch (shape.columns[i].value) {
            case ExportValue::Time:
                // The view is taken after appending, since the append may move the string's
                // storage; clearing first drops the previous row's time.
                times[i].clear();
                appendIsoTime(times[i], row.real(column));
                out[i] = textField(
                    QByteArrayView(times[i].data(), static_cast<qsizetype>(times[i].size())));
                break;
            case ExportValue::Seconds:
                // Durations are written as whole seconds, not as fractions of a day.
                out[i] = integerField(wholeSeconds(row.real(column)));
                break;
            case ExportValue::Text:
                // Borrowed straight from the row, with no copy or conversion.
                out[i] = textField(row.utf8(column));
                break;
            case ExportValue::Bytes:
                out[i] = nullableInteger(row, column);
                break;
        }
    }
}

// Collects the output and hands it to the file in large pieces.
class Output {
public:
    // Reserves a chunk plus room for the row that crosses the threshold, so appending that row
    // usually does not reallocate.
    explicit Output(std::FILE* out) : out_(out) { buffer_.reserve(kChunk + 4096); }

    std::string& text() { return buffer_; }
    // Called after each whole row, so writes happen only at row boundaries, once at least kChunk
    // bytes are buffered.
    void rowDone() {
        if (buffer_.size() >= kChunk) flush();
    }
    // A short fwrite or a failing fflush throws through fail() with errno's reason; the buffer is
    // cleared only after its bytes were written.
    void flush() {
        if (!buffer_.empty() &&
            std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
            fail();
        }
        buffer_.clear();
        if (std::fflush(out_) != 0) fail();
    }

private:
    // 65536 bytes per write.
    static constexpr size_t kChunk = 1 << 16;
    [[noreturn]] void fail() {
        throw Error(kSource, QCoreApplication::translate("ReportExport",
                                                         "Impossibile scrivere l'esportazione: %1.")
                                 .arg(fileErrorReason(errno)));
    }

    std::FILE* out_;
    std::string buffer_;
};

void appendInteger(std::string& out, qint64 value) {
    out += std::to_string(value);
}

// RFC 4180: a field with a comma, a double quote or a line break is quoted, its quotes doubled.
void appendCsvField(std::string& out, const Field& f) {
    // Null writes nothing, leaving the field empty between its commas; integers are never quoted.
    switch (f.kind) {
        case Field::Kind::Null:
            return;
        case Field::Kind::Integer:
            appendInteger(out, f.integer);
            return;
        case Field::Kind::Text:
            break;
    }
    // Only these four characters force quotes: a"b is written as "a""b", and plain text is copied
    // as it is.
    const bool quote = f.text.contains(',') || f.text.contains('"') || f.text.contains('\r') ||
                       f.text.contains('\n');
    if (!quote) {
        out.append(f.text.data(), static_cast<size_t>(f.text.size()));
        return;
    }
    out += '"';
    for (char c : f.text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// A JSON string: quotes, backslashes and control characters escaped, the rest as UTF-8.
void appendJsonString(std::string& out, QByteArrayView text) {
    out += '"';
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendJsonField(std::string& out, const Field& f) {
    switch (f.kind) {
        case Field::Kind::Null:
            out += "null";
            return;
        case Field::Kind::Integer:
            appendInteger(out, f.integer);
            return;
        case Field::Kind::Text:
            appendJsonString(out, f.text);
            return;
    }
}

}  // namespace

std::optional<ExportFormat> exportFormatNamed(const QString& word) {
    // Only the exact lowercase words match, so "CSV" gives nothing.
    if (word == QLatin1String("csv")) return ExportFormat::Csv;
    if (word == QLatin1String("json")) return ExportFormat::Json;
    return std::nullopt;
}

void writeExport(TDataModule1& module, ExportFormat format, ExportTable table,
                 std::optional<PeriodKind> kind, const QString& period, std::FILE* out) {
    // A database made before the traffic table existed, perhaps on a read-only medium, exports
    // its calls without bytes.
    const bool withTraffic =
        table == ExportTable::Internet && module.hasTable(QStringLiteral("ETRAFFIC"));
    const Shape shape = shapeOf(table, withTraffic, kind);
    Output output(out);
    // A reference into the Output's buffer: everything appended here is what rowDone and flush
    // measure and write.
    std::string& text = output.text();
    if (format == ExportFormat::Csv) {
        for (size_t i = 0; i < shape.columns.size(); ++i) {
            if (i > 0) text += ',';
            text += shape.columns[i].name;
        }
        // CR LF after the header and after each record, as RFC 4180 asks.
        text += "\r\n";
    }
    std::vector<std::string> times;
    std::vector<Field> fields;
    bool first = true;
    // Kept in a named QByteArray, so that constData stays valid for the whole streamRows call.
    const QByteArray sql = shape.sql.toUtf8();
    module.streamRows(sql.constData(), periodParameters(kind, period), [&](const StreamRow& row) {
        fieldsOf(shape, row, times, fields);
        if (format == ExportFormat::Csv) {
            for (size_t i = 0; i < fields.size(); ++i) {
                if (i > 0) text += ',';
                appendCsvField(text, fields[i]);
            }
            text += "\r\n";
        } else {
            // first says whether any row has been written: the first object opens the array, and
            // each later one is preceded by a comma.
            text += first ? "[\n{" : ",\n{";
            for (size_t i = 0; i < fields.size(); ++i) {
                if (i > 0) text += ',';
                appendJsonString(text, QByteArrayView(shape.columns[i].name));
                text += ':';
                appendJsonField(text, fields[i]);
            }
            text += '}';
        }
        first = false;
        output.rowDone();
    });
    // With no rows, the output is "[]\n" rather than an unclosed bracket; the final flush writes
    // the last partial chunk.
    if (format == ExportFormat::Json) text += first ? "[]\n" : "\n]\n";
    output.flush();
}

}  // namespace telmora::report
