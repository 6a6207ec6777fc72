// The three lines that tell how the PC reaches the Internet right now.

#include "uIdentityLines.h"

#include <QCoreApplication>
#include <QStringList>

namespace telmora {
namespace {

const QString kAllZero = QStringLiteral("00-00-00-00-00-00");

// The kind is the last flag set in the order modem, LAN, proxy, modem busy.
std::uint32_t connectionKind(std::uint32_t flags) {
    std::uint32_t kind = 0;
    for (const std::uint32_t f : {kConnModem, kConnLan, kConnProxy, kConnModemBusy}) {
        if (flags & f) kind = f;
    }
    return kind;
}

QString formatAddress(const std::array<std::uint8_t, 6>& a) {
    QStringList parts;
    for (const std::uint8_t b : a)
        parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char('-'));
}

}  // namespace

IdentityLines::IdentityLines(IInternet& internet, IAdapters& adapters, QObject* parent)
    : QObject(parent), internet_(internet), adapters_(adapters) {}

void IdentityLines::setIdentity(const QString& connection, const QString& device,
                                const QString& ip) {
    emit identityChanged(connection, device, ip);
}

void IdentityLines::showDialUp(TRasMonitor& ras) {
    const TRasConnectionDetails& d = ras.ConnectionDetails();
    setIdentity(QCoreApplication::translate("uIdentityLine", "Connessione: ") + d.entryName(),
                d.deviceType() + QLatin1Char(' ') + d.deviceName(),
                QStringLiteral("IP: ") + ras.GetLocalIP() + QStringLiteral("  HOST: ") +
                    ras.GetLocalHost());
}

IdentityLines::Found IdentityLines::refresh(TRasMonitor& ras) {
    std::uint32_t flags = 0;
    if (internet_.connectedState(flags)) {
        const std::uint32_t kind = connectionKind(flags);
        if (kind != kConnLan && kind != kConnProxy) return Found::OtherLink;
        if (lanShown_) return Found::LanOrProxy;
        const QString mac = hardwareAddress();
        setIdentity(kind == kConnLan
                        ? QCoreApplication::translate("uIdentityLine", "Connessione: LAN")
                        : QCoreApplication::translate("uIdentityLine", "Connessione: PROXY"),
                    QStringLiteral("MAC ADDRESS: ") + mac,
                    QStringLiteral("LOCAL IP: ") + ras.GetLocalIP() + QStringLiteral("  HOST: ") +
                        ras.GetLocalHost());
        lanShown_ = true;
        return Found::NewLanOrProxy;
    }
    lanShown_ = false;
    return Found::Nothing;
}

// The first adapter whose address reads; an all-zero address lets the search go on, an adapter
// that cannot be read ends it with an empty text.
QString IdentityLines::hardwareAddress() {
    const int count = adapters_.count();
    QString result;
    int tried = 0;
    do {
        if (const auto address = adapters_.hardwareAddress(tried)) result = formatAddress(*address);
        ++tried;
    } while (tried < count && result == kAllZero);
    return result;
}

}  // namespace telmora
