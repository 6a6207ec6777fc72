/*
 * Builds and runs the limits dialog: three groups (daily hours, monthly hours, traffic quota),
 * each with a notice box, a spin field and a hang-up box, and under them a forecast line and a
 * quota bar that stay hidden until they apply. A show made by the program loads the stored
 * settings into the controls, then runs the three click handlers so that enabled states and the
 * two extra lines match the boxes. Ticking a box or changing the month hours or the megabytes
 * refreshes those lines at once. Every way of closing goes through done, which writes all controls
 * back to the settings once and tells the limit watch.
 */
#include "uAvvisi.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "uFonts.h"
#include "uLimitWatch.h"
#include "uSpinText.h"

namespace telmora {

namespace {

const QColor kMoneyGreen(192, 220, 192);
const QColor kNavy(0, 0, 128);
// Upper bounds of the day and month hour fields; limitGroup gives both fields a minimum of 1.
constexpr int kDayHoursMax = 23;
constexpr int kMonthHoursMax = 600;

// The window's own palette with every text role set explicitly, so that the controls inside a
// group keep black texts under the group's navy caption.
QPalette formPalette() {
    QPalette p = QApplication::palette();
    p.setColor(QPalette::Window, kMoneyGreen);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Setting a role to its own colour marks it as explicitly set, so a control given this
        // palette does not take the navy WindowText its group sets for the caption.
        p.setColor(role, p.color(role));
    }
    return p;
}

}  // namespace

TSpinEdit::TSpinEdit(int minimum, int maximum, QWidget* parent) : QSpinBox(parent) {
    setRange(minimum, maximum);
    // The field starts at its minimum until FormShow loads the stored value.
    setValue(minimum);
}

int TSpinEdit::readValue() const {
    // Works from cleanText, the text without prefix and suffix (those of spinGiorno and spinPerc),
    // and passes the range so spinTextValue can bring the number into it.
    return spinTextValue(cleanText(), minimum(), maximum());
}

