#include "admin/EndYearJob.h"

#include <QThread>
#include <exception>

namespace corvans::admin {

EndYearJob::EndYearJob(OpenDatabase target, EndYearRun run, QObject* parent)
    : QObject(parent)
    , m_target(std::move(target))
    , m_run(std::move(run))
{
}

EndYearJob::~EndYearJob()
{
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

bool EndYearJob::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void EndYearJob::start()
{
    if (m_thread)
        return;
    m_thread = QThread::create([this] { work(); });
    // Delivered on this object's (the window's) thread once the work is over.
    connect(m_thread, &QThread::finished, this, &EndYearJob::finished, Qt::QueuedConnection);
    m_thread->start();
}

void EndYearJob::work()
{
    try {
        // The connection lives and dies on this thread.
        const std::unique_ptr<db::Database> db = reopen(m_target);
        int lastShown = -1;
        m_result = runEndYear(*db, m_run, [this, &lastShown](int done, int total) {
            // About two hundred steps are enough for a bar.
            const int step = total / 200 + 1;
            if (done == total || done / step != lastShown) {
                lastShown = done / step;
                emit progress(done, total);
            }
        });
    } catch (const db::DbError& e) {
        m_error = e.message();
    } catch (const std::exception& e) {
        m_error = QString::fromLocal8Bit(e.what());
    }
}

}  // namespace corvans::admin
