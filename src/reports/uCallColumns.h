#pragma once
// The columns of the call list, described once: each one's title, how a call reads in it, how a
// click on its title sorts, how it takes its width in the call details, and the field it becomes
// in the calls' export. The call details, telmora-report --calls and the export read only this
// table, so a column is added or changed here. No widgets.

#include <QString>
#include <Qt>
#include <array>
#include <optional>

#include "uDateTime.h"
#include "uTrafficStore.h"

namespace telmora {

struct CallRecord {
    DateTime start = 0;              // TSTART
    DateTime stop = 0;               // TSTOP
    DateTime duration = 0;           // TCONNECTION, a time of day
    QString name;                    // CONN_NAME
    std::optional<CallBytes> bytes;  // ETRAFFIC; nothing for a call recorded without it
};

// The columns in their order, on screen, in --calls and in the export.
enum CallColumnId : int { Inizio, Fine, Durata, Connessione, Ricevuti, Inviati, CallColumnCount };

// How an export writes a field: a time to the second, a duration in whole seconds, a text as
// stored, or a byte count (null for a call recorded without traffic).
enum class ExportValue { Time, Seconds, Text, Bytes };

struct CallColumn {
    // The order a click on the title sets, afresh on every click: calls equal on it keep start
    // order. The arrow shows the order on one title.
    struct Sort {
        int (*compare)(const CallRecord& a, const CallRecord& b);  // negative: a comes first
        CallColumnId arrowOn;                                      // the title that shows it
        Qt::SortOrder arrow;
    };
    struct Export {
        const char* field;   // the field's name, which scripts read: never translated
        const char* stored;  // what the statement selects, from ETIME E and ETRAFFIC T
        ExportValue value;
    };

    const char* title;       // untranslated, in the "uCallList" context
    Qt::AlignmentFlag side;  // of the title and the cells
    QString (*cell)(const CallRecord& call);
    Sort sort;
    // When the call details open on a screen too narrow for every cell, the columns that give
    // way are cut, down to their titles' width; the others always fit their cells.
    bool givesWay;
    Export exported;
};

extern const std::array<CallColumn, CallColumnCount> kCallColumns;

// The column's title in the user's language.
QString callColumnTitle(int column);

// A call's cells in column order, separated by tabs.
QString callLine(const CallRecord& call);

}  // namespace telmora
