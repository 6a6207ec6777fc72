#include "uInfoCalls.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <vector>

#include "uCallList.h"
#include "uPages.h"
#include "uPagesList.h"
#include "uPagesStore.h"
#include "uReportError.h"

namespace telmora {

TformInfoCalls::TformInfoCalls(TDataModule1& module, IMessages& messages, IShellOpen& shell,
                               ReportError& report, CallsTag tag, const QString& period,
                               QWidget* parent)
    : QDialog(parent), data_(module), messages_(messages), shell_(shell), report_(report) {
    setObjectName(QStringLiteral("formInfoCalls"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setModal(true);
    setMinimumSize(858, 250);

    model_ = new TCallsModel(this);
    dbgridcalls = new QTableView(this);
    dbgridcalls->setObjectName(QStringLiteral("dbgridcalls"));
    dbgridcalls->setModel(model_);
    // Read only, whole rows, grid lines and a title row; columns neither resized nor moved.
    dbgridcalls->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridcalls->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridcalls->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgridcalls->setTabKeyNavigation(false);
    dbgridcalls->setShowGrid(true);
    dbgridcalls->setWordWrap(false);
    dbgridcalls->verticalHeader()->hide();
    dbgridcalls->verticalHeader()->setDefaultSectionSize(dbgridcalls->fontMetrics().height() + 6);
    QHeaderView* titles = dbgridcalls->horizontalHeader();
    titles->setSectionsMovable(false);
    // Sized once when the window opens: a sort or a scroll never moves the columns.
    titles->setSectionResizeMode(QHeaderView::Fixed);
    titles->setStretchLastSection(false);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    connect(titles, &QHeaderView::sectionClicked, this, &TformInfoCalls::dbgridcallsTitleClick);

    ListUrl = new TPageList(this);
    ListUrl->setObjectName(QStringLiteral("ListUrl"));
    connect(ListUrl, &TPageList::lineOpenRequested, this, &TformInfoCalls::ListUrlDblClick);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(dbgridcalls);
    layout->addWidget(ListUrl, 1);

    try {
        const std::optional<CallListing> listing = loadCalls(data_, tag, period);
        if (!listing) return;
        setWindowTitle(listing->caption);
        model_->setCalls(listing->calls);
    } catch (const Error& e) {
        report_(e);
        return;
    }
    showSortColumn(TCallsModel::Inizio);  // before the sizes: the arrow takes room in a title
    openWithinTheScreen();
    connect(dbgridcalls->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TformInfoCalls::showPagesOfCurrentCall);
    // The first call is current, and its pages are listed, as soon as the window has its rows.
    if (model_->rowCount() > 0) {
        dbgridcalls->setCurrentIndex(model_->index(0, 0));
    }
    loaded_ = true;
}

// The window asks for twice the width of the grid's columns (the grid on the left, the pages
// beside it as wide) and about twenty rows, within the screen's free area and centred on it.
// On a narrower screen the page list gives up width first, down to a third of the window, and
// then the columns that give way (the name), so that the traffic columns stay in view.
void TformInfoCalls::openWithinTheScreen() {
    QHeaderView* titles = dbgridcalls->horizontalHeader();
    const QAbstractItemView* cells = dbgridcalls;  // where the width of the cells is public
    std::vector<int> widths;
    int columns = 0;
    for (int c = 0; c < model_->columnCount(); ++c) {
        widths.push_back(qMax(cells->sizeHintForColumn(c), titles->sectionSizeHint(c)));
        columns += widths.back();
    }
    const int chrome =
        2 * dbgridcalls->frameWidth() + dbgridcalls->verticalScrollBar()->sizeHint().width();
    const int rows = dbgridcalls->verticalHeader()->defaultSectionSize() * kRowsShown +
                     titles->sizeHint().height() + 2 * dbgridcalls->frameWidth();
    const int spacing = layout()->spacing();

    QRect room(0, 0, 2 * (columns + chrome) + spacing, qMax(minimumHeight(), rows));
    if (const QScreen* s = screen()) {
        const QRect free = s->availableGeometry();
        // The title bar and the frame around the window take some of the free area.
        const QSize frame(16, 40);
        setMinimumSize(minimumSize().boundedTo(free.size() - frame));
        room.setSize(room.size().boundedTo(free.size() - frame).expandedTo(minimumSize()));
        room.moveCenter(free.center());
    }
    const int grid = qMin(columns + chrome, room.width() - spacing - room.width() / 3);
    const int spare = grid - chrome - columns;
    for (int c = 0, over = -spare; c < model_->columnCount() && over > 0; ++c) {
        if (!kCallColumns[static_cast<size_t>(c)].givesWay) continue;
        int& width = widths[static_cast<size_t>(c)];
        const int cut = qMin(over, width - titles->sectionSizeHint(c));
        width -= cut;
        over -= cut;
    }
    for (int c = 0; c < model_->columnCount(); ++c)
        titles->resizeSection(c, widths[static_cast<size_t>(c)]);
    int total = 0;
    for (const int w : widths) total += w;
    dbgridcalls->setFixedWidth(total + chrome);
    setGeometry(room);
}

void TformInfoCalls::showPagesOfCurrentCall() {
    ListUrl->clear();
    const QModelIndex current = dbgridcalls->currentIndex();
    if (!current.isValid()) return;
    const CallRecord& call = model_->call(current.row());
    try {
        ListUrl->addItems(callPages(data_, call.start, call.stop));
    } catch (const Error& e) {
        report_(e);
    }
    FitListScrollWidth(*ListUrl);
}

void TformInfoCalls::dbgridcallsTitleClick(int column) {
    model_->sortByTitle(column);
    showSortColumn(column);
    if (dbgridcalls->currentIndex().isValid()) dbgridcalls->scrollTo(dbgridcalls->currentIndex());
    showPagesOfCurrentCall();
}

// The arrow on the title of the key the calls are in ("Fine" sorts by the start, so the arrow
// is on "Inizio"), pointing the way the key runs.
void TformInfoCalls::showSortColumn(int column) {
    if (column < 0 || column >= model_->columnCount()) return;
    const CallColumn::Sort& sort = kCallColumns[static_cast<size_t>(column)].sort;
    QHeaderView* titles = dbgridcalls->horizontalHeader();
    titles->setSortIndicatorShown(true);
    titles->setSortIndicator(sort.arrowOn, sort.arrow);
}

void TformInfoCalls::ListUrlDblClick(const QString& line) {
    OpenPage(shell_, messages_, PageTextOfLine(line));
}

void TformInfoCalls::done(int result) {
    ListUrl->clear();
    QDialog::done(result);
}

}  // namespace telmora
