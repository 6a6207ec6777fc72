/*
 * Fills the table of call-list columns, one entry per CallColumnId in the enum's order, because
 * callers index it by id. Each entry's sort uses one of the three-way comparators here, which
 * return a negative value when the first call goes first. The two byte columns share one template
 * per CallBytes field, for both comparing and showing. callColumnTitle and callLine read the table
 * to give a header caption and a whole call as one line of text.
 */
#include "uCallColumns.h"

#include <QCoreApplication>

#include "uPages.h"
#include "uTrafficReport.h"

namespace telmora {
namespace {

int byStart(const CallRecord& a, const CallRecord& b) {
    // Ascending start: the earlier call gets the negative result.
    return a.start < b.start ? -1 : b.start < a.start ? 1 : 0;
}

int longestFirst(const CallRecord& a, const CallRecord& b) {
    // Descending duration: the longer call gets the negative result.
    return a.duration > b.duration ? -1 : b.duration > a.duration ? 1 : 0;
}

int byName(const CallRecord& a, const CallRecord& b) {
    // Case-insensitive, so "Casa" and "casa" tie and the model then orders them by start.
    return a.name.compare(b.name, Qt::CaseInsensitive);
}

// Calls without traffic come after every call with some.
template <std::int64_t CallBytes::*count>
int mostBytesFirst(const CallRecord& a, const CallRecord& b) {
    // -1 puts a call without traffic below one with zero bytes: 0 against -1 gives -1, so the call
    // with traffic comes first.
    const std::int64_t x = a.bytes ? (*a.bytes).*count : -1;
    const std::int64_t y = b.bytes ? (*b.bytes).*count : -1;
    return x > y ? -1 : y > x ? 1 : 0;
}

template <std::int64_t CallBytes::*count>
QString bytesCell(const CallRecord& call) {
    // A call recorded without traffic shows an empty cell, not zero.
    return call.bytes ? byteText((*call.bytes).*count) : QString();
}

}  // namespace

// Entries follow CallColumnId order; a new column goes into the enum and here at the same place.
const std::array<CallColumn, CallColumnCount> kCallColumns{{
    {.title = QT_TRANSLATE_NOOP("uCallList", "Inizio"),
     .side = Qt::AlignRight,
     .cell = [](const CallRecord& c) { return pageDateText(c.start); },
     .sort = {byStart, Inizio, Qt::AscendingOrder},
     .givesWay = false,
     .exported = {"inizio", "E.TSTART", ExportValue::Time}},
    // The end sorts by the start, and the arrow shows on "Inizio".
    {.title = QT_TRANSLATE_NOOP("uCallList", "Fine"),
     .side = Qt::AlignRight,
     .cell = [](const CallRecord& c) { return pageDateText(c.stop); },
     .sort = {byStart, Inizio, Qt::AscendingOrder},
     .givesWay = false,
     .exported = {"fine", "E.TSTOP", ExportValue::Time}},
    // The time of day alone, without the zero date in front of it.
    {.title = QT_TRANSLATE_NOOP("uCallList", "Durata"),
     .side = Qt::AlignRight,
     .cell = [](const CallRecord& c) { return timeText(c.duration); },
     .sort = {longestFirst, Durata, Qt::DescendingOrder},
     .givesWay = false,
     .exported = {"durata_s", "E.TCONNECTION", ExportValue::Seconds}},
    // A long name is cut before a traffic column leaves the window.
    {.title = QT_TRANSLATE_NOOP("uCallList", "Connessione"),
     .side = Qt::AlignLeft,
     .cell = [](const CallRecord& c) { return c.name; },
     .sort = {byName, Connessione, Qt::AscendingOrder},
     .givesWay = true,
     .exported = {"connessione", "E.CONN_NAME", ExportValue::Text}},
    {.title = QT_TRANSLATE_NOOP("uCallList", "Ricevuti"),
     .side = Qt::AlignRight,
     .cell = bytesCell<&CallBytes::received>,
     .sort = {mostBytesFirst<&CallBytes::received>, Ricevuti, Qt::DescendingOrder},
     .givesWay = false,
     .exported = {"byte_ricevuti", "T.RXBYTES", ExportValue::Bytes}},
    {.title = QT_TRANSLATE_NOOP("uCallList", "Inviati"),
     .side = Qt::AlignRight,
     .cell = bytesCell<&CallBytes::sent>,
     .sort = {mostBytesFirst<&CallBytes::sent>, Inviati, Qt::DescendingOrder},
     .givesWay = false,
     .exported = {"byte_inviati", "T.TXBYTES", ExportValue::Bytes}},
}};

QString callColumnTitle(int column) {
    // Out of range gives an empty title rather than reading past the table.
    if (column < 0 || column >= CallColumnCount) return {};
    return QCoreApplication::translate("uCallList",
                                       kCallColumns[static_cast<size_t>(column)].title);
}

QString callLine(const CallRecord& call) {
    // Six cells and five tabs, with none before the first cell or after the last.
    QString line = kCallColumns.front().cell(call);
    for (size_t c = 1; c < kCallColumns.size(); ++c)
        line += QLatin1Char('\t') + kCallColumns[c].cell(call);
    return line;
}

}  // namespace telmora
