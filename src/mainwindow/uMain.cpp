/*
 * Builds the main window in code: the clock line, the day, month and year pickers, the Internet/PC
 * choice, the red totals panel, the three identity lines and the status bar. It then fixes the
 * window's size and places it in the middle of the screen. After construction the window follows
 * the session, the options and the identity lines through their signals, and hands the user's
 * picks to its change handlers. Closing only hides it; each show restarts the clock line, repaints
 * the status bar and calls rgClick().
 */
#include "uMain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "uFonts.h"
#include "uHints.h"
#include "uMainMenuStyle.h"
#include "uStatusBar.h"

namespace telmora {
namespace {

const QColor kWindowBlue(153, 204, 255);
const QColor kCream(255, 251, 240);
const QColor kNavy(0, 0, 128);

QLabel* colouredLabel(const QString& name, const QColor& background, const QColor& foreground,
                      QWidget* parent) {
    // Without auto-fill the label paints no background, and its Window colour would not show; the
    // fixed vertical policy keeps it at its text's height.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, foreground);
    label->setPalette(p);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return label;
}

QFont bold(QFont font) {
    font.setBold(true);
    return font;
}

// Sets only a bold face and a text colour; the background is the parent's.
QLabel* boldLabel(const QString& name, QWidget* parent, const QColor& colour = Qt::black) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(bold(label->font()));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
    return label;
}

// Wide enough for the longest texts of the totals panel in its bold face.
int totalsPanelWidth(const QFont& font) {
    // The samples are measured in bold because the panel's labels are bold, and each sample is a
    // widest case, with five digits for the counts.
    const QFontMetrics metrics(bold(font));
    int width = 0;
    const QString samples[] = {
        QCoreApplication::translate("uPeriodTotals", "Pagine web visitate:  %1")
            .arg(QStringLiteral("00000")),
        QCoreApplication::translate("uPeriodTotals", "Totale:  %1 h %2 m %3 s")
            .arg(QStringLiteral("00000"))
            .arg(59)
            .arg(59),
        QCoreApplication::translate("uPeriodTotals", "Sessione più lunga:"),
        QStringLiteral("00/00/0000 00.00.00")};
    for (const QString& sample : samples)
        width = std::max(width, metrics.horizontalAdvance(sample));
    return width;
}

}  // namespace

