#include "uApplication.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QSystemTrayIcon>
#include <QTimer>

#include "uBackup.h"
#include "uConnectionCommands.h"
#include "uDurableFiles.h"
#include "uHints.h"
#include "uLimitWatch.h"
#include "uMain.h"
#include "uPageCapture.h"
#include "uPasswordFile.h"
#include "uPasswordGuard.h"
#include "uPsw.h"
#include "uSessionHosts.h"
#include "uStartupCompaction.h"
#include "uStatusBar.h"
#include "uSystemInfo.h"
#include "uTrayIcon.h"

namespace telmora {
Application::Application(Platform& platform, IMessages& messages, const InstallationPaths& paths,
                         QObject* parent)
    : QObject(parent),
      platform_(platform),
      messages_(messages),
      paths_(paths),
      data_(paths.database()),
      reportError_(paths.log(), *platform.clock, messages),
      passwordFile_(passwordFilePath(paths.programFile)),
      connections_(platform.sources()),
      sessionOptions_(paths.settings()),
      recorder_(data_, &connections_),
      identity_(*platform.internet, *platform.adapters),
      recovery_(paths.openSessions(), data_, recorder_, reportError_, *platform.clock) {
    // Every window and box carries the program's icon unless it has one of its own.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/telmora.svg")));
    reportError_.restoreCursor = [] {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    };
    tray_ = std::make_unique<TrayIcon>(nullptr);
    notices_ = tray_.get();
    if (platform.wrapTray) {
        trayWrapper_ = platform.wrapTray(*tray_);
        notices_ = trayWrapper_.get();
    }
    session_ = std::make_unique<MainSession>(
        platform, data_, connections_,
        SessionParts{sessionOptions_, recorder_, identity_, recovery_}, paths.programFile,
        reportError_, *notices_);
    commands_ = std::make_unique<ConnectionCommands>(connections_, *platform.internet, messages);
    commands_->logFailure = [this](const QString& reason) {
        reportError_.log(Error(QStringLiteral("TRasMonitor"), reason));
    };
    commands_->shownConnection = [this] { return session_->ras().onlineConnection(); };
    mainForm_ = std::make_unique<TMainForm>(*session_, sessionOptions_, identity_, platform, data_,
                                            reportError_, messages, *commands_);
    tray_->icon()->setContextMenu(mainForm_->menu().PopupMenu1);
    wireTray();
    wireSystemEvents();
    wireWorkers();
    wireLiveFigures();
    wireMenus();
    connect(session_.get(), &MainSession::finished, this, &Application::onFinished);
}

Application::~Application() = default;

void Application::wireTray() {
    connect(session_.get(), &MainSession::connectionUp, this,
            [this] { notices_->setAnimating(true); });
    connect(session_.get(), &MainSession::connectionDown, this,
            [this] { notices_->setAnimating(false); });
    connect(tray_.get(), &TrayIcon::doubleClicked, mainForm_.get(), &TMainForm::showRequested);
    // "Telmora", the icon's activation and "Chiudi" go behind the password when one is set.
    passwordGuard_ = std::make_unique<PasswordGuard>(
        passwordFile_, [this] { return std::make_unique<Tformpsw>(passwordFile_); });
    connect(mainForm_.get(), &TMainForm::showRequested, this, &Application::showMainWindowGuarded);
    connect(mainForm_.get(), &TMainForm::exitRequested, this, &Application::exitGuarded);
}

void Application::wireSystemEvents() {
    if (platform_.createEvents) events_ = platform_.createEvents();
    if (events_) {
        connect(events_.get(), &ISystemEvents::sessionEnding, session_.get(),
                &MainSession::onSessionEnding);
        connect(events_.get(), &ISystemEvents::clockChanged, session_.get(),
                &MainSession::onClockChanged);
        connect(events_.get(), &ISystemEvents::resumed, session_.get(), &MainSession::onResumed);
    }
    // The desktop's save request comes at checkpoints too, where the program goes on; the end
    // of the desktop session itself arrives as a signal (sessionEnding above).
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::commitDataRequest, session_.get(),
                &MainSession::onSessionCheckpoint);
    }
}

