#pragma once
// The program's own message boxes, answered the way a user answers them:
// each box is shown as a real modal window, and once it has taken the
// activation a key (Enter for OK, Y or N for a question) closes it. The box
// returns as soon as it is closed, before the window behind it is active
// again, exactly as on a desktop where activation is asynchronous.
// Questions are answered from a queue (No when it is empty). Installed for
// the lifetime of the object.

#include "platform/forms/Messages.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace corvans::test {

class AnsweredBoxes {
public:
    AnsweredBoxes();
    ~AnsweredBoxes();

    void answerNext(bool yes) { m_answers << yes; }
    // A click by the mouse: the button goes down, and when the press brings
    // up a box, the button comes up while the box shows (the box's window
    // swallows it) rather than after the box has gone.
    void click(QWidget* target);
    const QStringList& shown() const { return m_shown; }
    int count(const QString& text) const { return int(m_shown.count(text)); }
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last(); }
    void clear() { m_shown.clear(); }

private:
    class Service;
    QStringList m_shown;
    QList<bool> m_answers;
    QPointer<QWidget> m_pressed;
    std::unique_ptr<MessageService> m_previous;
};

}  // namespace corvans::test
