#include "uThreadUrl.h"

#include <QCoreApplication>
#include <exception>

#include "IBrowser.h"
#include "IClock.h"
#include "uDataModule.h"
#include "uError.h"
#include "uReportError.h"
#include "uUrlHistory.h"

namespace telmora {

namespace {
const QString kSource = QStringLiteral("TThreadUrl");
}  // namespace

TThreadUrl::TThreadUrl(CaptureServices services, QString lastUrl, int maxRows,
                       std::shared_ptr<const std::atomic<bool>> dropped)
    : FLastUrl(std::move(lastUrl)),
      FMaxRows(maxRows),
      services_(services),
      dropped_(std::move(dropped)) {}

std::optional<QString> TThreadUrl::Execute() {
    bool inserted = false;
    try {
        IBrowser& browser = services_.browser;
        FUrl = browser.RequestBrowserWindowInfo(browser.DefaultBrowserName());
        if (IsStorableAnswer(FUrl, FLastUrl) && !dropped_->load()) {
            QueryLease lease(services_.data.adoqueryurl);
            StoreCapturedUrl(lease.query(), FUrl, services_.clock.now(), FMaxRows, inserted);
        }
    } catch (const Error& e) {
        services_.report(e);
    } catch (const std::exception& e) {
        services_.report(kSource, QString::fromLocal8Bit(e.what()));
    } catch (...) {
        services_.report(kSource,
                         QCoreApplication::translate(
                             "uThreadUrl", "Errore sconosciuto durante la cattura della pagina"));
    }
    // Only a stored answer is remembered: one that failed is tried again at the next capture.
    if (inserted) return FUrl;
    return std::nullopt;
}

}  // namespace telmora
