// The status bar: texts and colours in each connection state, hints and the panel under the
// mouse, and what a click on each panel does.

#include <QApplication>
#include <QFile>
#include <QMouseEvent>

#include "WindowFixture.h"
#include "uStatusBar.h"

namespace telmora::test {
namespace {

// LanNotYetSeen sets only the LAN internet flag, without the lanOnline setup the Lan case uses.
enum class State { Offline, DialUp, Lan, LanNotYetSeen };

// Used only to label SCOPED_TRACE output. The final return is reached only for a value outside the
// enum.
const char* name(State s) {
    switch (s) {
        case State::Offline:
            return "offline";
        case State::DialUp:
            return "dial-up";
        case State::Lan:
            return "LAN";
        case State::LanNotYetSeen:
            return "LAN before its check";
    }
    return "";
}

class StatusBarTest : public WindowFixture {
protected:
    StatusBar1& bar() { return form->sb1(); }

    // Each state starts from the same base: the connection is dropped, the flags are cleared and
    // the identity lines are refreshed. The final poll lets the bar pick up the new state before
    // the test reads it.
    void enter(State state) {
        fp.connections->disconnect();
        fp.internet->flags = 0;
        session().refreshIdentityLines();
        switch (state) {
            case State::Offline:
                break;
            case State::DialUp:
                fp.connections->connect("Casa");
                fp.internet->flags = kConnModem;
                break;
            case State::Lan:
                lanOnline();
                break;
            case State::LanNotYetSeen:
                fp.internet->flags = kConnLan;
                break;
        }
        session().ras().PollConnections();
    }

    void send(QEvent::Type type, int x, Qt::MouseButton button) {
        const QPointF at(x, bar().height() / 2);
        // Held buttons are set only on a press, so move and release events report that no button
        // is down, as real input would.
        QMouseEvent e(type, at, bar().mapToGlobal(at), button,
                      type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&bar(), &e);
    }
    void moveTo(int x) { send(QEvent::MouseMove, x, Qt::NoButton); }
    // The move comes first so the bar has recorded the panel under the mouse before the press and
    // release arrive.
    void clickAt(int x) {
        moveTo(x);
        send(QEvent::MouseButtonPress, x, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, x, Qt::LeftButton);
    }

    // Pixels of exactly this colour inside the panel: the text as actually painted.
    int painted(int panel, const QColor& colour) {
        // The bar is rendered to an image. The left panel covers columns 0 to kLeftPanelWidth - 1
        // and the right panel runs from kLeftPanelWidth + 1 to the edge, so the border column is
        // never counted.
        const QImage image = bar().grab().toImage();
        const int left = panel == 0 ? 0 : StatusBar1::kLeftPanelWidth + 1;
        const int right = panel == 0 ? StatusBar1::kLeftPanelWidth : image.width();
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = left; x < right; ++x) n += image.pixelColor(x, y) == colour;
        }
        return n;
    }
};

// The colours are matched exactly, pixel by pixel: purple for the credit text, red for ONLINE and
// black for OFFLINE.
const QColor kPurple(128, 0, 128);
const QColor kRed(230, 0, 0);
const QColor kBlack(0, 0, 0);

TEST_F(StatusBarTest, TextColourAndHintFollowTheConnectionState) {
    struct Case {
        State state;
        QString text;
        QColor colour;
        QString rightHint;
    };
    // In the LAN case the first hint line is expected to be empty, and the hint has no further
    // lines.
    const Case cases[] = {
        {State::Offline, QStringLiteral("OFFLINE"), kBlack, QStringLiteral("Attiva connessione")},
        {State::DialUp, QStringLiteral("ONLINE"), kRed, QStringLiteral("Chiudi connessione")},
        {State::Lan, QStringLiteral("ONLINE"), kRed, QString()},
    };
    form->ShowMainWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(name(c.state));
        enter(c.state);
        EXPECT_EQ(bar().panelText(StatusBar1::Panel::Connection), c.text);
        EXPECT_EQ(bar().panelColor(StatusBar1::Panel::Connection), c.colour);
        EXPECT_GT(painted(1, c.colour), 0);
        // The other state's colour must not appear at all. This checks the pixels actually
        // painted, not just the stored panel colour.
        EXPECT_EQ(painted(1, c.colour == kRed ? kBlack : kRed), 0);
        EXPECT_EQ(bar().panelText(StatusBar1::Panel::Credit),
                  QStringLiteral("Telmora - il tempo della tua connessione"));
        EXPECT_GT(painted(0, kPurple), 0);

        // Any x past the border plus a margin lands in the connection panel, and x = 10 lands in
        // the credit panel.
        moveTo(StatusBar1::kLeftPanelWidth + 40);
        EXPECT_EQ(bar().lastPanel(), StatusBar1::Panel::Connection);
        // Online, the live figures follow the hint on lines of their own.
        const QStringList hint = bar().toolTip().split(u'\n');
        EXPECT_EQ(hint[0], c.rightHint);
        // Only dial-up adds two lines: the time online and the traffic.
        EXPECT_EQ(hint.size(), c.state == State::DialUp ? 3 : 1) << hint.join(u'|').toStdString();
        if (c.state == State::DialUp) {
            EXPECT_TRUE(hint[1].startsWith(QStringLiteral("In linea da 0.")))
                << hint[1].toStdString();
            EXPECT_TRUE(hint[2].startsWith(QStringLiteral("Traffico dal ")))
                << hint[2].toStdString();
        }
        moveTo(10);
        EXPECT_EQ(bar().lastPanel(), StatusBar1::Panel::Credit);
        EXPECT_EQ(bar().toolTip(), QStringLiteral("mail to"));
    }
}

