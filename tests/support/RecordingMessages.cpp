/*
 * Stands in for the program's message service: the nested Service appends each box's kind and text
 * to its owner's list instead of showing anything, and answers questions from the owner's queue.
 * The constructor installs it and keeps the service it replaced; the destructor puts that one
 * back, so nested instances restore correctly only when destroyed in reverse order.
 */
#include "support/RecordingMessages.h"

namespace corvans::test {

class RecordingMessages::Service : public MessageService {
public:
    explicit Service(RecordingMessages& owner) : m_owner(owner) {}
    void critical(const QString& text) override
    {
        m_owner.m_shown.append({ShownMessage::Critical, text});
    }
    void information(const QString& text) override
    {
        m_owner.m_shown.append({ShownMessage::Information, text});
    }
    bool question(const QString& text) override
    {
        m_owner.m_shown.append({ShownMessage::Question, text});
        // Each queued answer is used once, first queued first; a question asked with an empty
        // queue gets false.
        return m_owner.m_answers.isEmpty() ? false : m_owner.m_answers.takeFirst();
    }

private:
    RecordingMessages& m_owner;
};

RecordingMessages::RecordingMessages()
    : m_previous(setMessageService(std::make_unique<Service>(*this)))
{
}

RecordingMessages::~RecordingMessages()
{
    setMessageService(std::move(m_previous));
}

QStringList RecordingMessages::texts() const
{
    QStringList list;
    for (const ShownMessage& m : m_shown)
        list << m.text;
    return list;
}

}  // namespace corvans::test
