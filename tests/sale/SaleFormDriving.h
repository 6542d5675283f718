#pragma once
// Driving a sale document form the way a user types: the Urdu names of the
// small chart's accounts and items as typed into the name lists, and a box
// given the focus, filled and left for the next one.

#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace corvans::test {

inline const QString kBuyerUrdu = QStringLiteral("کراچی دال ملز");       // 11-10-001
inline const QString kOtherBuyerUrdu = QStringLiteral("عثمان اینڈ سنز");  // 11-10-002
inline const QString kSellerUrdu = QStringLiteral("احمد ٹریڈرز");         // 10-10-001
inline const QString kBrokerUrdu = QStringLiteral("رشید بروکر");          // 12-10-001
inline const QString kExpenseUrdu = QStringLiteral("دلالی خرچ");          // 21-10-001
inline const QString kMoongUrdu = QStringLiteral("مونگ");                 // item 01-01-001

// Gives the box the focus, puts the text in and leaves it for `next`, as a
// user's Tab would.
inline void type(QWidget* box, const QString& text, QWidget* next)
{
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setCurrentText(text);
    next->setFocus();
}

}  // namespace corvans::test
