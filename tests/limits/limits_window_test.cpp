// The limits window offscreen: its controls and texts, the values it loads, the enabling rule,
// the ranges, and what its close stores and does to the limit watch.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include "LimitsFixture.h"
#include "uAvvisi.h"

namespace telmora::test {
namespace {

// Each test opens the limits window itself, over the fixture's host and watch, with the month's
// pace and quota use it wants.
class LimitsWindowTest : public LimitsFixture {
protected:
    // Without a pace the forecast line stays hidden, as the end of the pace test checks.
    void open(std::optional<MonthPace> pace = std::nullopt,
              std::optional<QuotaUse> quota = std::nullopt) {
        form = std::make_unique<Tformavvisi>(host, *watch, pace, quota);
        form->show();
    }
    void TearDown() override {
        // The window goes before the fixture resets the watch it holds a reference to.
        form.reset();
        LimitsFixture::TearDown();
    }
    // Types text into a spin field as a person can (no check of what is typed).
    static void type(TSpinEdit* spin, const QString& text) {
        // Setting the inner line edit's text skips the spin's own value setter, so the tests can
        // check what close makes of out-of-range or non-numeric text.
        spin->findChild<QLineEdit*>()->setText(text);
    }
    // Whether some pixel of the widget is clearly bluer than it is red.
    static bool hasNavyInk(QWidget* w) {
        // Grabs the widget as rendered and looks for any pixel whose blue exceeds its red by more
        // than 40.
        const QImage image = w->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.blue() - c.red() > 40) return true;
            }
        }
        return false;
    }

    std::unique_ptr<Tformavvisi> form;
};

TEST_F(LimitsWindowTest, ControlsCaptionsAndRanges) {
    open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Avvisi connessione internet"));
    // Light green background, a fixed size and only the close button; the two groups stand side by
    // side at one height.
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(192, 220, 192));
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->windowFlags() &
                 (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->GroupBox1->title(), QStringLiteral("LIMITE GIORNALIERO (ore)"));
    EXPECT_EQ(form->GroupBox2->title(), QStringLiteral("LIMITE MENSILE (ore)"));
    EXPECT_LT(form->GroupBox1->x(), form->GroupBox2->x());
    EXPECT_EQ(form->GroupBox1->y(), form->GroupBox2->y());
    // The group box draws some navy, while the check boxes inside it draw none.
    EXPECT_TRUE(hasNavyInk(form->GroupBox1));
    EXPECT_FALSE(hasNavyInk(form->chDayLimit));
    EXPECT_FALSE(hasNavyInk(form->chDisconnectMonth));

    const QString hint = QStringLiteral("Disconnetti automaticamente\r\nal superamento del limite");
    struct Group {
        QCheckBox* notice;
        TSpinEdit* hours;
        QCheckBox* disconnect;
        QGroupBox* box;
        int maximum;
    };
    // The daily hours run from 1 to 23 and the monthly hours from 1 to 600, and every control of a
    // group is a child of its box.
    for (const Group& g :
         {Group{form->chDayLimit, form->spinDay, form->chDisconnectDay, form->GroupBox1, 23},
          Group{form->chMonthLimit, form->spinMonth, form->chDisconnectMonth, form->GroupBox2,
                600}}) {
        EXPECT_EQ(g.notice->text(), QStringLiteral("Avvisa"));
        EXPECT_EQ(g.disconnect->text(), QStringLiteral("Disconnetti automaticamente"));
        EXPECT_EQ(g.disconnect->toolTip(), hint);
        EXPECT_EQ(g.hours->toolTip(), QStringLiteral("Ore di connessione"));
        EXPECT_EQ(g.hours->minimum(), 1);
        EXPECT_EQ(g.hours->maximum(), g.maximum);
        for (QWidget* w : std::initializer_list<QWidget*>{g.notice, g.hours, g.disconnect}) {
            EXPECT_EQ(w->parentWidget(), g.box);
        }
    }
    // Controls carry object names equal to their member names, so they can be found by name.
    EXPECT_EQ(form->findChild<QCheckBox*>(QStringLiteral("chDayLimit")), form->chDayLimit);
    EXPECT_EQ(form->findChild<TSpinEdit*>(QStringLiteral("spinMonth")), form->spinMonth);
}