TMainForm::TMainForm(MainSession& session, SessionOptions& options, IdentityLines& identity,
                     Platform& platform, TDataModule1& dataModule, ReportError& reportError,
                     IMessages& messages, ConnectionCommands& commands, QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      options_(options),
      identity_(identity),
      platform_(platform),
      reportError_(reportError),
      messages_(messages),
      commands_(commands),
      totals_(dataModule) {
    // The order matters. connectSession() uses sb1_, lblcalls and lblurl, which buildWindow()
    // creates. fitAndCentre() runs after the menus are built, so its size hint counts them.
    setObjectName(QStringLiteral("MainForm"));
    buildWindow();
    buildMainMenu();
    buildTrayMenu();
    fitAndCentre();
    connectSession();
}

TMainForm::~TMainForm() = default;

void TMainForm::connectSession() {
    // The status bar gets functions, not values, so each call reads the current state of the
    // session and the commands.
    sb1_->online = [this] { return session_.online(); };
    sb1_->lanShown = [this] { return session_.lanShown(); };
    sb1_->dialing = [this] { return commands_.dialing(); };
    connect(&commands_, &ConnectionCommands::dialingChanged, sb1_, &StatusBar1::refreshHint);
    connect(&session_, &MainSession::clockLineChanged, this, &TMainForm::setClockLine);
    connect(&identity_, &IdentityLines::identityChanged, this, &TMainForm::setIdentityLines);
    connect(&session_, &MainSession::connectionStateChanged, this, &TMainForm::repaintStatusBar);
    connect(&options_, &SessionOptions::optionsChanged, this, &TMainForm::showOptions);
    connect(&session_, &MainSession::todayChosen, this, &TMainForm::setDayPicker);
    // Events of these two labels go to this form's eventFilter().
    lblcalls->installEventFilter(this);
    lblurl->installEventFilter(this);
}

void TMainForm::buildWindow() {
    setWindowTitle(QStringLiteral("Telmora"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/telmora.svg")));
    // With CustomizeWindowHint, only the title and the close button are asked for, so no minimise
    // or maximise button is requested.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(tahomaFont());
    QPalette p = palette();
    p.setColor(QPalette::Window, kWindowBlue);
    setPalette(p);

    auto* central = new QWidget(this);
    // Auto-fill lets the window's blue palette paint behind the layouts.
    central->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    lbltop = colouredLabel(QStringLiteral("lbltop"), Qt::black, Qt::yellow, central);
    lbltop->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lbltop->setContentsMargins(6, 2, 6, 2);
    // Keeps its height while the clock has not written its first line.
    lbltop->setMinimumHeight(lbltop->fontMetrics().height() + 4);
    column->addWidget(lbltop);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(8, 8, 8, 8);
    middle->setSpacing(8);
    auto* selectors = new QGridLayout;
    selectors->setHorizontalSpacing(6);
    selectors->setVerticalSpacing(2);
    const QStringList captions = {QCoreApplication::translate("uMain", "GIORNO"),
                                  QCoreApplication::translate("uMain", "MESE"),
                                  QCoreApplication::translate("uMain", "ANNO")};
    for (int i = 0; i < captions.size(); ++i) {
        QLabel* caption =
            colouredLabel(QStringLiteral("Label%1").arg(i + 1), Qt::black, Qt::yellow, central);
        caption->setText(captions[i]);
        caption->setAlignment(Qt::AlignCenter);
        caption->setContentsMargins(0, 1, 0, 1);
        selectors->addWidget(caption, 0, i);
    }
    datgiorno = new QDateEdit(central);
    datgiorno->setObjectName(QStringLiteral("datgiorno"));
    datgiorno->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    datgiorno->setCalendarPopup(true);
    combomese = new QComboBox(central);
    combomese->setObjectName(QStringLiteral("combomese"));
    comboanno = new QComboBox(central);
    comboanno->setObjectName(QStringLiteral("comboanno"));
    for (QComboBox* list : {combomese, comboanno}) {
        list->setEditable(false);
        // Room for a month key (yyyy/mm) before the lists are filled.
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(7);
    }
    // Three columns of one width, with air beside the date's text.
    const int columnWidth = datgiorno->sizeHint().width() + 8;
    for (int i = 0; i < 3; ++i) {
        selectors->setColumnMinimumWidth(i, columnWidth);
        selectors->setColumnStretch(i, 1);
    }
    selectors->addWidget(datgiorno, 1, 0);
    selectors->addWidget(combomese, 1, 1);
    selectors->addWidget(comboanno, 1, 2);
    // Only the user's choices compute a report: filling the lists or setting the day does not.
    connect(datgiorno, &QDateEdit::dateChanged, this, &TMainForm::datgiornoChange);
    connect(combomese, &QComboBox::activated, this, &TMainForm::combomeseChange);
    connect(comboanno, &QComboBox::activated, this, &TMainForm::comboannoChange);

    rg = new QGroupBox(QCoreApplication::translate("uMain", "ATTIVITA'"), central);
    rg->setObjectName(QStringLiteral("rg"));
    auto* rgLayout = new QGridLayout(rg);
    rgLayout->setContentsMargins(8, 4, 8, 4);
    rgInternet = new QRadioButton(QStringLiteral("Internet"), rg);
    rgPc = new QRadioButton(QStringLiteral("PC"), rg);
    rgInternet->setObjectName(QStringLiteral("rgInternet"));
    rgPc->setObjectName(QStringLiteral("rgPc"));
    rgLayout->addWidget(rgInternet, 0, 0);
    rgLayout->addWidget(rgPc, 0, 1);
    auto* rgButtons = new QButtonGroup(rg);
    // The ids follow Options::rg, 0 for Internet and 1 for PC, as showOptions() reads them.
    rgButtons->addButton(rgInternet, 0);
    rgButtons->addButton(rgPc, 1);
    // The options hold the chosen item: restoring it at start-up is no change.
    connect(rgButtons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // idToggled comes twice for one change, once for the button left and once for the one
        // chosen, and only the chosen one passes. An id the options already hold, as set by
        // showOptions(), is no choice.
        if (!checked || options_.options().rg == id) return;
        options_.setRg(id);
        rgClick();
    });
    // Row 2 is an empty 6-pixel gap between the pickers and the group, and row 4 takes the spare
    // height, which keeps both at the top.
    selectors->setRowMinimumHeight(2, 6);
    selectors->addWidget(rg, 3, 0, 1, 3);
    selectors->setRowStretch(4, 1);
    middle->addLayout(selectors);

    auto* panel1 = new QFrame(central);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel1->setAutoFillBackground(true);
    QPalette red = panel1->palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    panel1->setPalette(red);
    auto* panelLayout = new QVBoxLayout(panel1);
    panelLayout->setContentsMargins(8, 6, 8, 6);
    panelLayout->setSpacing(3);
    lbltot = boldLabel(QStringLiteral("lbltot"), panel1);
    lblcalls = boldLabel(QStringLiteral("lblcalls"), panel1);
    lblmax = boldLabel(QStringLiteral("lblmax"), panel1);
    lblmax->setWordWrap(true);
    lblmax->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Four lines of wrapped text at a fixed height, so a long text neither grows the panel nor
    // moves the label below.
    lblmax->setFixedHeight(lblmax->fontMetrics().lineSpacing() * 4);
    lblurl = boldLabel(QStringLiteral("lblurl"), panel1, Qt::blue);
    // Each keeps its line while empty, so nothing moves when a report fills them.
    for (QLabel* l : {lbltot, lblcalls, lblurl}) l->setMinimumHeight(l->fontMetrics().height());
    for (QLabel* l : {lbltot, lblcalls, lblmax, lblurl}) panelLayout->addWidget(l);
    panelLayout->addStretch();
    // The widest sample plus 20 pixels, for the layout's 8-pixel margins on each side and the
    // panel's border.
    panel1->setFixedWidth(totalsPanelWidth(font()) + 20);
    middle->addWidget(panel1);
    column->addLayout(middle);

    auto* lines = new QVBoxLayout;
    lines->setContentsMargins(8, 0, 8, 8);
    lines->setSpacing(0);
    const QStringList lineNames = {QStringLiteral("lblconnessione"), QStringLiteral("lbldevice"),
                                   QStringLiteral("lblip")};
    // Pointers to the members let one loop create and store all three lines.
    QLabel** lineLabels[] = {&lblconnessione, &lbldevice, &lblip};
    for (int i = 0; i < 3; ++i) {
        QLabel* line = colouredLabel(lineNames[i], kCream, kNavy, central);
        line->setFont(bold(line->font()));
        line->setContentsMargins(4, 1, 4, 1);
        line->setMinimumHeight(line->fontMetrics().height() + 2);
        lines->addWidget(line);
        *lineLabels[i] = line;
    }
    column->addLayout(lines);

    sb1_ = new StatusBar1(central);
    sb1_->setObjectName(QStringLiteral("sb1"));
    connect(sb1_, &StatusBar1::clicked, this, &TMainForm::sb1Click);
    column->addWidget(sb1_);
    setCentralWidget(central);
}

void TMainForm::fitAndCentre() {
    // A fixed border: the size the contents ask for, never narrower than the status bar's
    // credit panel with room for the state beside it.
    constexpr int kMinimumWidth = StatusBar1::kLeftPanelWidth + 180;
    // sizeHint() needs the finished layout and menus; expandedTo() only ever raises the width.
    const QSize wanted = sizeHint().expandedTo(QSize(kMinimumWidth, 0));
    setFixedSize(wanted);
    if (const QScreen* s = screen()) {
        // The centre minus half the size is the top-left corner that centres the window in the
        // screen's free area.
        move(s->availableGeometry().center() - QPoint(wanted.width() / 2, wanted.height() / 2));
    }
}

void TMainForm::ShowMainWindow() {
    // A minimised window is first brought back to its normal state, then shown and raised.
    if (isMinimized()) showNormal();
    show();
    raise();
    // raise() and activateWindow() bring the window to the front with the focus.
    activateWindow();
}

void TMainForm::HideMainWindow() {
    hide();
}

// The close box, Alt+F4 and the system menu only hide the window: the program ends through
// the session's exit, never through a closed window.
void TMainForm::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window alive; it is only hidden.
    event->ignore();
    HideMainWindow();
}

void TMainForm::showEvent(QShowEvent* event) {
    // The clock line runs each second from here (a hidden window's may be a minute old).
    session_.setClockShown(true);
    // clockLine_ holds the latest line even while the window is hidden, so the shown window starts
    // with it rather than an old text.
    lbltop->setText(clockLine_);
    QMainWindow::showEvent(event);
    // Only becoming visible counts; the system's notices (a restore from minimised) do not.
    if (event->spontaneous()) return;
    // On each show the status bar repaints, rgClick() runs for the chosen activity, and the choice
    // takes the focus.
    raise();
    repaintStatusBar();
    rgClick();
    rg->setFocus();
}

// Hidden or minimised: nobody sees the clock line, and the tick may wait.
void TMainForm::hideEvent(QHideEvent* event) {
    QMainWindow::hideEvent(event);
    session_.setClockShown(false);
}

void TMainForm::setDayPicker(DateTime day) {
    const CivilDate d = decodeDate(day);
    // Setting the day is no choice of the user: no report follows.
    const QSignalBlocker quiet(datgiorno);
    datgiorno->setDate(QDate(d.year, d.month, d.day));
}

void TMainForm::showOptions(const Options& options) {
    // Checking a radio button whose id the options already hold runs no rgClick(), because the
    // idToggled handler sees the same id.
    menu_.tracciaweb->setChecked(options.tracciaweb);
    (options.rg == 1 ? rgPc : rgInternet)->setChecked(true);
}

void TMainForm::setClockLine(const QString& text) {
    clockLine_ = text;
    // While the window is hidden, only the cached line changes, and showEvent() writes it.
    if (isVisible()) lbltop->setText(text);
}

void TMainForm::setIdentityLines(const QString& connection, const QString& device,
                                 const QString& ip) {
    lblconnessione->setText(connection);
    lbldevice->setText(device);
    lblip->setText(ip);
}

void TMainForm::repaintStatusBar() {
    // update() only schedules a repaint, so several state changes in a row paint once.
    sb1_->update();
}

}  // namespace telmora
