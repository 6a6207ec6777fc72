/*
 * Answers browser questions from [browser] of telmora.sim and logs each question for a non-empty
 * service.
 */
#include "SimBrowser.h"

namespace telmora {

namespace {
const QString kSection = QStringLiteral("browser");
}  // namespace

QString SimBrowser::DefaultBrowserName() {
    return control_.text(kSection, QStringLiteral("name"));
}

QString SimBrowser::RequestBrowserWindowInfo(const QString& service) {
    // An empty service returns empty text at once, with no log line.
    if (service.isEmpty()) return {};
    if (log_ != nullptr) log_->write(QStringLiteral("browser asked ") + service);
    return control_.text(kSection, QStringLiteral("answer"));
}

}  // namespace telmora
