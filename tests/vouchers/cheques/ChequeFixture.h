#pragma once
// What the cheque form tests share: the demo year with the books closed on
// 31/07/2024, three care-of persons, a logged-on user and the day's date;
// and small helpers to show a form, type into it and read cheque rows.

#include "platform/forms/MaskEdit.h"
#include "shell/SharedState.h"
#include "support/RecordingMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

namespace corvans::test {

inline const QDate kClosingDate(2024, 7, 31);
inline const QDate kToday(2024, 8, 20);

class ChequeFixture {
public:
    ChequeFixture() : m_database(TestDatabase::Options{.smallChart = true})
    {
        DbConnection = &db();
        CurrentUserName = QStringLiteral("ALI");
        TodayDate = kToday;
        setClosingDate(kClosingDate);
        for (const char* name : {"BASHIR", "ASLAM", "ZAHID"})
            addCareOf(QString::fromLatin1(name));
    }
    ~ChequeFixture() { DbConnection = nullptr; }

    db::Database& db() { return m_database.db(); }

    // An invalid date removes the closing date.
    void setClosingDate(const QDate& date)
    {
        db().exec(QStringLiteral("DELETE FROM tblClosingDate"));
        if (date.isValid())
            db().exec(QStringLiteral("INSERT INTO tblClosingDate (ClosingDate) VALUES (?)"), {date});
    }
    void addCareOf(const QString& name)
    {
        db().exec(QStringLiteral("INSERT INTO tblCareOf (Name, Designation, UserName) VALUES (?, '', 'ALI')"),
                  {name});
    }
    void addAccount(const QString& code, const QString& name, const QString& nameUrdu = QString())
    {
        db().exec(QStringLiteral("INSERT INTO tblPartyInfo (PartyCode, PartyName, PartyNameUrdu, UserName, "
                                 "EntryDate) VALUES (?, ?, ?, 'ALI', ?)"),
                  {code, name, nameUrdu, kToday});
    }
    // A cheque row put in directly, as another user's form would.
    void addCheque(int number, const QString& description, const QString& amount = QStringLiteral("100"),
                   const QString& type = QStringLiteral("PD"))
    {
        db().exec(QStringLiteral("INSERT INTO tblPostDatedCheque (VoucherType, VoucherNo, PartyName, PartyCode, "
                                 "VDate, ChequeDate, Description, Amount, BankName, BankCode, Status, "
                                 "CareOf, UserName, EntryDate) VALUES (?, ?, 'AHMAD TRADERS', '10-10-001', "
                                 "?, ?, ?, ?, 'CITY BANK', '19-20-001', 'POST DATED', 'ASLAM', 'ZAID', ?)"),
                  {type, number, QDate(2024, 8, 5), QDate(2024, 9, 30), description, amount,
                   QDate(2024, 8, 5)});
    }
    int chequeCount()
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM tblPostDatedCheque")).toInt();
    }
    std::optional<db::Row> cheque(int number)
    {
        return db().selectOne(QStringLiteral("SELECT * FROM tblPostDatedCheque WHERE VoucherNo = ?"),
                              {number});
    }

    RecordingMessages shown;

private:
    TestDatabase m_database;
};

// Shows a top-level form and makes it the active window, so that focus
// moves as it does for a user.
inline bool showActive(QWidget* form)
{
    form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form);
}

inline QString focusName()
{
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

// Types into a box the way a user does: focus first, then the keys (Urdu
// letters as the keys of the Urdu keyboard deliver them).
inline void typeInto(QWidget* box, const QString& text)
{
    box->setFocus();
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(box, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

}  // namespace corvans::test
