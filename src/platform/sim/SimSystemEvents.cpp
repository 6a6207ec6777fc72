#include "SimSystemEvents.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>

namespace telmora {

namespace {
const QString kSection = QStringLiteral("clock");
const QString kKey = QStringLiteral("changed");
}  // namespace

SimSystemEvents::SimSystemEvents(const SimControl& control, QObject* parent)
    : LinuxSystemEvents(parent), control_(control) {
    // What the file says at start is the past, not a change.
    lastValue_ = control_.text(kSection, kKey);
    // While no timer runs, a new control file (written beside the old one and renamed over it)
    // is noticed through its folder.
    auto* watcher = new QFileSystemWatcher(this);
    watcher->addPath(QFileInfo(control_.file().path()).absolutePath());
    connect(watcher, &QFileSystemWatcher::directoryChanged, this, &SimSystemEvents::poll);
    QCoreApplication::instance()->installEventFilter(this);
}

bool SimSystemEvents::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Timer) poll();
    return false;
}

void SimSystemEvents::poll() {
    const QString value = control_.text(kSection, kKey);
    if (value == lastValue_) return;
    lastValue_ = value;
    emit clockChanged();
}

}  // namespace telmora