TEST_F(LimitsWindowTest, LoadsTheSettingsAndEnablesEachGroupByItsNoticeBox) {
    // The fields are daylimit, monthlimit, disconnectday, disconnectmonth, hdaylimit and
    // hmonthlimit, in the order the checks below read them back; the monthly group starts disabled
    // even though its hang-up box is ticked.
    host.limits = {true, false, true, true, 7, 450};
    open();
    EXPECT_TRUE(form->chDayLimit->isChecked());
    EXPECT_EQ(form->spinDay->value(), 7);
    EXPECT_TRUE(form->chDisconnectDay->isChecked());
    EXPECT_FALSE(form->chMonthLimit->isChecked());
    EXPECT_EQ(form->spinMonth->value(), 450);
    EXPECT_TRUE(form->chDisconnectMonth->isChecked());
    EXPECT_TRUE(form->spinDay->isEnabled());
    EXPECT_TRUE(form->chDisconnectDay->isEnabled());
    EXPECT_FALSE(form->spinMonth->isEnabled());
    EXPECT_FALSE(form->chDisconnectMonth->isEnabled());

    // Each click flips a notice box and, with it, the enabled state of the other controls in its
    // group.
    form->chDayLimit->click();
    form->chMonthLimit->click();
    EXPECT_FALSE(form->spinDay->isEnabled());
    EXPECT_FALSE(form->chDisconnectDay->isEnabled());
    EXPECT_TRUE(form->spinMonth->isEnabled());
    EXPECT_TRUE(form->chDisconnectMonth->isEnabled());
    // Disabled controls keep their values, and they are stored.
    form->close();
    EXPECT_EQ(host.limits, (LimitSettings{false, true, true, true, 7, 450}));
}

// 2 h 11 m 14 s of March by the 16th: the line follows the monthly notice box and its hours.
TEST_F(LimitsWindowTest, ShowsTheMonthsPaceWhileTheMonthlyLimitIsTicked) {
    host.limits.monthlimit = true;
    host.limits.hmonthlimit = 3;
    // 7874 s is 2 h 11 m 14 s over 16 days. The expected figures fit that rate carried to March's
    // 31 days: 7874 × 31 / 16 = 15256 s = 4 h 14 m 16 s, and the 10800 s of a 3 h limit are
    // reached after 21.9 days, on the 22nd.
    open(MonthPace{encodeDateTime(2004, 3, 16, 12, 0, 0), 7874});
    const QSize size = form->size();
    EXPECT_TRUE(form->lblprevisione->isVisible());
    EXPECT_GT(form->lblprevisione->y(), form->GroupBox2->geometry().bottom());
    EXPECT_EQ(form->lblprevisione->text(),
              QStringLiteral("Previsione del mese: 4 h 14 m 16 s, limite raggiunto il 22/03/2004"));
    EXPECT_GE(form->lblprevisione->width(),
              form->lblprevisione->fontMetrics().horizontalAdvance(widestForecastLine()))
        << "no line is cut";
    // At 5 h, 18000 s would take 36.6 days, past the end of the month; at 2 h, the 7200 s are
    // already below the 7874 used.
    form->spinMonth->setValue(5);
    EXPECT_EQ(form->lblprevisione->text(),
              QStringLiteral("Previsione del mese: 4 h 14 m 16 s, limite non raggiunto"));
    // Typed text updates the line just as a value set through the spin does.
    type(form->spinMonth, QStringLiteral("2"));
    EXPECT_EQ(form->lblprevisione->text(),
              QStringLiteral("Previsione del mese: 4 h 14 m 16 s, limite già raggiunto"));
    form->chMonthLimit->click();
    EXPECT_FALSE(form->lblprevisione->isVisible());
    // Hiding the line leaves the window's fixed size as it was.
    EXPECT_EQ(form->size(), size) << "one fixed size";
    form->chMonthLimit->click();
    EXPECT_TRUE(form->lblprevisione->isVisible());
    form->close();

    // Without the month's time (it could not be read) there is no line.
    open();
    EXPECT_FALSE(form->lblprevisione->isVisible());
}

struct RangeCase {
    int storedDay, storedMonth;  // in the settings
    const char* typedDay;        // typed before closing; nullptr: nothing typed
    const char* typedMonth;
    int shownDay, shownMonth;
    int keptDay, keptMonth;  // stored at close
};

class LimitsWindowRangeTest : public LimitsWindowTest,
                              public ::testing::WithParamInterface<RangeCase> {};

TEST_P(LimitsWindowRangeTest, BringsValuesIntoRange) {
    const RangeCase& c = GetParam();
    host.limits.hdaylimit = c.storedDay;
    host.limits.hmonthlimit = c.storedMonth;
    open();
    EXPECT_EQ(form->spinDay->text(), QString::number(c.shownDay));
    EXPECT_EQ(form->spinMonth->text(), QString::number(c.shownMonth));
    if (c.typedDay) type(form->spinDay, QString::fromLatin1(c.typedDay));
    if (c.typedMonth) type(form->spinMonth, QString::fromLatin1(c.typedMonth));
    form->close();
    EXPECT_EQ(host.limits.hdaylimit, c.keptDay);
    EXPECT_EQ(host.limits.hmonthlimit, c.keptMonth);
}

