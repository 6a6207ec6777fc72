/*
 * Runs the usage chart window. A fixed-width panel on the left holds the month and year lists, the
 * save and print buttons, the drawing options and the legend and zoom sliders; a ChartView fills
 * the rest. Picking a month or a year rebuilds both series through ChartData and addUsageSeries,
 * and each option's click passes its state straight to the view. The zoom slider and the view's
 * mouse zoom stay in step through zoomGuard_, which stops a slider move made for the view from
 * zooming the view again. A small help label lies over the chart, slides into view when the
 * pointer touches it, and is hidden again by a one-second timer once the pointer has left.
 */
#include "uChart.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "IMessages.h"
#include "uChartView.h"
#include "uError.h"
#include "uFonts.h"
#include "uReportError.h"
#include "uStartFolders.h"
#include "uWaitCursor.h"

namespace telmora {
namespace {

// Source name given to the errors this window reports itself.
const QString kSource = QStringLiteral("TformChart");
constexpr int kInfoWidth = 190;
constexpr int kInfoHeight = 44;
constexpr int k3DBottomMargin = 4;  // percent of the chart's height, for the turned 3D view

// Sets both the field and the button roles, so the whole closed list shows the colour; red marks
// the list whose period is on the chart.
void paintList(QComboBox* combo, const QColor& colour) {
    QPalette palette = combo->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    combo->setPalette(palette);
}

// The box has no parent when made; adding it to a layout installed on a widget makes that widget
// its parent.
QCheckBox* checkBox(const QString& caption, bool checked, QLayout* layout) {
    auto* box = new QCheckBox(caption);
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

}  // namespace

TformChart::TformChart(TDataModule1& module, const IClock& clock, IMessages& messages,
                       ReportError& reportError, QWidget* parent)
    : QDialog(parent),
      clock_(clock),
      messages_(messages),
      reportError_(reportError),
      chartData_(module, clock) {
    setObjectName(QStringLiteral("formChart"));
    setWindowTitle(QStringLiteral("Chart"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(tahomaFont());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* panel = new QWidget;
    buildPanel(panel);
    layout->addWidget(panel);
    chartT = new ChartView;
    chartT->setObjectName(QStringLiteral("chartT"));
    chartT->setMinimumSize(320, 240);
    layout->addWidget(chartT, 1);

    // A child of the chart, so it is drawn over the plot and moves with it; its top is switched
    // between kInfoHiddenTop and kInfoShownTop to hide or show it.
    memoinfo = new QLabel(chartT);
    memoinfo->setObjectName(QStringLiteral("memoinfo"));
    memoinfo->setStyleSheet(
        QStringLiteral("QLabel { background-color: #ffff80; border: 1px solid black; }"));
    memoinfo->setMouseTracking(true);
    // The label's mouse moves reach eventFilter, which shows the hint.
    memoinfo->installEventFilter(this);
    timerChart = new QTimer(this);
    timerChart->setObjectName(QStringLiteral("timerChart"));
    // Every second timerChartTimer checks whether the pointer has left the hint.
    timerChart->setInterval(1000);
    connect(timerChart, &QTimer::timeout, this, &TformChart::timerChartTimer);

    connect(chartT, &ChartView::zoomed, this, &TformChart::chartTZoom);
    connect(chartT, &ChartView::zoomUndone, this, &TformChart::chartTUndoZoom);

    resize(860, 560);
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    // Runs last, as it fills the lists and places the hint, both made above.
    FormCreate();
}

TformChart::~TformChart() = default;

void TformChart::buildPanel(QWidget* panel) {
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QCoreApplication::translate("uChart", "MESE")));
    combomese = new QComboBox;
    column->addWidget(combomese);
    column->addWidget(new QLabel(QCoreApplication::translate("uChart", "ANNO")));
    comboanno = new QComboBox;
    column->addWidget(comboanno);
    btnsalva = new QPushButton(QCoreApplication::translate("uChart", "&Salva"));
    column->addWidget(btnsalva);
    btnstampa = new QPushButton(QCoreApplication::translate("uChart", "St&ampa"));
    column->addWidget(btnstampa);

    auto* group = new QGroupBox(QCoreApplication::translate("uChart", "ATTIVITA'"));
    auto* groupLayout = new QVBoxLayout(group);
    chPC = checkBox(QStringLiteral("PC"), true, groupLayout);
    chInternet = checkBox(QStringLiteral("Internet"), true, groupLayout);
    column->addWidget(group);

    chstairs = checkBox(QStringLiteral("Stairs"), false, column);
    chetichette = checkBox(QCoreApplication::translate("uChart", "Etichette"), false, column);
    chpunti = checkBox(QCoreApplication::translate("uChart", "Punti"), false, column);
    ch3d = checkBox(QStringLiteral("3D"), false, column);
    chorto = checkBox(QCoreApplication::translate("uChart", "Ortogonale"), true, column);
    // Orthogonal only means something in the 3D view; ch3dClick enables it.
    chorto->setEnabled(false);
    chlegenda = checkBox(QCoreApplication::translate("uChart", "Legenda"), true, column);

    tracklegenda = new QSlider(Qt::Horizontal);
    // The legend's offset, as a percent of the room to the legend's right (see
    // ChartView::placeLayout); 0 centres it.
    tracklegenda->setRange(0, 45);
    tracklegenda->setTickInterval(5);
    tracklegenda->setTickPosition(QSlider::TicksBelow);
    tracklegenda->setValue(0);
    column->addWidget(tracklegenda);
    lblzoom = new QLabel(QCoreApplication::translate("uChart", "zoom 100%"));
    column->addWidget(lblzoom);
    trackZoom = new QSlider(Qt::Horizontal);
    // The percent handed to ChartView::zoomPercent: 100 is the full view, 50 doubles each axis's
    // span, and values above 100 narrow it.
    trackZoom->setRange(50, 150);
    trackZoom->setTickInterval(5);
    trackZoom->setPageStep(10);
    trackZoom->setTickPosition(QSlider::TicksBelow);
    trackZoom->setValue(100);
    column->addWidget(trackZoom);
    column->addStretch(1);
    panel->setFixedWidth(120);

    const QPair<QComboBox*, QString> names[] = {{combomese, QStringLiteral("combomese")},
                                                {comboanno, QStringLiteral("comboanno")}};
    for (const auto& [combo, name] : names) combo->setObjectName(name);
    btnsalva->setObjectName(QStringLiteral("btnsalva"));
    btnstampa->setObjectName(QStringLiteral("btnstampa"));
    chPC->setObjectName(QStringLiteral("chPC"));
    chInternet->setObjectName(QStringLiteral("chInternet"));
    chstairs->setObjectName(QStringLiteral("chstairs"));
    chetichette->setObjectName(QStringLiteral("chetichette"));
    chpunti->setObjectName(QStringLiteral("chpunti"));
    ch3d->setObjectName(QStringLiteral("ch3d"));
    chorto->setObjectName(QStringLiteral("chorto"));
    chlegenda->setObjectName(QStringLiteral("chlegenda"));
    tracklegenda->setObjectName(QStringLiteral("tracklegenda"));
    lblzoom->setObjectName(QStringLiteral("lblzoom"));
    trackZoom->setObjectName(QStringLiteral("trackZoom"));

    connect(btnsalva, &QPushButton::clicked, this, &TformChart::btnsalvaClick);
    connect(btnstampa, &QPushButton::clicked, this, &TformChart::btnstampaClick);
    // clicked comes only from a click, not from setChecked, so these handlers run on a user
    // change.
    connect(chPC, &QCheckBox::clicked, this, &TformChart::chPCClick);
    connect(chInternet, &QCheckBox::clicked, this, &TformChart::chInternetClick);
    connect(chstairs, &QCheckBox::clicked, this, &TformChart::chstairsClick);
    connect(chetichette, &QCheckBox::clicked, this, &TformChart::chetichetteClick);
    connect(chpunti, &QCheckBox::clicked, this, &TformChart::chpuntiClick);
    connect(ch3d, &QCheckBox::clicked, this, &TformChart::ch3dClick);
    connect(chorto, &QCheckBox::clicked, this, &TformChart::chortoClick);
    connect(chlegenda, &QCheckBox::clicked, this, &TformChart::chlegendaClick);
    connect(tracklegenda, &QSlider::valueChanged, this, &TformChart::tracklegendaChange);
    connect(trackZoom, &QSlider::valueChanged, this, &TformChart::trackZoomChange);
}

void TformChart::FormCreate() {
    try {
        // A failing statement leaves the lists with whatever was added before it; the window still
        // opens.
        combomese->addItems(chartData_.monthList());
        comboanno->addItems(chartData_.yearList());
    } catch (const Error& e) {
        reportError_(e);
    }
    // No item is current, so nothing is charted until the user picks a month or a year.
    combomese->setCurrentIndex(-1);
    comboanno->setCurrentIndex(-1);
    // Every pick charts its period, also a pick of the item already current: after MESE and then
    // ANNO, the same month again must bring the month back.
    connect(combomese, &QComboBox::activated, this, &TformChart::combomeseChange);
    connect(comboanno, &QComboBox::activated, this, &TformChart::comboannoChange);

    // The hint describes ChartView's mouse: a right drag scrolls, a left drag down and right zooms
    // into its box, and a left drag up or left undoes the zoom.
    memoinfo->setText(
        QCoreApplication::translate("uChart",
                                    " MOUSE DX = SCROLL\n MOUSE SX GIU'/DX = ZOOM IN\n"
                                    " MOUSE SX SU/SX = ZOOM OUT"));
    memoinfo->setGeometry(0, kInfoHiddenTop, kInfoWidth, kInfoHeight);
    memoinfo->raise();
}

void TformChart::combomeseChange() {
    // An activation with no current item charts nothing; a list left empty by a failed load has
    // none.
    if (combomese->currentIndex() < 0) return;
    paintList(comboanno, Qt::white);
    paintList(combomese, Qt::red);
    FillChart(combomese);
}

void TformChart::comboannoChange() {
    if (comboanno->currentIndex() < 0) return;
    paintList(combomese, Qt::white);
    paintList(comboanno, Qt::red);
    FillChart(comboanno);
}

// Both series are built afresh with the options as they stand; a statement that fails leaves
// the series built so far on the chart.
void TformChart::FillChart(QObject* origin) {
    WaitCursor busy;
    chartT->clearSeries();
    try {
        // The picked list chooses the mode: a month gives one point per day, a year one point per
        // month.
        const ChartPeriod period = origin == combomese
                                       ? chartData_.monthPeriod(combomese->currentText())
                                       : chartData_.yearPeriod(comboanno->currentText());
        addUsageSeries(*chartT, chartData_, period, chPC->isChecked(), chInternet->isChecked());
    } catch (const Error& e) {
        reportError_(e);
    }
    // setPeriod and addSeries bring the view back to its full range, so a zoom the slider still
    // shows is applied again to the new series; with no series, for example when the first
    // statement failed, there is nothing to zoom.
    if (trackZoom->value() != 100 && chartT->seriesCount() > 0) {
        zoomGuard_ = true;
        chartT->zoomPercent(trackZoom->value());
        zoomGuard_ = false;
    }
}

void TformChart::chPCClick() {
    // Series 0 is PC and 1 is Internet, the order addUsageSeries adds them in. Before any chart
    // the view ignores the index, and the next FillChart reads the box anyway.
    chartT->setSeriesVisible(0, chPC->isChecked());
}

void TformChart::chInternetClick() {
    chartT->setSeriesVisible(1, chInternet->isChecked());
}

void TformChart::chstairsClick() {
    chartT->setStairs(chstairs->isChecked());
}

void TformChart::chetichetteClick() {
    chartT->setMarksVisible(chetichette->isChecked());
}

void TformChart::chpuntiClick() {
    chartT->setPointsVisible(chpunti->isChecked());
}

void TformChart::ch3dClick() {
    // Entering 3D keeps whatever orthogonal state the box has; the turned view (not orthogonal)
    // needs the k3DBottomMargin room below the chart, and leaving 3D gives that room back.
    const bool on = ch3d->isChecked();
    chartT->setView3D(on);
    chorto->setEnabled(on);
    if (!on) {
        chartT->setBottomMarginPercent(0);
    } else if (!chorto->isChecked()) {
        chartT->setBottomMarginPercent(k3DBottomMargin);
    }
}

void TformChart::chortoClick() {
    const bool on = chorto->isChecked();
    chartT->setOrthogonal(on);
    // Only the turned view needs the bottom margin; the orthogonal depth is covered by the axis
    // rect's own margins.
    chartT->setBottomMarginPercent(on ? 0 : k3DBottomMargin);
}

void TformChart::chlegendaClick() {
    chartT->setLegendVisible(chlegenda->isChecked());
}

void TformChart::tracklegendaChange() {
    chartT->setLegendOffset(tracklegenda->value());
}

void TformChart::trackZoomChange() {
    // The label follows every value, also one set by moveZoomSlider while the guard is up.
    lblzoom->setText(QCoreApplication::translate("uChart", "zoom %1%").arg(trackZoom->value()));
    // A value set to report a mouse zoom stops here: zooming again would replace the box the user
    // dragged.
    if (zoomGuard_) return;
    zoomGuard_ = true;
    chartT->undoZoom();
    chartT->zoomPercent(trackZoom->value());
    zoomGuard_ = false;
}

// Moves the slider to show a zoom the view has made itself; the raised guard makes trackZoomChange
// update the label and leave the view as it is.
void TformChart::moveZoomSlider(int value) {
    if (zoomGuard_) return;
    zoomGuard_ = true;
    trackZoom->setValue(value);
    zoomGuard_ = false;
}

void TformChart::chartTZoom() {
    // A rubber-band zoom has no percent, so the slider shows its top end: after a box zoom it
    // reads 150 while the view keeps the box.
    moveZoomSlider(trackZoom->maximum());
}

void TformChart::chartTUndoZoom() {
    // The view is back at its full range, which the slider shows as 100.
    moveZoomSlider(100);
}

QString TformChart::proposedFileName() const {
    QString today = dayText(clock_.now());
    // Slashes cannot stand in a file name.
    today.replace(QLatin1Char('/'), QLatin1Char('-'));
    // The foot is trimmed because a month's foot starts with a line break; March 2004 gives
    // "Grafico lineare MAR 2004 del " and then the day.
    return QCoreApplication::translate("uChart", "Grafico lineare ") +
           chartT->footText().trimmed() + QCoreApplication::translate("uChart", " del ") + today;
}

void TformChart::btnsalvaClick() {
    // With no series there is nothing to save.
    if (chartT->seriesCount() == 0) return;
    const std::optional<QString> chosen =
        messages_.chooseSaveFile(QCoreApplication::translate("uChart", "Salva grafico"),
                                 QCoreApplication::translate("uChart", "Bitmap (*.bmp)"),
                                 proposedFileName(), QStringLiteral("bmp"), picturesFolder());
    if (!chosen) return;
    QString path = *chosen;
    // A name without a suffix gets .bmp; a name with another suffix is kept and still written as
    // BMP.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".bmp");
    // The picture has the chart's size on screen.
    const QImage image = chartT->toPixmap(chartT->width(), chartT->height()).toImage();
    if (!image.save(path, "BMP")) {
        reportError_(kSource, QCoreApplication::translate(
                                  "uChart", "Impossibile salvare il grafico nel file \"%1\"")
                                  .arg(path));
    }
}

void TformChart::btnstampaClick() {
    // With no series there is nothing to print.
    if (chartT->seriesCount() == 0) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    // The preview calls this each time it renders and when it prints, painting the chart scaled to
    // the page's printable area.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        QPainter painter(target);
        chartT->paintOnPage(painter, target->pageRect(QPrinter::DevicePixel).size());
    });
    preview.exec();
    // Redraws the chart on screen once the preview has closed.
    chartT->replot();
}

bool TformChart::eventFilter(QObject* watched, QEvent* event) {
    if (watched == memoinfo && event->type() == QEvent::MouseMove) memoinfoMouseMove();
    // The event still goes on to the label.
    return QDialog::eventFilter(watched, event);
}

void TformChart::memoinfoMouseMove() {
    // While the timer runs the hint is already shown; a new move does not restart the count.
    if (timerChart->isActive()) return;
    memoinfo->move(0, kInfoShownTop);
    timerChart->start();
}

void TformChart::timerChartTimer() {
    // The pointer is still over the hint, so it stays for another second.
    if (memoinfo->rect().contains(memoinfo->mapFromGlobal(QCursor::pos()))) return;
    memoinfo->move(0, kInfoHiddenTop);
    timerChart->stop();
}

void TformChart::closeEvent(QCloseEvent* event) {
    // Stops the timer so it cannot fire on a closed window, and clears the chart so no old series
    // is shown if the window opens again.
    timerChart->stop();
    chartT->clearSeries();
    QDialog::closeEvent(event);
}

}  // namespace telmora