// Moving onto the border column from either side keeps the panel and hint of the previous
// position.
TEST_F(StatusBarTest, TheBorderBetweenThePanelsChangesNothing) {
    const int border = StatusBar1::kLeftPanelWidth;
    for (int from : {border - 1, border + 1}) {
        moveTo(from);
        const StatusBar1::Panel panel = bar().lastPanel();
        const QString hint = bar().toolTip();
        moveTo(border);
        EXPECT_EQ(bar().lastPanel(), panel) << from;
        EXPECT_EQ(bar().toolTip(), hint) << from;
    }
    // The loop ends with a move from border + 1, so the connection panel is the one kept.
    EXPECT_EQ(bar().lastPanel(),
              StatusBar1::Panel::Connection);  // the last move came from the right
}

TEST_F(StatusBarTest, ClickingThePanels) {
    struct Case {
        State state;
        int x;
        Answer answer;
        QString question;  // empty: nothing is asked
        int dials, hangups;
    };
    const QString dial = QStringLiteral("Attivare una connessione ora?");
    const QString hangUp = QStringLiteral("Chiudere la connessione?");
    const int right = StatusBar1::kLeftPanelWidth + 40;
    // Answer::Closed counts the same as Yes in these cases: closing the confirmation box still
    // dials or hangs up.
    const Case cases[] = {
        {State::Offline, right, Answer::Yes, dial, 1, 0},
        {State::Offline, right, Answer::Closed, dial, 1, 0},
        {State::Offline, right, Answer::No, dial, 0, 0},
        {State::DialUp, right, Answer::Yes, hangUp, 0, 1},
        {State::DialUp, right, Answer::Closed, hangUp, 0, 1},
        {State::DialUp, right, Answer::No, hangUp, 0, 0},
        {State::Lan, right, Answer::Yes, QString(), 0, 0},
        // The system already counts as connected: the offer is made, the dial does nothing.
        {State::LanNotYetSeen, right, Answer::Yes, dial, 0, 0},
        // The credit panel composes the mail: no box, no dial.
        {State::Offline, 10, Answer::Yes, QString(), 0, 0},
    };
    form->ShowMainWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << name(c.state) << " x=" << c.x << " answer " << static_cast<int>(c.answer));
        enter(c.state);
        // Counters and recorded messages are reset for each case, and exactly one answer is
        // scripted, so a second box would find no answer.
        fp.connections->dials = fp.connections->hangups = 0;
        messages.shown.clear();
        messages.confirmAnswers = {c.answer};
        clickAt(c.x);
        if (c.question.isEmpty()) {
            EXPECT_TRUE(messages.shown.empty());
        } else {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].kind, QStringLiteral("confirm"));
            EXPECT_EQ(messages.shown[0].text, c.question);
        }
        EXPECT_EQ(fp.connections->dials, c.dials);
        EXPECT_EQ(fp.connections->hangups, c.hangups);
    }
}

// While a dial is under way the hint says so and a click asks nothing; a logoff then ends the
// program at once, with nothing left waiting for the dial.
TEST_F(StatusBarTest, ADialUnderWayIsShownAndALogoffEndsItAtOnce) {
    const int right = StatusBar1::kLeftPanelWidth + 40;
    form->ShowMainWindow();
    enter(State::Offline);
    // holdAnswers keeps the dial pending, so the state while a dial is under way can be observed.
    fp.connections->holdAnswers = true;
    messages.confirmAnswers = {Answer::Yes};
    clickAt(right);
    ASSERT_EQ(fp.connections->dials, 1);
    EXPECT_EQ(bar().toolTip(), QStringLiteral("Connessione in corso..."));
    // The panel stays OFFLINE until the dial completes.
    EXPECT_EQ(bar().panelText(StatusBar1::Panel::Connection), QStringLiteral("OFFLINE"));

    messages.shown.clear();
    // A second click during the dial shows no box and does not dial again.
    clickAt(right);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(fp.connections->dials, 1);

    session().onSessionEnding();
    EXPECT_TRUE(session().finishedRunning());
    // Ending the session still writes one PC session row, even with the dial left pending.
    EXPECT_EQ(pcRows().size(), 1u);
}

TEST_F(StatusBarTest, TheCreditPanelComposesTheMailWithoutTheAboutWindow) {
    form->ShowMainWindow();
    clickAt(10);
    // A click on the credit panel sends the mail straight through the fake mailer; with no log
    // file, the body and attachments are empty.
    ASSERT_EQ(fp.mailer->sent.size(), 1u);
    const MailMessage& plain = fp.mailer->sent[0];
    EXPECT_EQ(plain.toAddress, QStringLiteral("team@telmora.example"));
    EXPECT_EQ(plain.subject, QStringLiteral("Telmora v 2.4"));
    EXPECT_EQ(plain.body, QString());
    EXPECT_TRUE(plain.attachments.isEmpty());

    // Once the error log exists it goes with the mail.
    const QString log = dir.filePath(QStringLiteral("telmora.log"));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("una riga\n");
    file.close();
    clickAt(10);
    ASSERT_EQ(fp.mailer->sent.size(), 2u);
    EXPECT_EQ(fp.mailer->sent[1].body, QStringLiteral("Inviare allegati"));
    EXPECT_EQ(fp.mailer->sent[1].attachments, QStringList{log});

    // No top-level widget of the About window class may exist after these clicks.
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(w->inherits("telmora::Tforminfo")) << "the About window was made";
    }
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace telmora::test
