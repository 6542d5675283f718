#pragma once
// A failure the user is told about and gets past: the step that raised it
// is abandoned (a database step has rolled back), the message is shown and
// the program goes on. The database layer's errors are failures of this
// kind; the form layer catches them without knowing the database.

#include <QString>
#include <stdexcept>

namespace corvans {

class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {
    }
    // The text shown to the user, as the failing layer wrote it.
    QString message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace corvans
