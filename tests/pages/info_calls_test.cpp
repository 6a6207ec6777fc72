// The call details on the fixture: captions by tag, the grid's cells and titles, the sort by a
// title click, the page list following the current row, and the double click on a page.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include "PagesFixture.h"
#include "uCallList.h"
#include "uInfoCalls.h"
#include "uPagesList.h"

namespace telmora::test {
namespace {

// The fixture's day of three calls and six pages is filled before every case, so each test opens
// the window on the same data unless it adds calls of its own.
class InfoCalls : public PagesFixture {
protected:
    void SetUp() override {
        PagesFixture::SetUp();
        fillDay();
    }

    // Builds the window for a tag and period, sized and shown, so header positions, row rectangles
    // and key presses work on laid-out widgets.
    std::unique_ptr<TformInfoCalls> make(CallsTag tag = CallsTag::Day,
                                         const QString& period = QStringLiteral("05/03/2004")) {
        auto w = std::make_unique<TformInfoCalls>(*data, messages, shell, *report, tag, period);
        w->resize(900, 300);
        w->show();
        return w;
    }

    // Reads a column's display text straight from the grid's model in its current row order, which
    // is how the sort tests see the order a click produced.
    static QStringList column(const TformInfoCalls& w, int c) {
        QStringList out;
        const QAbstractItemModel* m = w.dbgridcalls->model();
        for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
        return out;
    }

    // Clicks the middle of the section as it sits in the header's viewport now, so the click still
    // lands on the right title after horizontal scrolling.
    static void clickTitle(TformInfoCalls& w, int c) {
        QHeaderView* h = w.dbgridcalls->horizontalHeader();
        const int x = h->sectionViewportPosition(c) + h->sectionSize(c) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
    }

