#pragma once
// Driving the main window's child forms as a user does, for the tests of
// focus and window activation: which form is in front, its close image, its
// boxes by name, and a box filled as a set-up.

#include "admin/frmIdentification.h"
#include "app/Commands.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/PictureButton.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

namespace corvans::test {

// Urdu names of the small chart of accounts and items, as picked from a list.
inline const QString kAhmadUrdu = QStringLiteral("احمد ٹریڈرز");     // 10-10-001
inline const QString kBilalUrdu = QStringLiteral("بلال برادرز");     // 10-10-002
inline const QString kBrokerUrdu = QStringLiteral("رشید بروکر");     // 12-10-001
inline const QString kExpenseUrdu = QStringLiteral("دلالی خرچ");     // 21-10-001
inline const QString kChanaUrdu = QStringLiteral("چنا");             // 01-01-002

// The main window as the log-on leaves it, at 1366 x 768, shown and active
// (null when the window manager never activated it).
inline std::unique_ptr<frmMDICorvans> shownMainWindow()
{
    auto window = std::make_unique<frmMDICorvans>();
    registerCommands(*window);
    window->Load();
    window->resize(1366, 768);
    window->show();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

inline void settleEvents()
{
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        // A closed child window is deleted once control is back here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ends a case that had the main window shown: every window closed and
// deleted, then the year forgotten.
template <class Year>
void closeWindowsAndLogOff(std::unique_ptr<frmMDICorvans>& window, std::unique_ptr<Year>& year)
{
    window.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        w->deleteLater();
    settleEvents();
    DbConnection = nullptr;
    year.reset();
}

inline QString nameOf(const QWidget* w)
{
    if (!w)
        return QStringLiteral("<no focus>");
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

inline QString textOf(const QWidget* w)
{
    if (const auto* mask = qobject_cast<const forms::MaskEdit*>(w))
        return mask->maskedText();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText();
    return {};
}

// The sub-window in front and its form, or null.
inline QWidget* formInFront(frmMDICorvans& window)
{
    QMdiSubWindow* sub = window.mdiArea()->activeSubWindow();
    return sub && sub->isVisible() ? sub->widget() : nullptr;
}

// The form a menu command brings to the front. "COMMAND password": for the
// forms behind the password check, the command the accepted password leads
// to (null when the check did not show).
inline QWidget* openByCommand(frmMDICorvans& window, const QString& command)
{
    const QStringList parts = command.split(QLatin1Char(' '));
    window.runCommand(parts.first());
    settleEvents();
    if (parts.size() > 1) {
        using Command = frmIdentification::Command;
        const QHash<QString, Command> after = {{QStringLiteral("mnuUpdateUser"), Command::UpdateUser},
                                               {QStringLiteral("mnuClosingDate"), Command::ClosingDate},
                                               {QStringLiteral("mnuEndYearProcessing"), Command::EndYear},
                                               {QStringLiteral("mnuPModifyBalance"), Command::ModifyBalance}};
        auto& identification = window.childForm<frmIdentification>();
        if (!identification.accepted)
            return nullptr;
        identification.accepted(after.value(parts.first()));
        settleEvents();
    }
    return formInFront(window);
}

// Post-dated cheque No. 1 of AHMAD TRADERS on CITY BANK, for MODIFY POST
// DATED CHEQUE to load.
template <class Year>
void addPostDatedCheque(Year& year)
{
    year.db().exec(QStringLiteral("INSERT INTO tblPostDatedCheque (VoucherType, VoucherNo, PartyName, PartyCode, "
                                  "VDate, ChequeDate, Description, Amount, BankName, BankCode, Status, "
                                  "CareOf, UserName, EntryDate) VALUES ('PD', 1, 'AHMAD TRADERS', '10-10-001', "
                                  "?, ?, 'CHEQUE', 100, 'CITY BANK', '19-20-001', 'POST DATED', '', 'ALI', ?)"),
                   {QDate(2026, 8, 5), QDate(2026, 9, 30), QDate(2026, 8, 5)});
}

inline forms::TitleImage* closeImageOf(QWidget* form)
{
    for (auto* image : form->findChildren<forms::TitleImage*>())
        if (image->kind() == forms::TitleImage::Close && image->isVisible())
            return image;
    return nullptr;
}

// The visible control of the form named `name` (several forms reuse names).
inline QWidget* visibleChild(QWidget* form, const QString& name)
{
    for (auto* w : form->findChildren<QWidget*>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}

// Puts a text into a box as a set-up: the box is given the focus and
// filled (a name as picked from its list), and the next box's focus leaves
// it, so that the form takes what it holds.
inline void put(QWidget* form, const QString& name, const QString& text)
{
    QWidget* box = visibleChild(form, name);
    if (!box) {
        QStringList names;
        for (auto* w : form->findChildren<QWidget*>())
            if (w->isVisible() && !w->objectName().isEmpty())
                names << w->objectName();
        qFatal("no box %s among %s", qPrintable(name), qPrintable(names.join(QLatin1Char(' '))));
    }
    box->setFocus();
    QApplication::processEvents();
    if (auto* mask = qobject_cast<forms::MaskEdit*>(box))
        mask->setMaskedText(text);
    else if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setCurrentText(text);
}

}  // namespace corvans::test
