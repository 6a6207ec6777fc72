#pragma once
// Notices the system sends the running program: the session is ending (logoff, shutdown), the
// clock has been set, and the machine woke from a sleep.

#include <QObject>

namespace telmora {

class ISystemEvents : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void sessionEnding();
    void clockChanged();
    void resumed();
};

}  // namespace telmora
