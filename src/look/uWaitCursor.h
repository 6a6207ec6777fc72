#pragma once
// The wait pointer while the program reads or writes, put back however the scope ends (the
// error handler puts the normal one back too before it shows a box).

#include <QApplication>
#include <QCursor>

namespace telmora {

class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace telmora
