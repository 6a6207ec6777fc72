#include "uPagesHistory.h"

#include "uPagesStore.h"
#include "uReportError.h"
#include "uWaitCursor.h"

namespace telmora {

bool ClearPageHistory(TDataModule1& data, IMessages& messages, ReportError& report) {
    // Only an explicit Yes empties the table: a question closed with its close box is no answer.
    if (messages.confirm(clearHistoryQuestion()) != Answer::Yes) return false;
    try {
        WaitCursor wait;
        deleteAllPages(data);
        return true;
    } catch (const Error& e) {
        report(e);
        return false;
    }
}

}  // namespace telmora