    // A page line is the date and time, two spaces, then the page text exactly as stored, quotes
    // included.
    const QString a0 = "05/03/2004 10.00.00  " + kAtStart;
    const QString a1 = "05/03/2004 10.30.00  " + kAtEnd;
    const QString b0 = "05/03/2004 14.30.00  " + kInSecond;
};

TEST_F(InfoCalls, CaptionByTag) {
    // This call on the 20th falls outside the day but inside the month and year, so the expected
    // counts are 3 for the day and 4 for the others.
    addCall(*data, at(20, 8, 0), at(20, 8, 5), QStringLiteral("Casa"));
    struct Case {
        CallsTag tag;
        const char* period;
        const char* caption;
        int calls;
    } cases[] = {
        {CallsTag::Day, "05/03/2004", "Dettaglio chiamate del 05/03/2004", 3},
        {CallsTag::Month, " 2004/03 ", "Dettaglio chiamate mese 2004/03", 4},
        {CallsTag::Year, "2004", "Dettaglio chiamate anno 2004", 4},
    };
    for (const Case& c : cases) {
        auto w = make(c.tag, QString::fromLatin1(c.period));
        EXPECT_TRUE(w->loaded());
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
        EXPECT_EQ(w->dbgridcalls->model()->rowCount(), c.calls) << c.caption;
    }
    // With no tag the window does not load at all.
    EXPECT_FALSE(make(CallsTag::None)->loaded());
}

TEST_F(InfoCalls, FrameGridCellsAndTitles) {
    auto w = make();
    EXPECT_EQ(w->objectName(), QStringLiteral("formInfoCalls"));
    // 858 by 250, less on a screen whose free area (less the frame) is smaller.
    const QSize free = w->screen()->availableGeometry().size() - QSize(16, 40);
    EXPECT_EQ(w->minimumSize(), QSize(858, 250).boundedTo(free));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(w->dbgridcalls->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(w->dbgridcalls->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_FALSE(w->dbgridcalls->horizontalHeader()->sectionsMovable());
    EXPECT_EQ(w->ListUrl->toolTip(), QStringLiteral("Apri con doppio click"));

    const QAbstractItemModel* m = w->dbgridcalls->model();
    QStringList titles;
    for (int c = 0; c < m->columnCount(); ++c)
        titles << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles,
              (QStringList{"Inizio", "Fine", "Durata", "Connessione", "Ricevuti", "Inviati"}));
    EXPECT_EQ(column(*w, 0),
              (QStringList{"05/03/2004 10.00.00", "05/03/2004 14.00.00", "05/03/2004 18.00.00"}));
    EXPECT_EQ(column(*w, 1),
              (QStringList{"05/03/2004 10.30.00", "05/03/2004 15.15.00", "05/03/2004 18.10.00"}));
    EXPECT_EQ(column(*w, 2), (QStringList{"00.30.00", "01.15.00", "00.10.00"}));
    EXPECT_EQ(column(*w, 3), (QStringList{"Casa", "Ufficio", "alfa"}));
    // The text is the byte count over 1024 or 1048576 with one decimal and a comma: 12,897,485
    // gives "12,3 MB", 2048 gives "2,0 KB", and the call without traffic is blank.
    EXPECT_EQ(column(*w, 4), (QStringList{"12,3 MB", "2,0 KB", ""}));
    EXPECT_EQ(column(*w, 5), (QStringList{"0,5 KB", "1,1 MB", ""}));
    for (int c = 0; c < m->columnCount(); ++c) {
        const auto align = m->index(0, c).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        EXPECT_EQ(align & Qt::AlignHorizontal_Mask, c == 3 ? Qt::AlignLeft : Qt::AlignRight) << c;
        EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString(),
                  QStringLiteral("Ordina"));
    }
    EXPECT_FALSE(m->index(0, 0).flags() & Qt::ItemIsEditable);
    // The tooltip "Ordina" is given per title through the model's header data, not on the grid
    // widget.
    EXPECT_TRUE(w->dbgridcalls->toolTip().isEmpty());  // the hint is the title row's alone

    // With no calls loaded the header gives no tooltip at all.
    TCallsModel empty;
    EXPECT_FALSE(empty.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
}

// Opened at the size it chooses, the grid shows all six columns in its half of the window.
TEST_F(InfoCalls, OpensWideEnoughToShowEveryColumn) {
    // The huge byte counts and long name make the widest cells the columns must fit.
    addCall(*data, at(5, 20, 0), at(5, 21, 0), QStringLiteral("Connessione dal nome lungo"),
            {5'497'558'138'880, 1'610'612'736});
    TformInfoCalls w(*data, messages, shell, *report, CallsTag::Day, QStringLiteral("05/03/2004"));
    w.show();
    QApplication::processEvents();
    EXPECT_GE(w.width(), w.minimumWidth());
    const QHeaderView* h = w.dbgridcalls->horizontalHeader();
    for (int c = 0; c < TCallsModel::ColumnCount; ++c) {
        // Each section's right edge must fall inside the visible viewport, so no column is cut
        // off.
        EXPECT_LE(h->sectionViewportPosition(c) + h->sectionSize(c), h->viewport()->width()) << c;
    }
    EXPECT_FALSE(w.dbgridcalls->horizontalScrollBar()->isVisible());
    // The grid has the left half where the screen has room for twice its columns; on a narrower
    // one it keeps what its columns need and the page list has the rest.
    if (w.width() >= 2 * w.dbgridcalls->width()) {
        EXPECT_GE(w.ListUrl->width(), w.dbgridcalls->width() - 2);
    } else {
        EXPECT_GT(w.ListUrl->width(), 150);
    }
}

// On a screen narrower than the columns want: within the free area, centred, about twenty rows,
// and "Inviati" in view whatever the sort and the scroll; the sorting column is marked.
TEST_F(InfoCalls, OpensWithinTheScreenAndKeepsEveryColumnInView) {
    // Thirty half-minute calls, the odd ones with long names and every one with different byte
    // counts, make the columns wide and the grid tall enough to scroll.
    for (int i = 0; i < 30; ++i) {
        addCall(*data, at(5, 19, i), at(5, 19, i, 30),
                i % 2 ? QStringLiteral("Connessione dal nome molto lungo numero %1").arg(i)
                      : QStringLiteral("Casa"),
                {5'497'558'138'880 + i, 1'610'612'736 - i});
    }
    TformInfoCalls w(*data, messages, shell, *report, CallsTag::Day, QStringLiteral("05/03/2004"));
    w.show();
    QApplication::processEvents();
    ASSERT_TRUE(w.screen());
    const QRect free = w.screen()->availableGeometry();
    EXPECT_TRUE(free.contains(w.geometry())) << free.width() << "x" << free.height();
    // Centred horizontally within two pixels, allowing for rounding.
    EXPECT_LE(std::abs(w.geometry().center().x() - free.center().x()), 2);
    QTableView& grid = *w.dbgridcalls;
    // Visible rows are the viewport height divided by the row height.
    EXPECT_GE(grid.viewport()->height() / grid.verticalHeader()->defaultSectionSize(), 20);

    QHeaderView* h = grid.horizontalHeader();
    EXPECT_TRUE(h->isSortIndicatorShown());
    // The grid opens sorted by start, and the header shows that mark.
    EXPECT_EQ(h->sortIndicatorSection(), TCallsModel::Inizio);
    const struct {
        int clicked;
        int marked;
        Qt::SortOrder order;
    } sorts[] = {
        {TCallsModel::Durata, TCallsModel::Durata, Qt::DescendingOrder},
        {TCallsModel::Connessione, TCallsModel::Connessione, Qt::AscendingOrder},
        {TCallsModel::Inviati, TCallsModel::Inviati, Qt::DescendingOrder},
        {TCallsModel::Fine, TCallsModel::Inizio, Qt::AscendingOrder},
        {TCallsModel::Ricevuti, TCallsModel::Ricevuti, Qt::DescendingOrder},
    };
    for (const auto& sort : sorts) {
        SCOPED_TRACE(sort.clicked);
        // The current row is set near the bottom before each click, so the check after the sort
        // shows the grid scrolled to keep that call visible.
        grid.setCurrentIndex(grid.model()->index(grid.model()->rowCount() - 5, 0));
        clickTitle(w, sort.clicked);
        EXPECT_EQ(h->sortIndicatorSection(), sort.marked);
        EXPECT_EQ(h->sortIndicatorOrder(), sort.order);
        EXPECT_TRUE(grid.viewport()->rect().intersects(grid.visualRect(grid.currentIndex())))
            << "the current call is in view";
        // Scrolling to the bottom and handling the events must not shift any column out of the
        // viewport horizontally.
        grid.scrollToBottom();
        QApplication::processEvents();
        EXPECT_GE(h->sectionViewportPosition(TCallsModel::Inizio), 0);
        EXPECT_LE(
            h->sectionViewportPosition(TCallsModel::Inviati) + h->sectionSize(TCallsModel::Inviati),
            h->viewport()->width());
        EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    }
}

TEST_F(InfoCalls, FirstCallIsCurrentWithItsPagesBothEndsIncluded) {
    auto w = make();
    EXPECT_EQ(w->dbgridcalls->currentIndex().row(), 0);
    EXPECT_EQ(w->ListUrl->lines(), (QStringList{a0, a1}));
    // The extent is the first longest line's pixel width plus 10; a0 and a1 have the same length,
    // so a0 is measured.
    EXPECT_EQ(w->ListUrl->horizontalExtent(), w->ListUrl->fontMetrics().horizontalAdvance(a0) + 10);
}

TEST_F(InfoCalls, PagesFollowTheCurrentRowMovedWithTheKeyboard) {
    auto w = make();
    w->dbgridcalls->setFocus();
    QTest::keyClick(w->dbgridcalls, Qt::Key_Down);
    EXPECT_EQ(w->dbgridcalls->currentIndex().row(), 1);
    EXPECT_EQ(w->ListUrl->lines(), QStringList{b0});
    QTest::keyClick(w->dbgridcalls, Qt::Key_Down);
    // The third call runs from 18.00 to 18.10, and the 12.00 page lies between calls, so it
    // belongs to none.
    EXPECT_TRUE(w->ListUrl->lines().isEmpty());  // the page between calls never shows
    EXPECT_EQ(w->ListUrl->horizontalExtent(), 0);
    // Ctrl+Home goes back to the first call and its two pages.
    QTest::keyClick(w->dbgridcalls, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(w->ListUrl->lines(), (QStringList{a0, a1}));
}

TEST_F(InfoCalls, TitleClickSortsAsTheTableSaysWithoutToggling) {
    struct Case {
        int column;
        QStringList names;
    } cases[] = {
        {TCallsModel::Durata, {"Ufficio", "Casa", "alfa"}},
        {TCallsModel::Durata, {"Ufficio", "Casa", "alfa"}},  // a second click keeps it
        {TCallsModel::Connessione, {"alfa", "Casa", "Ufficio"}},
        {TCallsModel::Fine, {"Casa", "Ufficio", "alfa"}},
        {TCallsModel::Connessione, {"alfa", "Casa", "Ufficio"}},
        {TCallsModel::Inizio, {"Casa", "Ufficio", "alfa"}},
        // Most bytes first; the call without traffic last.
        {TCallsModel::Inviati, {"Ufficio", "Casa", "alfa"}},
        {TCallsModel::Connessione, {"alfa", "Casa", "Ufficio"}},
        {TCallsModel::Ricevuti, {"Casa", "Ufficio", "alfa"}},
    };
    auto w = make();
    for (const Case& c : cases) {
        clickTitle(*w, c.column);
        EXPECT_EQ(column(*w, TCallsModel::Connessione), c.names) << c.column;
    }
}

TEST_F(InfoCalls, AfterASortTheCurrentCallAndItsPagesStayAndTheKeyboardWalksTheNewOrder) {
    auto w = make();  // "Casa" current
    // Sorted by duration the order is Ufficio, Casa, alfa, so Casa moves to row 1 and stays
    // current.
    clickTitle(*w, TCallsModel::Durata);
    const int row = w->dbgridcalls->currentIndex().row();
    EXPECT_EQ(w->calls()->call(row).name, QStringLiteral("Casa"));
    EXPECT_EQ(w->ListUrl->lines(), (QStringList{a0, a1}));
    w->dbgridcalls->setFocus();
    // One row up from Casa in the new order is Ufficio, not the row that was above it before the
    // sort.
    QTest::keyClick(w->dbgridcalls, Qt::Key_Up);  // "Ufficio", the longest, is above it now
    EXPECT_EQ(w->calls()->call(w->dbgridcalls->currentIndex().row()).name,
              QStringLiteral("Ufficio"));
    EXPECT_EQ(w->ListUrl->lines(), QStringList{b0});
}

TEST_F(InfoCalls, DoubleClickOnAPageOpensIt) {
    auto w = make();
    // Row 1 of the first call's list is the 10.30 page, so its stored text is what the opener
    // gets.
    const QRect r = w->ListUrl->visualItemRect(w->ListUrl->item(1));
    QTest::mouseDClick(w->ListUrl->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(shell.opened, QStringList{kAtEnd});
}

TEST_F(InfoCalls, ReopeningForAnotherPeriodShowsItsCallsAndFirstPages) {
    addCall(*data, at(6, 0, 0), at(6, 9, 30), QStringLiteral("Notte"));
    // A first window opened and dropped, so the second one shows that nothing carries over from
    // the earlier period.
    make();
    auto w = make(CallsTag::Day, QStringLiteral("06/03/2004"));
    // A call that starts at midnight shows the date without a time, as the page at midnight does.
    EXPECT_EQ(column(*w, 0), QStringList{"06/03/2004"});  // a call from midnight: the day alone
    EXPECT_EQ(w->ListUrl->lines(),
              (QStringList{"06/03/2004  " + kMidnight, "06/03/2004 09.00.00  " + kNoQuote}));
}

TEST_F(InfoCalls, ClosingEmptiesThePageList) {
    auto w = make();
    w->close();
    // Closing the window clears its page list.
    EXPECT_EQ(w->ListUrl->count(), 0);
}

// Calls equal on the clicked column's key go in start order, not in the order a sort before
// left them: each case is sorted by "Durata" first, which puts the later starts ahead.
TEST(CallsModel, EqualKeysKeepStartOrderWhateverTheSortBefore) {
    const auto call = [](int minute, int durationMinutes, const char* name,
                         std::optional<CallBytes> bytes) {
        // Minutes become fractions of one day unit by dividing by 1440, and starts() reverses that
        // with qRound, so each call is known by its start minute.
        const DateTime start = 38051 + minute / 1440.0;
        return CallRecord{start, start + durationMinutes / 1440.0, durationMinutes / 1440.0,
                          QString::fromLatin1(name), bytes};
    };
    TCallsModel model;
    // Calls 1 and 3 are equal in duration and bytes and 2 and 4 equal in duration, while the names
    // differ only in case, which gives ties in every column.
    model.setCalls({call(1, 10, "Casa", CallBytes{5, 5}), call(2, 30, "casa", std::nullopt),
                    call(3, 10, "Casa", CallBytes{5, 5}), call(4, 30, "Ufficio", CallBytes{9, 5})});
    const auto starts = [&] {
        std::vector<int> out;
        for (const CallRecord& c : model.calls()) out.push_back(qRound((c.start - 38051) * 1440));
        return out;
    };
    model.sortByTitle(TCallsModel::Durata);
    // Longest first, and within 30 and within 10 minutes in start order: 2, 4, then 1, 3.
    EXPECT_EQ(starts(), (std::vector<int>{2, 4, 1, 3}));
    const struct {
        int column;
        std::vector<int> starts;
    } cases[] = {
        {TCallsModel::Connessione, {1, 2, 3, 4}},
        {TCallsModel::Inviati, {1, 3, 4, 2}},
        {TCallsModel::Ricevuti, {4, 1, 3, 2}},
        {TCallsModel::Fine, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        // Each case sorts by duration first, so equal keys could only come out in start order if
        // the sort sets it and does not keep what came before.
        model.sortByTitle(TCallsModel::Durata);
        model.sortByTitle(c.column);
        EXPECT_EQ(starts(), c.starts) << c.column;
    }
}

}  // namespace
}  // namespace telmora::test
