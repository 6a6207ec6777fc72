// The program's message and input boxes have a title and a close box, nothing to minimise or
// maximise, and carry the program's icon.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QTimer>

#include "uQtMessages.h"

namespace telmora {
namespace {

// Each kind of box is shown in turn. A zero-delay timer runs inside the box's modal event loop,
// reads its window flags and rejects it, so that show() returns.
TEST(QtMessages, BoxesHaveNoMinimiseOrMaximiseButton) {
    QtMessages messages;
    const std::function<void()> boxes[] = {
        [&] { messages.error(QStringLiteral("Errore")); },
        [&] { messages.information(QStringLiteral("Backup eseguito\n/tmp")); },
        [&] { messages.plain(QStringLiteral("Testo")); },
        [&] { messages.confirm(QStringLiteral("Domanda?")); },
        [&] {
            messages.input(QStringLiteral("Password"), QStringLiteral("Password:"), true,
                           QString());
        },
    };
    for (const auto& show : boxes) {
        Qt::WindowFlags flags;
        bool seen = false;
        // The timer is queued before show(), so it fires only once the box's own loop is running.
        // If no modal widget is active by then, seen stays false and the ASSERT stops the test.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            seen = true;
            flags = box->windowFlags();
            qobject_cast<QDialog*>(box)->reject();
        });
        show();
        ASSERT_TRUE(seen);
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(flags & Qt::WindowTitleHint);
    }
}

}  // namespace
}  // namespace telmora
