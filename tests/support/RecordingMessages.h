#pragma once
// A message service for tests: records every box and answers questions from
// a queue (No when the queue is empty). Installed for the lifetime of the
// object.

#include "platform/forms/Messages.h"

#include <QList>
#include <QString>

namespace corvans::test {

struct ShownMessage {
    enum Kind { Critical, Information, Question } kind;
    QString text;
};

class RecordingMessages {
public:
    RecordingMessages();
    ~RecordingMessages();

    void answerNext(bool yes) { m_answers << yes; }
    const QList<ShownMessage>& shown() const { return m_shown; }
    QStringList texts() const;
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    void clear() { m_shown.clear(); }

private:
    class Service;
    QList<ShownMessage> m_shown;
    QList<bool> m_answers;
    std::unique_ptr<MessageService> m_previous;
};

}  // namespace corvans::test
