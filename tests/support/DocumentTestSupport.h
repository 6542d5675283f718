#pragma once
// Helpers the purchase and sale document tests share: exact amounts from
// text and the comparison of an entry check's refusal with what a table row
// expects.

#include "ledger/DocumentBasics.h"
#include "platform/core/Decimal.h"

#include <QString>
#include <QTest>
#include <optional>

namespace corvans::test {

// An exact amount from its text; an empty text is 0. A malformed literal in
// a test is a fault of the test.
inline Decimal dec(const QString& text)
{
    if (text.isEmpty())
        return Decimal(0);
    const auto value = Decimal::parse(text);
    if (!value)
        qFatal("not a number: %s", qPrintable(text));
    return *value;
}

// The two columns of a check table: the refusal's message and the control
// that gets the focus, both empty when the entry passes.
inline void addRefusalColumns()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
}

// The check's answer is the expected one: no refusal when `message` is
// empty, else a refusal with this message and this field.
inline void verifyRefusal(const std::optional<ledger::Refusal>& refusal, const QString& message,
                          const QString& field)
{
    if (message.isEmpty()) {
        QVERIFY2(!refusal, refusal ? qPrintable(refusal->message) : "");
        return;
    }
    QVERIFY(refusal);
    QCOMPARE(refusal->message, message);
    QCOMPARE(refusal->field, field);
}

}  // namespace corvans::test
