// The period selectors and the totals panel of the main window.

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

#include "WindowFixture.h"

namespace telmora::test {
namespace {

class PeriodsTest : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The two 2004 calls last 40 m 30 s and 30 m 45 s, which add up to the 1 h 11 m 15 s the
        // year report expects. The 2005 call puts a second month and a second year in the lists.
        addCall(encodeDateTime(2004, 3, 5, 10, 0, 0), "00.40.30");
        addCall(encodeDateTime(2004, 3, 6, 9, 0, 0), "00.30.45");
        addCall(encodeDateTime(2005, 1, 2, 8, 0, 0), "01.00.00");
        // The only PC session is in 2003, a year with no calls, so the lists change visibly when
        // the activity switches to PC sessions.
        addPcSession(*data, encodeDateTime(2003, 7, 1, 8, 0, 0),
                     encodeDateTime(2003, 7, 1, 9, 0, 0));
    }

    // The end time is the start plus the parsed duration text; the result of parseDurationText is
    // dereferenced without a check, so each text given here must parse.
    void addCall(DateTime start, const char* duration) {
        test::addCall(*data, start, start + *parseDurationText(QLatin1String(duration)),
                      QStringLiteral("Casa"));
    }

    // Returns the entries in the order the combo box shows them, so a test can check that the list
    // runs newest first.
    QStringList items(const QComboBox* box) const {
        QStringList out;
        for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
        return out;
    }
    // The Base palette colour is how the tests tell which selector drives the report: red on the
    // picked selector, white on the others.
    QColor base(const QWidget* w) const { return w->palette().color(QPalette::Base); }
    // The four totals labels, always in this order; four empty strings mean that no report is
    // shown.
    QStringList labels() const {
        return {label("lbltot")->text(), label("lblcalls")->text(), label("lblmax")->text(),
                label("lblurl")->text()};
    }
};

TEST_F(PeriodsTest, ShowingTheWindowFillsTheListsNewestFirstWithNothingSelected) {
    form->ShowMainWindow();
    EXPECT_EQ(items(control<QComboBox>("combomese")),
              (QStringList{QStringLiteral("2005/01"), QStringLiteral("2004/03")}));
    EXPECT_EQ(items(control<QComboBox>("comboanno")),
              (QStringList{QStringLiteral("2005"), QStringLiteral("2004")}));
    // An index of -1 means the lists are filled but nothing is picked, so no totals are computed
    // yet.
    EXPECT_EQ(control<QComboBox>("combomese")->currentIndex(), -1);
    EXPECT_EQ(control<QComboBox>("comboanno")->currentIndex(), -1);
    EXPECT_EQ(labels(), QStringList(4, QString()));
}

TEST_F(PeriodsTest, APickedPeriodShowsItsTotalsPaintsItsSelectorAndSetsTheLink) {
    form->ShowMainWindow();
    // Index 1 is 2004, because 2005 comes first. The change handler is called explicitly after the
    // index is set.
    control<QComboBox>("comboanno")->setCurrentIndex(1);
    form->comboannoChange();
    EXPECT_EQ(label("lbltot")->text(), QStringLiteral("Totale:  1 h 11 m 15 s"));
    EXPECT_EQ(label("lblcalls")->text(), QStringLiteral("Chiamate:  2"));
    // Only the start of the label is checked: the longer 2004 call is the 40 m 30 s call of 5
    // March.
    EXPECT_TRUE(label("lblmax")->text().startsWith(
        QStringLiteral("Più lunga:  Casa\r\n05/03/2004 10.00.00")));
    // The Year tag goes with the link styling checked below: a tooltip, blue text and a hand
    // cursor.
    EXPECT_EQ(form->lblcallsTag(), CallsTag::Year);
    EXPECT_EQ(label("lblcalls")->toolTip(), QStringLiteral("Dettaglio chiamate"));
    EXPECT_EQ(label("lblcalls")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(label("lblcalls")->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(base(control<QComboBox>("comboanno")), QColor(Qt::red));
    EXPECT_EQ(base(control<QComboBox>("combomese")), QColor(Qt::white));
    EXPECT_EQ(base(control<QDateEdit>("datgiorno")), QColor(Qt::white));

    // One call on the day: no prefix, no link, the tag back to 0.
    control<QDateEdit>("datgiorno")->setDate(QDate(2004, 3, 6));
    // Changing the date alone, with no handler call, rebuilds the report for 6 March and moves the
    // red base to the date editor.
    EXPECT_EQ(label("lblcalls")->text(), QStringLiteral("Chiamate:  1"));
    EXPECT_EQ(form->lblcallsTag(), CallsTag::None);
    EXPECT_TRUE(label("lblcalls")->toolTip().isEmpty());
    // With a single call, lblmax lists the name, start, end and duration on CRLF-separated lines
    // and has no prefix.
    EXPECT_EQ(label("lblmax")->text(),
              QStringLiteral("Casa\r\n06/03/2004 09.00.00\r\n06/03/2004 09.30.45\r\n00.30.45"));
    EXPECT_EQ(base(control<QDateEdit>("datgiorno")), QColor(Qt::red));
    EXPECT_EQ(base(control<QComboBox>("comboanno")), QColor(Qt::white));
}

TEST_F(PeriodsTest, SwitchingTheActivityEmptiesTheLabelsAndRefillsTheListsKeepingTheTag) {
    form->ShowMainWindow();
    control<QComboBox>("combomese")->setCurrentIndex(1);
    form->combomeseChange();
    // After a month is picked the tag is Month; the radio switch below must leave it unchanged.
    ASSERT_EQ(form->lblcallsTag(), CallsTag::Month);
    control<QRadioButton>("rgPc")->click();
    EXPECT_EQ(labels(), QStringList(4, QString()));
    // The lists are refilled from PC sessions, so only the 2003 session appears.
    EXPECT_EQ(items(control<QComboBox>("combomese")), QStringList{QStringLiteral("2003/07")});
    EXPECT_EQ(items(control<QComboBox>("comboanno")), QStringList{QStringLiteral("2003")});
    EXPECT_EQ(base(control<QComboBox>("combomese")), QColor(Qt::white));
    EXPECT_EQ(form->lblcallsTag(), CallsTag::Month) << "only the next report resets the tag";
    // Choosing rgPc stores 1 in the rg option.
    EXPECT_EQ(options().options().rg, 1);

    control<QComboBox>("comboanno")->setCurrentIndex(0);
    form->comboannoChange();
    // For PC sessions the count label reads "Sessioni". As with a single call on a day, one
    // session clears the tag.
    EXPECT_EQ(label("lblcalls")->text(), QStringLiteral("Sessioni:  1"));
    EXPECT_EQ(form->lblcallsTag(), CallsTag::None);
}

}  // namespace
}  // namespace telmora::test
