#pragma once
// Rows written into a test database the way the program writes them: through the catalogue's
// insert statements, with the duration text of the two ends.

#include "uDataModule.h"
#include "uTrafficStore.h"

namespace telmora::test {

inline void addPcSession(TDataModule1& db, DateTime start, DateTime stop) {
    Query& q = db.adoqueryconnessione;
    q.setStatement(Stmt::S1);
    q.setDateTime(QStringLiteral("pcstart"), start);
    q.setDateTime(QStringLiteral("pcstop"), stop);
    q.setText(QStringLiteral("pcdelta"), durationText(start, stop));
    q.execute();
}

inline Query& callRow(TDataModule1& db, DateTime start, DateTime stop, const QString& name) {
    Query& q = db.adoqueryconnessione;
    q.setStatement(Stmt::S2);
    q.setDateTime(QStringLiteral("tstart"), start);
    q.setDateTime(QStringLiteral("tstop"), stop);
    q.setText(QStringLiteral("diff"), durationText(start, stop));
    q.setText(QStringLiteral("conn"), name);
    return q;
}

inline void addCall(TDataModule1& db, DateTime start, DateTime stop, const QString& name) {
    callRow(db, start, stop, name).execute();
}

// A call with its traffic row, written together as the recorder writes them.
inline void addCall(TDataModule1& db, DateTime start, DateTime stop, const QString& name,
                    const CallBytes& bytes) {
    Query& q = callRow(db, start, stop, name);
    Query traffic(db, QStringLiteral("fixture"));
    setTrafficRow(traffic, start, bytes);
    db.executeTogether({&q, &traffic});
}

// A captured page as the capture stores it: the browser's answer line at that moment.
inline void addPage(TDataModule1& db, DateTime when, const QString& url) {
    Query q(db, QStringLiteral("fixture"));
    q.setStatement(Stmt::S21);
    q.setDateTime(QStringLiteral("data"), when);
    q.setText(QStringLiteral("url"), url);
    q.execute();
}

}  // namespace telmora::test