Tformavvisi::Tformavvisi(ILimitSettings& settings, LimitWatch& watch, std::optional<MonthPace> pace,
                         std::optional<QuotaUse> quota, QWidget* parent)
    : QDialog(parent), settings_(settings), watch_(watch), pace_(pace), quota_(quota) {
    setObjectName(QStringLiteral("formavvisi"));
    setWindowTitle(QCoreApplication::translate("uAvvisi", "Avvisi connessione internet"));
    // Title bar with only a close box, and a fixed-size frame on Windows; with setFixedSize below
    // the window cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(tahomaFont());
    setAutoFillBackground(true);
    setPalette(formPalette());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    column->addLayout(row);
    // limitGroup creates the box, spin field and hang-up box and stores them through its reference
    // parameters, so chDayLimit, spinDay and the others exist only from here on, which is why
    // their object names are set after these calls.
    GroupBox1 = limitGroup(QStringLiteral("GroupBox1"),
                           QCoreApplication::translate("uAvvisi", "LIMITE GIORNALIERO (ore)"),
                           chDayLimit, spinDay, kDayHoursMax, chDisconnectDay);
    GroupBox2 = limitGroup(QStringLiteral("GroupBox2"),
                           QCoreApplication::translate("uAvvisi", "LIMITE MENSILE (ore)"),
                           chMonthLimit, spinMonth, kMonthHoursMax, chDisconnectMonth);
    chDayLimit->setObjectName(QStringLiteral("chDayLimit"));
    spinDay->setObjectName(QStringLiteral("spinDay"));
    chDisconnectDay->setObjectName(QStringLiteral("chDisconnectDay"));
    chMonthLimit->setObjectName(QStringLiteral("chMonthLimit"));
    spinMonth->setObjectName(QStringLiteral("spinMonth"));
    chDisconnectMonth->setObjectName(QStringLiteral("chDisconnectMonth"));
    row->addWidget(GroupBox1);
    row->addWidget(GroupBox2);
    // quotaGroup calls limitGroup itself and then adds its two extra fields.
    GroupBox3 = quotaGroup();
    row->addWidget(GroupBox3);
    lblprevisione = new QLabel(this);
    lblprevisione->setObjectName(QStringLiteral("lblprevisione"));
    // Its room is kept while it is hidden: the window has one fixed size.
    QSizePolicy keepRoom = lblprevisione->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    lblprevisione->setSizePolicy(keepRoom);
    lblprevisione->setVisible(false);
    // Wide enough for the longest line it may show, so that the line is never cut.
    lblprevisione->setMinimumWidth(
        lblprevisione->fontMetrics().horizontalAdvance(widestForecastLine()));
    column->addWidget(lblprevisione);
    auto* quotaRow = new QHBoxLayout;
    pbTraffico = new QProgressBar(this);
    pbTraffico->setObjectName(QStringLiteral("pbTraffico"));
    pbTraffico->setRange(0, 100);
    pbTraffico->setTextVisible(false);
    lblTraffico = new QLabel(this);
    lblTraffico->setObjectName(QStringLiteral("lblTraffico"));
    // The bar and its label keep their room while hidden, like the forecast line, so the fixed
    // size computed below already makes room for them.
    for (QWidget* w : std::initializer_list<QWidget*>{pbTraffico, lblTraffico}) {
        QSizePolicy keep = w->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        w->setSizePolicy(keep);
        w->setVisible(false);
        quotaRow->addWidget(w);
    }
    // Index 1 is lblTraffico, which takes all the spare width of the row; the bar keeps its own
    // size hint.
    quotaRow->setStretch(1, 1);
    column->addLayout(quotaRow);
    // Connected before any value is loaded, so the values FormShow sets also refresh the lines;
    // spinDay has no handler because no line depends on it.
    connect(chMbLimit, &QCheckBox::toggled, this, &Tformavvisi::chMbLimitClick);
    connect(spinMb, &QSpinBox::valueChanged, this, &Tformavvisi::showQuota);
    connect(chDayLimit, &QCheckBox::toggled, this, &Tformavvisi::chDayLimitClick);
    connect(chMonthLimit, &QCheckBox::toggled, this, &Tformavvisi::chMonthLimitClick);
    connect(spinMonth, &QSpinBox::valueChanged, this, &Tformavvisi::showForecast);

    // The size hint is taken once, after every widget (hidden ones included) is in place. For a
    // 400×300 hint and an available area centred at (960,520), the window's top-left goes to
    // (760,370).
    const QSize size = sizeHint();
    setFixedSize(size);
    if (const QScreen* s = screen()) {
        move(s->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

// Builds one group with its caption in navy and the notice box, the hours field (minimum 1) and
// the hang-up box, in that order; each control gets formPalette back so its own text stays black.
QGroupBox* Tformavvisi::limitGroup(const QString& name, const QString& caption, QCheckBox*& notice,
                                   TSpinEdit*& hours, int maximum, QCheckBox*& disconnect) {
    auto* group = new QGroupBox(caption, this);
    group->setObjectName(name);
    QPalette captionColour = group->palette();
    captionColour.setColor(QPalette::WindowText, kNavy);
    group->setPalette(captionColour);

    notice = new QCheckBox(QCoreApplication::translate("uAvvisi", "Avvisa"), group);
    hours = new TSpinEdit(1, maximum, group);
    hours->setToolTip(QCoreApplication::translate("uAvvisi", "Ore di connessione"));
    disconnect =
        new QCheckBox(QCoreApplication::translate("uAvvisi", "Disconnetti automaticamente"), group);
    auto* column = new QVBoxLayout(group);
    for (QWidget* control : std::initializer_list<QWidget*>{notice, hours, disconnect}) {
        control->setPalette(formPalette());
        column->addWidget(control);
    }
    return group;
}

QGroupBox* Tformavvisi::quotaGroup() {
    QGroupBox* group = limitGroup(QStringLiteral("GroupBox3"),
                                  QCoreApplication::translate("uAvvisi", "LIMITE TRAFFICO (MB)"),
                                  chMbLimit, spinMb, QuotaSettings::kMegabytesMax, chDisconnectMb);
    chMbLimit->setObjectName(QStringLiteral("chMbLimit"));
    spinMb->setObjectName(QStringLiteral("spinMb"));
    spinMb->setToolTip(QCoreApplication::translate("uAvvisi", "Megabyte del mese di fatturazione"));
    chDisconnectMb->setObjectName(QStringLiteral("chDisconnectMb"));
    spinGiorno = new TSpinEdit(QuotaSettings::kFirstDayMin, QuotaSettings::kFirstDayMax, group);
    spinGiorno->setObjectName(QStringLiteral("spinGiorno"));
    spinGiorno->setPrefix(QCoreApplication::translate("uAvvisi", "dal giorno "));
    spinGiorno->setToolTip(
        QCoreApplication::translate("uAvvisi", "Giorno di inizio del mese di fatturazione"));
    spinPerc = new TSpinEdit(QuotaSettings::kWarnMin, QuotaSettings::kWarnMax, group);
    spinPerc->setObjectName(QStringLiteral("spinPerc"));
    spinPerc->setPrefix(QCoreApplication::translate("uAvvisi", "preavviso al "));
    spinPerc->setSuffix(QStringLiteral(" %"));
    spinPerc->setToolTip(
        QCoreApplication::translate("uAvvisi", "Avviso anticipato, in percentuale del limite"));
    // The static_cast holds because limitGroup always gives the group a QVBoxLayout.
    auto* column = static_cast<QVBoxLayout*>(group->layout());
    for (TSpinEdit* spin : {spinGiorno, spinPerc}) {
        spin->setPalette(formPalette());
        // Inserting before the last item keeps the hang-up box at the bottom: with 3 items
        // spinGiorno goes in at index 2, then with 4 items spinPerc at index 3, giving box, MB,
        // day, percent, hang-up.
        column->insertWidget(column->count() - 1, spin);
    }
    return group;
}

void Tformavvisi::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore; reloading then would
    // discard what the user has changed in the open window.
    if (!event->spontaneous()) FormShow();
}

void Tformavvisi::FormShow() {
    // Cleared so that done stores the settings again for this showing.
    closed_ = false;
    const QString hint = QCoreApplication::translate(
        "uAvvisi", "Disconnetti automaticamente\r\nal superamento del limite");
    chDisconnectDay->setToolTip(hint);
    chDisconnectMonth->setToolTip(hint);
    const LimitSettings s = settings_.limitSettings();
    chDayLimit->setChecked(s.daylimit);
    spinDay->setValue(s.hdaylimit);
    chDisconnectDay->setChecked(s.disconnectday);
    chMonthLimit->setChecked(s.monthlimit);
    spinMonth->setValue(s.hmonthlimit);
    chDisconnectMonth->setChecked(s.disconnectmonth);
    chMbLimit->setChecked(s.quota.mblimit);
    spinMb->setValue(s.quota.hmblimit);
    spinGiorno->setValue(s.quota.giornoinizio);
    spinPerc->setValue(s.quota.percavviso);
    chDisconnectMb->setChecked(s.quota.disconnectmb);
    chDisconnectMb->setToolTip(hint);
    // setChecked emits toggled only when the state changes, so the handlers are called directly to
    // sync enabled states and the two lines with what was loaded.
    chDayLimitClick();
    chMonthLimitClick();
    chMbLimitClick();
}

void Tformavvisi::chMbLimitClick() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{spinMb, spinGiorno, spinPerc, chDisconnectMb}) {
        // Disabled fields keep their values; FormClose still stores them.
        w->setEnabled(chMbLimit->isChecked());
    }
    showQuota();
}

