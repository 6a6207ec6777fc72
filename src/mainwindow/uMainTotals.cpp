// The period totals of the upper half: the selectors, the lists and the totals panel.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

#include "uMain.h"
#include "uWaitCursor.h"

namespace telmora {

// Pc is tested first. The result is 1 for Pc, 0 for Internet and -1 while neither button is
// checked.
int TMainForm::rgIndex() const {
    return rgPc->isChecked() ? 1 : (rgInternet->isChecked() ? 0 : -1);
}

namespace {

// Both roles are set so the colour shows whether a control draws its field with Base or with
// Button.
void setBase(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::Button, colour);
    w->setPalette(p);
}

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

}  // namespace

// The selector passed in turns red and the other two white; passing nullptr, as rgClick does,
// turns all three white.
void TMainForm::paintSelectors(QWidget* red) {
    for (QWidget* w : std::initializer_list<QWidget*>{datgiorno, combomese, comboanno}) {
        setBase(w, w == red ? QColor(Qt::red) : QColor(Qt::white));
    }
}

void TMainForm::datgiornoChange() {
    paintSelectors(datgiorno);
    ShowPeriodTotals(PeriodKind::Day);
}

void TMainForm::combomeseChange() {
    paintSelectors(combomese);
    ShowPeriodTotals(PeriodKind::Month);
}

void TMainForm::comboannoChange() {
    paintSelectors(comboanno);
    ShowPeriodTotals(PeriodKind::Year);
}

// Acts on a left button release over the two labels and always passes the event on to the base
// class, so the labels still get it.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == lblcalls && lblcallsTag_ != CallsTag::None) {
            emit callsRequested(lblcallsTag_, reportPeriod_);
        } else if (watched == lblurl && urlLinkActive_ && !lblurl->text().isEmpty()) {
            emit dayPagesRequested(reportPeriod_);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::clearTotals() {
    for (QLabel* l : {lbltot, lblcalls, lblmax}) l->clear();
    clearPagesLabel();
}

void TMainForm::clearPagesLabel() {
    lblurl->clear();
    lblurl->setToolTip(QString());
    lblurl->unsetCursor();
    urlLinkActive_ = false;
}

// Everything is cleared and unlinked first, so an early return with no activity chosen, or a
// failed computation, leaves an empty panel with no live links.
void TMainForm::ShowPeriodTotals(PeriodKind kind) {
    clearTotals();
    setTextColour(lblcalls, Qt::black);
    lblcalls->setToolTip(QString());
    lblcalls->unsetCursor();
    lblcallsTag_ = CallsTag::None;
    const int index = rgIndex();
    if (index != 0 && index != 1) return;
    QString value;
    switch (kind) {
        case PeriodKind::Day:
            value = dayText(fromQDateTime(datgiorno->date().startOfDay()));
            break;
        case PeriodKind::Month:
            // While no item is selected the combo box's current text is empty, so an empty period
            // is passed on.
            value = combomese->currentText().trimmed();
            break;
        case PeriodKind::Year:
            value = comboanno->currentText().trimmed();
            break;
    }
    PeriodReport report;
    try {
        // The wait cursor lives inside the try block, so it is restored before the error is
        // reported.
        WaitCursor wait;
        report = totals_.compute(index == 0 ? Activity::Internet : Activity::Pc, kind, value);
    } catch (const Error& e) {
        reportError_(e);
        return;
    }
    lbltot->setText(report.lbltot);
    lblcalls->setText(report.lblcalls);
    lblmax->setText(report.lblmax);
    lblurl->setText(report.lblurl);
    lblcallsTag_ = report.callsTag;
    // The period is stored only on success; eventFilter sends it with the calls and pages signals.
    reportPeriod_ = value;
    urlLinkActive_ = report.urlLink.active;
    if (report.callsLink.active) {
        setTextColour(lblcalls, Qt::blue);
        lblcalls->setToolTip(report.callsLink.hint);
        lblcalls->setCursor(Qt::PointingHandCursor);
    }
    if (report.urlLink.active) {
        lblurl->setToolTip(report.urlLink.hint);
        lblurl->setCursor(Qt::PointingHandCursor);
    }
}

void TMainForm::FillPeriodLists() {
    combomese->clear();
    comboanno->clear();
    // With neither activity chosen, the lists fall back to Internet.
    const Activity activity = rgIndex() == 1 ? Activity::Pc : Activity::Internet;
    try {
        WaitCursor wait;
        combomese->addItems(totals_.monthList(activity));
        comboanno->addItems(totals_.yearList(activity));
    } catch (const Error& e) {
        reportError_(e);
    }
    // Index -1 leaves no period selected after a refill, and it also does so when a computation
    // threw and the lists stayed empty.
    combomese->setCurrentIndex(-1);
    comboanno->setCurrentIndex(-1);
}

// Changing the activity empties the panel, whitens the selectors and reloads both lists for the
// new activity.
void TMainForm::rgClick() {
    clearTotals();
    paintSelectors(nullptr);
    FillPeriodLists();
}

}  // namespace telmora
