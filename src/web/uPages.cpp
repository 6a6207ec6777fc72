#include "uPages.h"

#include <QCoreApplication>

namespace telmora {

QString pageDateText(DateTime value) {
    const TimeOfDay t = decodeTime(value);
    if (t.hour == 0 && t.minute == 0 && t.second == 0) return dayText(value);
    return displayText(value);
}

QString pageLine(DateTime data, const QString& url) {
    return pageDateText(data) + QStringLiteral("  ") + url;
}

QString PageTextOfLine(const QString& line) {
    const qsizetype quote = line.indexOf(QLatin1Char('"'));
    return quote < 0 ? line : line.mid(quote);
}

QString PageAddressOfLine(const QString& line) {
    const QString text = PageTextOfLine(line);
    if (!text.startsWith(QLatin1Char('"'))) return text.trimmed();
    const qsizetype end = text.indexOf(QLatin1Char('"'), 1);
    return end < 0 ? text.mid(1) : text.mid(1, end - 1);
}

void OpenPage(IShellOpen& shell, IMessages& messages, const QString& text) {
    if (const auto failure = shell.open(text)) {
        messages.error(QCoreApplication::translate(
                           "uPages", "Impossibile aprire la pagina selezionata. Errore ") +
                       QString::number(*failure));
    }
}

}  // namespace telmora
