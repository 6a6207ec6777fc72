#pragma once
// The rows of a period written out for spreadsheets and scripts: CSV (a header line, RFC 4180
// quoting, CR LF line ends) or JSON (an array of objects), one record per stored row in start
// order. Rows go out as the database hands them over, so an export of any length holds one row
// in memory.

#include <QString>
#include <cstdio>
#include <optional>

#include "uPeriodTotals.h"

namespace telmora::report {

enum class ExportFormat { Csv, Json };
enum class ExportTable { Internet, Pc, Pages };

// "csv" or "json"; nothing for any other word.
std::optional<ExportFormat> exportFormatNamed(const QString& word);

// Writes the rows of the period (every row when kind is empty) to out, flushing as it goes.
// A failing statement or write raises Error; what was written before it stays written.
void writeExport(TDataModule1& module, ExportFormat format, ExportTable table,
                 std::optional<PeriodKind> kind, const QString& period, std::FILE* out);

}  // namespace telmora::report
