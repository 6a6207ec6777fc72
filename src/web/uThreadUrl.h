#pragma once
// One page capture, as work for a thread other than the main one: asks the browser for its
// page (so the main thread never waits for a browser) and stores a new answer in table URL
// through the data module's adoqueryurl. It reaches nothing of the PageCapture that started
// it: the answer it stored comes back in its result, and PageCapture then runs the two
// main-thread steps, RememberLastUrl and RearmCapture.

#include <QString>
#include <atomic>
#include <memory>
#include <optional>

namespace telmora {

class IBrowser;
class IClock;
class ReportError;
class TDataModule1;

// The services a capture uses, all of which outlive the PageCapture that runs it.
struct CaptureServices {
    IBrowser& browser;
    TDataModule1& data;
    ReportError& report;
    const IClock& clock;
};

class TThreadUrl {
public:
    // Fills the three fields; FUrl gets the browser's answer when the capture runs. Once
    // dropped is set (an exit that stopped waiting, the link gone), the capture stores nothing.
    TThreadUrl(CaptureServices services, QString lastUrl, int maxRows,
               std::shared_ptr<const std::atomic<bool>> dropped);

    QString FUrl;      // the answer to store
    QString FLastUrl;  // lastUrl when the capture began
    int FMaxRows;      // the row cap

    // The capture itself (off the main thread): the answer stored, or none. A failure is
    // reported from here and stores nothing.
    std::optional<QString> Execute();

private:
    CaptureServices services_;
    std::shared_ptr<const std::atomic<bool>> dropped_;
};

}  // namespace telmora
