#include "LinuxAdapters.h"

#include <net/if.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <utility>
#include <vector>

namespace telmora {
namespace {

constexpr std::uint64_t kArpHrdLoopback = 772;

QString readTrimmed(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(f.readAll()).trimmed();
}

}  // namespace

LinuxAdapters::LinuxAdapters(NetRoots roots) : roots_(std::move(roots)) {}

QStringList LinuxAdapters::interfaces() const {
    const QString base = QString::fromStdString(roots_.netClass());
    std::vector<std::pair<int, QString>> found;
    for (const QString& name :
         QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const std::string dir = (base + QLatin1Char('/') + name).toStdString();
        if (netfs::readNumber(dir + "/type") == kArpHrdLoopback) continue;
        if ((netfs::readNumber(dir + "/flags").value_or(0) & IFF_UP) == 0) continue;
        const std::optional<std::uint64_t> index = netfs::readNumber(dir + "/ifindex");
        found.emplace_back(index ? static_cast<int>(*index) : 1 << 30, name);
    }
    std::sort(found.begin(), found.end());

    // The interface in use comes first: the default route of lowest metric, as the LAN line's
    // address is chosen.
    std::vector<DefaultRoute> routes = netfs::defaultRoutes(roots_);
    std::stable_sort(
        routes.begin(), routes.end(),
        [](const DefaultRoute& a, const DefaultRoute& b) { return a.metric < b.metric; });
    QStringList names;
    for (const DefaultRoute& route : routes) {
        const QString name = QString::fromStdString(route.ifname);
        const bool present = std::any_of(found.begin(), found.end(),
                                         [&](const auto& f) { return f.second == name; });
        if (present && !names.contains(name)) names << name;
    }
    for (const auto& [index, name] : found) {
        if (!names.contains(name)) names << name;
    }
    return names;
}

int LinuxAdapters::count() {
    return static_cast<int>(interfaces().size());
}

std::optional<std::array<std::uint8_t, 6>> LinuxAdapters::hardwareAddress(int index) {
    const QStringList names = interfaces();
    if (index < 0 || index >= names.size()) return std::nullopt;
    const QString text = readTrimmed(QString::fromStdString(roots_.netClass()) + QLatin1Char('/') +
                                     names[index] + QStringLiteral("/address"));
    const QStringList bytes = text.split(QLatin1Char(':'));
    // A point-to-point link has no six-byte address: it reads as all zeros.
    if (bytes.size() != 6) return std::array<std::uint8_t, 6>{};
    std::array<std::uint8_t, 6> address{};
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        address[static_cast<size_t>(i)] = static_cast<std::uint8_t>(bytes[i].toUInt(&ok, 16));
        if (!ok) return std::nullopt;
    }
    return address;
}

}  // namespace telmora
