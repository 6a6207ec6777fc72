/*
 * Runs one limit check through ADOQueryNotify and hands back the notices with the updated
 * snapshot, reporting any failure itself.
 */
#include "uThreadNotify.h"

#include <QCoreApplication>
#include <exception>

#include "IClock.h"
#include "uDataModule.h"
#include "uReportError.h"

namespace telmora {

TThreadNotify::TThreadNotify(TDataModule1& data, const IClock& clock, ReportError& report,
                             const LimitSnapshot& snapshot)
    : data_(data), clock_(clock), report_(report), snapshot_(snapshot) {}

LimitCheckResult TThreadNotify::Execute() {
    const QString self = QStringLiteral("TThreadNotify");
    // The result starts as a copy of the snapshot; runLimitChecks updates it in place and appends
    // each notice that is due.
    LimitCheckResult result{snapshot_, {}};
    try {
        QueryLease lease(data_.ADOQueryNotify);
        runLimitChecks(lease.query(), clock_.now(), result.snapshot,
                       [&result](LimitKind kind) { result.notices.push_back(kind); });
    } catch (const Error& e) {
        // Every kind of exception stops here, none leaves Execute, and the notices collected
        // before it are returned.
        report_(self, e.message());
    } catch (const std::exception& e) {
        report_(self, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        report_(self, QCoreApplication::translate(
                          "uThreadNotify", "Errore sconosciuto durante il controllo dei limiti"));
    }
    return result;
}

}  // namespace telmora
