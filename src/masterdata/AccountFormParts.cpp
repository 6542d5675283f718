/*
 * Refusal helpers the account forms share: a critical message with the focus sent back to a box, a
 * write that shows its own refusal when it does not write, and the closing-date test on an opening
 * date, which reads the stored closing date itself.
 */
#include "masterdata/AccountFormParts.h"

#include "masterdata/Account.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/Messages.h"
#include "shell/mdModule.h"

#include <QWidget>

namespace corvans::accounts {

void refuse(const QString& message, QWidget* field)
{
    messages().critical(message);
    if (field)
        field->setFocus();
}

bool writeOrRefuse(const std::function<bool()>& write, const QString& refusal, QWidget* field)
{
    bool written = false;
    // A guarded write that fails returns false without showing `refusal`; only a write that ran
    // and returned false shows it.
    if (!forms::runGuarded([&] { written = write(); }))
        return false;
    if (!written)
        refuse(refusal, field);
    return written;
}

bool acceptOpeningDate(const QDate& date, QWidget* dateBox)
{
    switch (checkAgainstClosingDate(date, closingDate())) {
    case ClosingCheck::Missing:
        refuse(text::ClosingDateMissing, nullptr);
        return false;
    case ClosingCheck::Closed:
        refuse(text::DateClosed, dateBox);
        return false;
    case ClosingCheck::Open:
        break;
    }
    return true;
}

}  // namespace corvans::accounts