void Application::wireWorkers() {
    captureHost_ = std::make_unique<SessionCaptureHost>(*session_, sessionOptions_);
    capture_ = std::make_unique<PageCapture>(
        *captureHost_, CaptureServices{*platform_.browser, data_, reportError_, *platform_.clock});
    limitHost_ = std::make_unique<SessionLimitHost>(*session_, sessionOptions_, reportError_);
    limitWatch_ = std::make_unique<LimitWatch>(*limitHost_, data_, *platform_.clock, reportError_,
                                               *notices_, *commands_);
    MainSession* s = session_.get();
    connect(s, &MainSession::connectionUp, capture_.get(), &PageCapture::connectionUp);
    connect(s, &MainSession::connectionDown, capture_.get(), &PageCapture::connectionDown);
    connect(s, &MainSession::connectionUp, this, [this](LinkKind kind) {
        if (kind == LinkKind::DialUp) limitWatch_->connectionUp();
    });
    connect(s, &MainSession::connectionDown, this, [this](LinkKind kind) {
        if (kind == LinkKind::DialUp) limitWatch_->connectionDown();
    });
    // The exit waits here for a capture or a check under way, before the database closes.
    connect(s, &MainSession::stopping, this, [this] {
        capture_->stop();
        capture_->waitForCapture();
        limitWatch_->exiting();
    });
    // An exit that failed: what it stopped goes on while the connection is up.
    connect(s, &MainSession::resumed, this, [this] {
        if (!session_->linkAnnounced()) return;
        capture_->connectionUp();
        if (session_->online() && limitHost_->limitSettings().anyLimit()) limitWatch_->start();
    });
}

void Application::wireLiveFigures() {
    // Each second with the clock line; a call written is read again at once.
    connect(session_.get(), &MainSession::clockLineChanged, this, &Application::updateLiveFigures);
    connect(session_.get(), &MainSession::connectionDown, this, [this] {
        liveFigures_.drop();
        updateLiveFigures();
    });
    mainForm_->sb1().liveFigures = [this] {
        const LiveState state = liveState();
        const QuotaSettings quota = limitHost_->limitSettings().quota;
        return liveFigures_.connectionLine(state) + u'\n' + liveFigures_.monthLine(state, quota);
    };
}

LiveState Application::liveState() {
    LiveState s;
    s.now = platform_.clock->now();
    s.online = session_->online();
    // One read of the counters serves both: the part takes a fresh sample, the whole call reads it.
    s.openCall = session_->openCallBytes();
    s.callBegan = session_->callBegan();
    s.wholeCall = session_->wholeCallBytes();
    return s;
}

void Application::updateLiveFigures() {
    if (session_->finishedRunning()) return;
    const LiveState state = liveState();
    const QuotaSettings quota = limitHost_->limitSettings().quota;
    try {
        liveFigures_.refresh(data_.adoquery, state.now, quota);
        liveFiguresFailed_ = false;
    } catch (const Error& e) {
        // Told once; the figures read before stay until a read succeeds again.
        if (!liveFiguresFailed_) reportError_(e);
        liveFiguresFailed_ = true;
    }
    tray_->setTip(liveFigures_.tooltip(state, quota));
}

void Application::showMainWindowGuarded() {
    if (passwordGuard_->allow(PasswordRequest::mnutelmora)) mainForm_->ShowMainWindow();
}

void Application::exitGuarded() {
    if (passwordGuard_->allow(PasswordRequest::Chiudi1)) session_->requestExit();
}

void Application::setBusyCursor(bool busy) {
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
}

void Application::start() {
    // Files an older version left readable by everyone are this person's usage all the same.
    for (const QString& file :
         {paths_.database(), paths_.settings(), paths_.log(), paths_.openSessions(),
          paths_.openSessions() + QStringLiteral(".bad")}) {
        keepToOwner(file);
    }
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) installHints(*app);
    // The sessions a run that died left open are stored first, so that the compaction keeps them
    // and every report counts them; then, on odd days, the database is compacted before
    // anything reads it.
    session_->recoverOpenSessions();
    compactAtStartUp(*platform_.clock, data_,
                     compactionThrough(messages_, [this](bool busy) { setBusyCursor(busy); }));
    // A logoff while the compaction's box was open has ended the program.
    if (session_->finishedRunning()) return;
    session_->startUp();
    if (session_->finishedRunning()) return;
    tray_->useNewTrayBehaviour();
    // Without a notification area nobody could reach a hidden window.
    if (!tray_->available()) mainForm_->ShowMainWindow();
    // Once the program has settled into waiting, what only the start-up used goes back.
    constexpr int kSettledMs = 5000;
    QTimer::singleShot(kSettledMs, this, [this] { platform_.process->releaseStartupMemory(); });
}

void Application::onFinished() {
    // Whatever box is open closes unanswered, and so does every window shown modally.
    messages_.abandon();
    emit finished();
}

}  // namespace telmora
