/*
 * Maps the output file's suffix to an image format, and draws a month or year usage chart into
 * that file. writeChart checks the format first, so a bad suffix raises Error before ChartData is
 * built or the database is read. It then picks the period from the value, sizes a ChartView to
 * kChartSize, adds the usage series and saves the rendered image with the format it found.
 */
#include "ReportChart.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>

#include "uChartData.h"
#include "uChartView.h"
#include "uError.h"

namespace telmora::report {
namespace {

const QString kSource = QStringLiteral("telmora-report");

}  // namespace

const char* chartFormat(const QString& file) {
    // The suffix is lowercased, so "Chart.PNG" gives "PNG"; no suffix, or any other one such as
    // "chart.jpg", throws Error naming the file instead of returning.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (suffix == QLatin1String("bmp")) return "BMP";
    if (suffix == QLatin1String("png")) return "PNG";
    throw Error(kSource, QCoreApplication::translate(
                             "ReportChart",
                             "Formato del grafico non riconosciuto: \"%1\" (atteso .bmp o .png)")
                             .arg(file));
}

void writeChart(TDataModule1& module, const IClock& clock, PeriodKind kind, const QString& value,
                const QString& file) {
    const char* format = chartFormat(file);
    ChartData data(module, clock);
    const ChartPeriod period =
        kind == PeriodKind::Year ? data.yearPeriod(value) : data.monthPeriod(value);
    ChartView view;
    view.resize(kChartSize);
    addUsageSeries(view, data, period, true, true);
    // Rendered at the same kChartSize the view was resized to; a false from save becomes an Error
    // naming the file.
    const QImage image = view.toPixmap(kChartSize.width(), kChartSize.height()).toImage();
    if (!image.save(file, format)) {
        throw Error(kSource, QCoreApplication::translate(
                                 "ReportChart", "Impossibile salvare il grafico nel file \"%1\"")
                                 .arg(file));
    }
}

}  // namespace telmora::report