// The billing month as it stood when the window opened, against the quota the window shows.
void Tformavvisi::showQuota() {
    // The bar appears only when the traffic could be read when the window opened and the quota box
    // is ticked.
    const bool shown = quota_ && chMbLimit->isChecked();
    if (shown) {
        QuotaUse use = *quota_;
        // A default QuotaSettings with only the megabytes taken from the field gives the limit in
        // bytes, so the bar follows the number being edited rather than the stored limit.
        QuotaSettings q;
        q.hmblimit = spinMb->readValue();
        use.limit = q.limitBytes();
        // The percentage can pass 100 once the quota is exceeded; the bar's range is 0..100, so it
        // is capped there while the label shows the real use.
        pbTraffico->setValue(std::min(use.percent(), 100));
        lblTraffico->setText(quotaUseLine(use));
    }
    pbTraffico->setVisible(shown);
    lblTraffico->setVisible(shown);
}

void Tformavvisi::chDayLimitClick() {
    // The day limit has no extra line to refresh, unlike the month and the quota.
    spinDay->setEnabled(chDayLimit->isChecked());
    chDisconnectDay->setEnabled(chDayLimit->isChecked());
}

void Tformavvisi::chMonthLimitClick() {
    spinMonth->setEnabled(chMonthLimit->isChecked());
    chDisconnectMonth->setEnabled(chMonthLimit->isChecked());
    showForecast();
}

void Tformavvisi::showForecast() {
    const bool shown = pace_ && chMonthLimit->isChecked();
    if (shown) {
        lblprevisione->setText(
            forecastLine(forecastFrom(pace_->now, pace_->secondsSoFar, spinMonth->readValue())));
    }
    lblprevisione->setVisible(shown);
}

// Every way of closing the window ends here: the close box, Escape, close().
void Tformavvisi::done(int result) {
    // closed_ makes the store run once per showing even if done is reached more than once.
    if (!closed_) {
        closed_ = true;
        FormClose();
    }
    QDialog::done(result);
}

void Tformavvisi::FormClose() {
    // A fresh LimitSettings is built from every control, disabled ones included, so nothing of the
    // earlier settings survives except through the controls.
    LimitSettings s;
    s.daylimit = chDayLimit->isChecked();
    s.monthlimit = chMonthLimit->isChecked();
    s.hdaylimit = spinDay->readValue();
    s.hmonthlimit = spinMonth->readValue();
    s.disconnectday = chDisconnectDay->isChecked();
    s.disconnectmonth = chDisconnectMonth->isChecked();
    s.quota.mblimit = chMbLimit->isChecked();
    s.quota.hmblimit = spinMb->readValue();
    s.quota.giornoinizio = spinGiorno->readValue();
    s.quota.percavviso = spinPerc->readValue();
    s.quota.disconnectmb = chDisconnectMb->isChecked();
    settings_.setLimitSettings(s);
    // Called after the store because settingsWindowClosed reads the new settings to decide whether
    // to restart or stop the timer.
    watch_.settingsWindowClosed();
}

}  // namespace telmora
