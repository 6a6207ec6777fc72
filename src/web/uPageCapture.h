#pragma once
// Page capture on the main thread: owns timerurl (5000 ms) and, at each tick, stops it and
// runs one TThreadUrl off the main thread; when its result comes back, RememberLastUrl keeps a
// stored answer and RearmCapture starts the timer again while tracking is on, the PC is online
// and no exit is under way. Connect connectionUp() to the session's dial-up connected event
// and to the first detection of a LAN or proxy link, connectionDown() to the disconnected
// event and to the detection of no link at all, and stop() to the shutdown and the date change.
//
// A capture references only CaptureServices, which outlive this object, and this object's
// destructor waits for it: no capture outlives what it uses.

#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>

#include "uThreadUrl.h"
#include "uWorkQueue.h"

namespace telmora {

class ICaptureHost;

class PageCapture final : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 5000;
    // How long the exit waits for a capture: the browser's bound and the store's, with room.
    static constexpr int kExitWaitMs = 20000;

    PageCapture(ICaptureHost& host, CaptureServices services, QObject* parent = nullptr);
    // Waits for a capture under way (bounded as at the exit, then for its browser request).
    ~PageCapture() override;

    const QTimer& timerurl() const { return timerurl_; }
    // A capture has started and its result has not been taken in yet.
    bool captureRunning() const { return captures_.pending() > 0; }
    // Waits up to timeoutMs for the capture under way and takes in its result here (the exit
    // calls it before the database closes). False when it is still running after timeoutMs:
    // it then stores nothing more and its result is dropped.
    bool waitForCapture(int timeoutMs = kExitWaitMs);

    // Main-thread steps of a capture.
    void RememberLastUrl(const QString& url);
    void RearmCapture();

public slots:
    void connectionUp();  // starts timerurl when tracking is on
    // Stops timerurl and forgets the last stored answer; a capture under way stores nothing:
    // its browser may answer with what it shows after the link went.
    void connectionDown();
    void stop();           // stops timerurl (exit, date change)
    void timerurlTimer();  // one capture

signals:
    // A capture has ended and its main-thread steps have run.
    void captureFinished();

private:
    void captureEnded(const std::optional<QString>& stored);

    ICaptureHost& host_;
    CaptureServices services_;
    QTimer timerurl_;
    // The capture under way stores nothing once this is set: when the exit stops waiting for
    // it, or the link went. Each capture gets a flag of its own.
    std::shared_ptr<std::atomic<bool>> dropped_ = std::make_shared<std::atomic<bool>>(false);
    WorkQueue<std::optional<QString>> captures_;
};

}  // namespace telmora
