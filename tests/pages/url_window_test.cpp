// The visited-pages window on the fixture: its frame, captions, lines, the scroll range, the
// double click, and clearing the history.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>

#include "PagesFixture.h"
#include "uPagesHistory.h"
#include "uPagesList.h"
#include "uPeriodTotals.h"
#include "uUrl.h"

namespace telmora::test {
namespace {

// Windows are built but not shown by make; the cases that need layout, painting or clicks show
// them themselves.
class UrlWindow : public PagesFixture {
protected:
    std::unique_ptr<Tformurl> make(const PagesRequest& request) {
        return std::make_unique<Tformurl>(*data, messages, shell, *report, request);
    }

    // Double-clicks the centre of that row's rectangle in the list's viewport, the way a user
    // opens a page.
    static void doubleClickLine(TPageList& list, int row) {
        const QRect r = list.visualItemRect(list.item(row));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(UrlWindow, FrameFontAndList) {
    auto w = make(PagesRequest::all());
    EXPECT_EQ(w->objectName(), QStringLiteral("formurl"));
    EXPECT_EQ(w->minimumSize(), QSize(800, 250));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w->isModal());
    EXPECT_TRUE(QFontInfo(w->listurl->font()).fixedPitch());
    EXPECT_EQ(w->listurl->objectName(), QStringLiteral("listurl"));
    EXPECT_EQ(w->listurl->toolTip(), QStringLiteral("Apri con doppio click"));
    EXPECT_EQ(w->listurl->palette().color(QPalette::Base), QColor(0xCC, 0xE6, 0xFF));
}

// An empty table still loads; the window shows a caption of its own, no lines, and no horizontal
// scroll range.
TEST_F(UrlWindow, EmptyTableGivesNoPagesAndNoScrollRange) {
    auto w = make(PagesRequest::all());
    ASSERT_TRUE(w->loaded());
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Telmora. Nessuna pagina web visitata"));
    EXPECT_EQ(w->listurl->count(), 0);
    EXPECT_EQ(w->listurl->horizontalExtent(), 0);
    EXPECT_EQ(w->listurl->horizontalScrollBar()->maximum(), 0);
}

TEST_F(UrlWindow, AllPagesNewestFirstAndTheDaysPagesOldestFirst) {
    fillDay();
    auto all = make(PagesRequest::all());
    // The caption counts the pages shown: six here.
    EXPECT_EQ(all->windowTitle(), QStringLiteral("Telmora. Ultime 6 pagine web visitate."));
    ASSERT_EQ(all->listurl->count(), 6);
    EXPECT_EQ(all->listurl->item(0)->text(), "06/03/2004 09.00.00  " + kNoQuote);
    EXPECT_EQ(all->listurl->item(5)->text(), "05/03/2004 10.00.00  " + kAtStart);

    // A single day lists its pages oldest first, the reverse of the full list.
    auto day = make(PagesRequest::ofDay(QStringLiteral("06/03/2004")));
    EXPECT_EQ(day->windowTitle(), QStringLiteral("Pagine web visitate il 06/03/2004"));
    EXPECT_EQ(day->listurl->lines(),
              (QStringList{"06/03/2004  " + kMidnight, "06/03/2004 09.00.00  " + kNoQuote}));
}

TEST_F(UrlWindow, ShownListScrollsToItsLongestLine) {
    fillDay();
    auto w = make(PagesRequest::all());
    w->resize(800, 250);
    w->show();
    // The 14.30, 10.30 and 10.00 lines of the 5th have the same length in a fixed-pitch font;
    // newest first, the 14.30 line is the first of them.
    const QString longest = "05/03/2004 14.30.00  " + kInSecond;  // the first of the longest
    const int extent = w->listurl->fontMetrics().horizontalAdvance(longest) + 10;
    EXPECT_EQ(w->listurl->horizontalExtent(), extent);
    // The scroll range is the extent less the viewport width, never below 0.
    EXPECT_EQ(w->listurl->horizontalScrollBar()->maximum(),
              qMax(0, extent - w->listurl->viewport()->width()));
    // Narrower than its widest line, the list scrolls exactly to it.
    w->resize(800, 250);
    // At 200 pixels the list is narrower than that line, so the range must be exactly the
    // overflow.
    w->listurl->setFixedWidth(200);
    QApplication::processEvents();
    EXPECT_EQ(w->listurl->horizontalScrollBar()->maximum(),
              extent - w->listurl->viewport()->width());
}

TEST(FitListScrollWidth, EmptyIsZeroAndTheFirstOfTheLongestLinesWins) {
    TPageList list;
    list.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));  // proportional: W is wider than i
    // A list with no lines resets a leftover extent of 500 to 0.
    list.setHorizontalExtent(500);
    FitListScrollWidth(list);
    EXPECT_EQ(list.horizontalExtent(), 0);

