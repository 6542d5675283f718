#pragma once
// The program's message boxes, behind one service so that tests can answer
// questions and read what was shown without a modal box ever opening.
//
// The boxes follow the program's conventions: no title of their own (the
// application's name shows), the critical icon for errors and for Yes/No
// questions, the information icon for successes, and No as the default
// answer of a question.

#include <QString>
#include <memory>

class QWidget;

namespace corvans {

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void critical(const QString& text) = 0;
    virtual void information(const QString& text) = 0;
    // True for Yes.
    virtual bool question(const QString& text) = 0;
};

// Real message boxes, parented to the active window.
class BoxMessageService : public MessageService {
public:
    void critical(const QString& text) override;
    void information(const QString& text) override;
    bool question(const QString& text) override;
};

// The service in use; the real boxes unless a test installed another.
MessageService& messages();
// Installs a service and returns the previous one (tests restore it).
std::unique_ptr<MessageService> setMessageService(std::unique_ptr<MessageService> service);

}  // namespace corvans