// Stored values out of range are shown clamped (30 to 23, 900 to 600, 0 and -4 to 1). Typed text
// is read at close: empty or non-numeric text gives 1, a number too large gives the maximum, and
// spaces around a number are dropped.
INSTANTIATE_TEST_SUITE_P(Table, LimitsWindowRangeTest,
                         ::testing::Values(RangeCase{30, 900, nullptr, nullptr, 23, 600, 23, 600},
                                           RangeCase{0, -4, nullptr, nullptr, 1, 1, 1, 1},
                                           RangeCase{5, 100, "", "abc", 5, 100, 1, 1},
                                           RangeCase{5, 100, "99", "1000", 5, 100, 23, 600},
                                           RangeCase{5, 100, " 12 ", "600", 5, 100, 12, 600}));

// The host is online by default, so closing with a limit ticked clears both notice flags and
// starts the watch.
TEST_F(LimitsWindowTest, CloseWhileOnlineWithALimitClearsTheNoticesAndStartsTheWatch) {
    host.dayGiven = host.monthGiven = true;
    open();
    form->chMonthLimit->click();
    form->close();
    EXPECT_TRUE(host.limits.monthlimit);
    EXPECT_FALSE(host.dayGiven);
    EXPECT_FALSE(host.monthGiven);
    EXPECT_TRUE(watch->active());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(LimitsWindowTest, CloseWhileOnlineWithoutLimitsStopsTheWatch) {
    host.limits.daylimit = true;
    watch->start();
    open();
    form->chDayLimit->click();
    form->reject();  // Escape
    // Rejecting the window stores the settings as closing does, and with no limit left while
    // online, the running watch stops.
    EXPECT_FALSE(host.limits.daylimit);
    EXPECT_FALSE(watch->active());
}

TEST_F(LimitsWindowTest, CloseWhileOfflineChangesOnlyTheSettings) {
    host.isOnline = false;
    host.dayGiven = true;
    open();
    form->chDayLimit->click();
    form->close();
    // Offline, the settings are stored, but the notice flags and the stopped watch are left as
    // they were.
    EXPECT_TRUE(host.limits.daylimit);
    EXPECT_TRUE(host.dayGiven);
    EXPECT_FALSE(watch->active());
}

// The third group: the quota's five settings, loaded, enabled by its box, typed values taken
// into their ranges on close, and the line of the billing month so far while it is ticked.
TEST_F(LimitsWindowTest, QuotaGroupLoadsStoresAndShowsTheBillingMonth) {
    // Quota settings in the order they are read back below: limit on, 10 MB, day 15, 85 %, hang-up
    // ticked.
    host.limits.quota = {true, 10, 15, 85, true};
    // Billing month from 15 March to 15 April; 85 × 1024 × 1024 / 10 = 8,912,896 bytes is 8.5 MB,
    // which is 85 % of the 10 MB in its last field.
    const QuotaUse use{{encodeDate(2004, 3, 15), encodeDate(2004, 4, 15)},
                       85 * 1024 * 1024 / 10,
                       10 * 1024 * 1024};
    open(std::nullopt, use);
    EXPECT_EQ(form->GroupBox3->title(), QStringLiteral("LIMITE TRAFFICO (MB)"));
    EXPECT_EQ(form->GroupBox2->y(), form->GroupBox3->y());
    EXPECT_EQ(form->spinMb->value(), 10);
    EXPECT_EQ(form->spinGiorno->value(), 15);
    EXPECT_EQ(form->spinPerc->value(), 85);
    EXPECT_TRUE(form->chDisconnectMb->isChecked());
    EXPECT_TRUE(form->lblTraffico->isVisible());
    EXPECT_EQ(form->lblTraffico->text(),
              QStringLiteral("Usati 8,5 MB di 10 MB (85 %) dal 15/03/2004"));
    EXPECT_EQ(form->pbTraffico->value(), 85);

    // The line and the bar follow the spin's MB, not the use's own figure: 8.5 MB of 5 MB is 170
    // %, and the bar stops at 100.
    form->spinMb->setValue(5);  // the bar is full past the quota, the figure says how far
    EXPECT_EQ(form->pbTraffico->value(), 100);
    EXPECT_EQ(form->lblTraffico->text(),
              QStringLiteral("Usati 8,5 MB di 5 MB (170 %) dal 15/03/2004"));

    form->chMbLimit->setChecked(false);
    for (QWidget* w : std::initializer_list<QWidget*>{form->spinMb, form->spinGiorno,
                                                      form->spinPerc, form->chDisconnectMb}) {
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    }
    EXPECT_FALSE(form->lblTraffico->isVisible());
    form->chMbLimit->setChecked(true);
    // 40 is past the day range and ends as 31, and "abc" ends as 50, as the settings expected at
    // close show.
    type(form->spinGiorno, QStringLiteral("40"));
    type(form->spinPerc, QStringLiteral("abc"));
    form->close();
    EXPECT_EQ(host.limits.quota, (QuotaSettings{true, 5, 31, 50, true}));
}

}  // namespace
}  // namespace telmora::test