    const QString wide = QStringLiteral("WWWWWWWW"), narrow = QStringLiteral("iiiiiiii");
    ASSERT_GT(list.fontMetrics().horizontalAdvance(wide),
              list.fontMetrics().horizontalAdvance(narrow));
    // Both 8-character lines tie on length, and the extent takes the pixel width of whichever
    // comes first, even when the other is wider; the 7-character "WWWWWWW" loses although it is
    // wider than "iiiiiiii".
    for (const auto& [first, second] : {std::pair{narrow, wide}, std::pair{wide, narrow}}) {
        list.clear();
        list.addItems({QStringLiteral("short"), first, second, QStringLiteral("WWWWWWW")});
        FitListScrollWidth(list);
        EXPECT_EQ(list.horizontalExtent(), list.fontMetrics().horizontalAdvance(first) + 10)
            << first.toStdString();
    }
}

TEST_F(UrlWindow, DoubleClickOpensTheSelectedLinesPageText) {
    fillDay();
    auto w = make(PagesRequest::ofDay(QStringLiteral("05/03/2004")));
    w->show();
    doubleClickLine(*w->listurl, 1);
    EXPECT_EQ(shell.opened, QStringList{kAtEnd});  // the whole quoted answer, title included

    // With the opener failing with code 2, the error box shows that code, and the list keeps the
    // four pages of the 5th.
    shell.failure = 2;
    doubleClickLine(*w->listurl, 0);
    EXPECT_EQ(shown(QStringLiteral("error")),
              QStringList{QStringLiteral("Impossibile aprire la pagina selezionata. Errore 2")});
    EXPECT_EQ(w->listurl->count(), 4);  // the list stays as it is
}

// Enter opens the selected line as a double click does; the context menu opens it or copies its
// address, and offers nothing while no line is selected.
TEST_F(UrlWindow, EnterAndTheContextMenuOpenOrCopyTheSelectedLine) {
    fillDay();
    auto w = make(PagesRequest::ofDay(QStringLiteral("05/03/2004")));
    w->show();
    TPageList& list = *w->listurl;
    EXPECT_EQ(list.contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_EQ(list.actions(), (QList<QAction*>{list.openAction, list.copyAction}));
    EXPECT_EQ(list.openAction->text(), QStringLiteral("Apri"));
    EXPECT_EQ(list.copyAction->text(), QStringLiteral("Copia indirizzo"));
    // Both actions stay disabled until a line is selected.
    EXPECT_FALSE(list.openAction->isEnabled());
    EXPECT_FALSE(list.copyAction->isEnabled());

    list.setFocus();
    list.setCurrentRow(1);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(shell.opened, QStringList{kAtEnd});
    ASSERT_TRUE(list.openAction->isEnabled());
    list.openAction->trigger();
    EXPECT_EQ(shell.opened, (QStringList{kAtEnd, kAtEnd}));
    list.copyAction->trigger();
    // Copying gives only the address, without the quotes or the title stored with it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("http://b.example/"));
    EXPECT_EQ(w->listurl->count(), 4);
}

TEST_F(UrlWindow, DoubleClickWithNoLineSelectedDoesNothing) {
    fillDay();
    auto w = make(PagesRequest::ofDay(QStringLiteral("06/03/2004")));
    w->resize(800, 250);
    w->show();
    const QRect last = w->listurl->visualItemRect(w->listurl->item(1));
    // 40 pixels below the last of the two lines hits no item, so nothing is selected or opened and
    // no box appears.
    QTest::mouseDClick(w->listurl->viewport(), Qt::LeftButton, {},
                       QPoint(last.center().x(), last.bottom() + 40));
    EXPECT_TRUE(shell.opened.isEmpty());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(UrlWindow, ClosingEmptiesTheList) {
    fillDay();
    auto w = make(PagesRequest::all());
    w->show();
    w->close();
    EXPECT_EQ(w->listurl->count(), 0);
}

TEST_F(UrlWindow, AMalformedDayIsReportedAndTheWindowNotLoaded) {
    // Day 32 and month 13 make the date invalid: one error box, and the window does not load.
    auto w = make(PagesRequest::ofDay(QStringLiteral("32/13/2004")));
    EXPECT_FALSE(w->loaded());
    EXPECT_EQ(shown(QStringLiteral("error")).size(), 1);
}

TEST_F(UrlWindow, ClearingTheHistory) {
    fillDay();
    PeriodTotals totals(*data);
    ASSERT_FALSE(totals.compute(Activity::Internet, PeriodKind::Day, QStringLiteral("05/03/2004"))
                     .lblurl.isEmpty());

    // No, or the box closed with its close button: nothing is deleted.
    messages.confirmAnswers = {Answer::No, Answer::Closed};
    // Each loop uses the next scripted answer, first No and then Closed, and neither deletes a
    // page.
    for (int answer = 0; answer < 2; ++answer) {
        EXPECT_FALSE(ClearPageHistory(*data, messages, *report));
        EXPECT_EQ(pageCount(), 6);
    }
    EXPECT_EQ(shown(QStringLiteral("confirm")),
              QStringList(2, QStringLiteral("Eliminare cronologia di tutti i siti web visitati?")));

    messages.confirmAnswers = {Answer::Yes};
    // Only a Yes clears the history, and the totals for the day then have no page label and no
    // active link.
    EXPECT_TRUE(ClearPageHistory(*data, messages, *report));
    EXPECT_EQ(pageCount(), 0);
    const PeriodReport after =
        totals.compute(Activity::Internet, PeriodKind::Day, QStringLiteral("05/03/2004"));
    EXPECT_TRUE(after.lblurl.isEmpty());
    EXPECT_FALSE(after.urlLink.active);
    EXPECT_EQ(after.lblcalls, QStringLiteral("Chiamate:  3"));  // the calls are untouched

    // A page added after clearing shows up again in the totals, so the table is still usable.
    addPage(*data, at(5, 20, 0), kAtStart);
    EXPECT_FALSE(totals.compute(Activity::Internet, PeriodKind::Day, QStringLiteral("05/03/2004"))
                     .lblurl.isEmpty());
}

TEST_F(UrlWindow, ClearingFailsWhenTheDatabaseIsGone) {
    // With the connection closed and the file removed, clearing fails and reports exactly one
    // error.
    data->closeConnection();
    ASSERT_TRUE(QFile::remove(dbPath));
    EXPECT_FALSE(ClearPageHistory(*data, messages, *report));
    EXPECT_EQ(shown(QStringLiteral("error")).size(), 1);
}

}  // namespace
}  // namespace telmora::test
