/*
 * Loads the calls of a day, month or year for the call details and keeps them in a flat table
 * model that sorts on a title click. loadCalls picks a statement and parameter by the tag and
 * reads the call rows. It then reuses the same query through addTraffic to attach each call's
 * bytes. The model takes cells, alignment and titles from kCallColumns. sortByTitle reorders the
 * rows and moves the persistent indexes so the current call stays current.
 */
#include "uCallList.h"

#include <QCoreApplication>
#include <algorithm>

namespace telmora {
namespace {

// The traffic rows of the calls' span, matched to the calls by their start: both lists are in
// start order, so one pass pairs them.
void addTraffic(Query& query, std::vector<CallRecord>& calls) {
    // An empty list has no span to ask for.
    if (calls.empty()) return;
    // The span ends at the last call's start, so the calls must already be in start order, as the
    // rows are.
    const std::vector<TrafficRow> rows =
        trafficBetween(query, calls.front().start, calls.back().start);
    auto row = rows.begin();
    for (CallRecord& call : calls) {
        while (row != rows.end() && row->start < call.start) ++row;
        if (row != rows.end() && row->start == call.start) call.bytes = row->bytes;
    }
}

}  // namespace

std::optional<CallListing> loadCalls(TDataModule1& data, CallsTag tag, const QString& period) {
    // The trimmed period goes both into the caption and into the statement's parameter.
    const QString value = period.trimmed();
    CallListing out;
    Stmt stmt = Stmt::S14;
    QString param;
    switch (tag) {
        case CallsTag::None:
            // With no tag there is no listing, and the caller gets nothing to show.
            return std::nullopt;
        case CallsTag::Day:
            out.caption =
                QCoreApplication::translate("uCallList", "Dettaglio chiamate del ") + value;
            stmt = Stmt::S14;
            param = QStringLiteral("data");
            break;
        case CallsTag::Month:
            out.caption =
                QCoreApplication::translate("uCallList", "Dettaglio chiamate mese ") + value;
            stmt = Stmt::S15;
            param = QStringLiteral("mese");
            break;
        case CallsTag::Year:
            out.caption =
                QCoreApplication::translate("uCallList", "Dettaglio chiamate anno ") + value;
            stmt = Stmt::S16;
            param = QStringLiteral("anno");
            break;
    }
    Query& q = data.adoquery;
    q.close();
    q.setStatement(stmt);
    q.setText(param, value);
    q.open();
    // recordCount only sizes the reserve; the loop still reads every row.
    out.calls.reserve(static_cast<size_t>(q.recordCount()));
    for (const Row& row : q.rows()) {
        out.calls.push_back({row.dateTime(QStringLiteral("TSTART")),
                             row.dateTime(QStringLiteral("TSTOP")),
                             row.dateTime(QStringLiteral("TCONNECTION")),
                             row.text(QStringLiteral("CONN_NAME")),
                             {}});
    }
    // Closed before addTraffic, which runs its own statement on the same query.
    q.close();
    addTraffic(q, out.calls);
    return out;
}

void TCallsModel::setCalls(std::vector<CallRecord> calls) {
    beginResetModel();
    calls_ = std::move(calls);
    endResetModel();
}

void TCallsModel::sortByTitle(int column) {
    // A column out of range sorts as Inizio.
    const CallColumnId by = column >= 0 && column < ColumnCount ? CallColumnId(column) : Inizio;
    const auto key = kCallColumns[by].sort.compare;
    const auto less = [key](const CallRecord& a, const CallRecord& b) {
        const int c = key(a, b);
        // Ties on the key fall to start order, and calls tied on start as well keep their current
        // order through the stable sort.
        return c != 0 ? c < 0 : a.start < b.start;
    };

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    // Indexes are sorted instead of calls, so newRow can map each old row to its new one for the
    // persistent indexes.
    std::vector<size_t> order(calls_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return less(calls_[a], calls_[b]); });
    std::vector<CallRecord> sorted;
    std::vector<int> newRow(calls_.size());
    sorted.reserve(calls_.size());
    for (size_t i = 0; i < order.size(); ++i) {
        // Example: starts 30, 10 and 20 sorted by Inizio give order 1, 2, 0, so newRow becomes 2,
        // 0, 1.
        newRow[order[i]] = static_cast<int>(i);
        sorted.push_back(std::move(calls_[order[i]]));
    }
    calls_ = std::move(sorted);
    // The current call stays current wherever the sort puts it.
    QModelIndexList after;
    for (const QModelIndex& i : before) {
        after << index(newRow[static_cast<size_t>(i.row())], i.column());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TCallsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(calls_.size());
}

int TCallsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TCallsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount) return {};
    const CallColumn& column = kCallColumns[static_cast<size_t>(index.column())];
    // Every cell of a column takes its title's side, centred vertically.
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.side | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return column.cell(call(index.row()));
}

QVariant TCallsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return {};
    if (role == Qt::ToolTipRole) {
        // The sort hint shows on every title while there are calls, ahead of the range check on
        // the section.
        return calls_.empty() ? QVariant()
                              : QVariant(QCoreApplication::translate("uCallList", "Ordina"));
    }
    if (section < 0 || section >= ColumnCount) return {};
    const CallColumn& column = kCallColumns[static_cast<size_t>(section)];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.side | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return callColumnTitle(section);
}

Qt::ItemFlags TCallsModel::flags(const QModelIndex& index) const {
    // Selectable but never editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace telmora
