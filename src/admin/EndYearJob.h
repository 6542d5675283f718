#pragma once
// Runs end-year processing off the user-interface thread, on a connection
// of its own, so the window keeps repainting and answering while a large
// ledger is closed. The run is still one transaction; the job only reports
// progress and, at the end, whether it all landed.

#include "admin/EndYear.h"
#include "admin/OpenDatabase.h"

#include <QObject>
#include <QString>
#include <atomic>

class QThread;

namespace corvans::admin {

class EndYearJob : public QObject {
    Q_OBJECT
public:
    EndYearJob(OpenDatabase target, EndYearRun run, QObject* parent = nullptr);
    // Waits for a run still going: the transaction ends either way.
    ~EndYearJob() override;

    void start();
    bool isRunning() const;

    // After finished(): empty when the run landed, else what failed.
    QString error() const { return m_error; }
    EndYearResult result() const { return m_result; }

signals:
    void progress(int done, int total);
    void finished();

private:
    void work();

    OpenDatabase m_target;
    EndYearRun m_run;
    QThread* m_thread = nullptr;
    QString m_error;
    EndYearResult m_result;
};

}  // namespace corvans::admin
