#include "shell/Lookups.h"

#include "ledger/Accounts.h"
#include "platform/core/BasicText.h"
#include "platform/core/MessageTexts.h"
#include "platform/db/Dialect.h"
#include "platform/db/KeptRows.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/SearchGrid.h"
#include "shell/SharedState.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace corvans {

namespace {

using texts::accounts::kPartyNotFound;

constexpr int kMaxSearchWords = 4;

// Every item: code and Urdu name, read whole and kept until the items
// change. The Urdu name list and the look-up by Urdu name are made from it
// in memory, together, once per reading, in the order the engine's ORDER BY
// gives.
enum ItemColumn { kItemCode, kItemUrdu };

struct UrduItems {
    // The items, and their positions by Urdu name (a missing one as ""),
    // then code.
    QList<QStringList> all;
    std::vector<qsizetype> order;
    // ORDER BY COALESCE(ItemNameUrdu, ''), ItemCode: a missing name sorts
    // first on both engines, as an empty name does.
    QStringList names;

    // The lowest code of the items with this name, the empty name included,
    // "" when none; a missing name is no name.
    QString codeOf(const QString& name) const
    {
        for (auto at = db::firstWithText(all, order, kItemUrdu, name);
             at != order.end() && all.at(*at).at(kItemUrdu) == name; ++at) {
            if (!all.at(*at).at(kItemUrdu).isNull())
                return all.at(*at).at(kItemCode);
        }
        return {};
    }
};

const UrduItems& urduItems()
{
    thread_local db::MadeFromKept<UrduItems> made;
    const QList<QStringList> all = connection().selectTextsKept(
        QStringLiteral("tblItemCoding"), QStringLiteral("SELECT ItemCode, ItemNameUrdu FROM tblItemCoding"));
    return made.from(all, [](const QList<QStringList>& rows) {
        UrduItems items{rows, db::positionsByText(rows, kItemUrdu, kItemCode), {}};
        items.names.reserve(rows.size());
        for (const qsizetype i : items.order)
            items.names << rows.at(i).at(kItemUrdu);
        return items;
    });
}

// The first column of the first row as text, "" without a row.
QString firstText(const QString& sql, const QVariantList& values)
{
    return connection().scalar(sql, values).toString();
}

void showCode(forms::MaskEdit* codeBox, const QString& code)
{
    codeBox->setMaskedText(code.isEmpty() ? kEmptyCode : code);
}

// Setting the text runs the combo's change handling as typing would.
void showName(QComboBox* nameBox, const QString& name)
{
    nameBox->setCurrentText(name);
}

// True when an account has the name; otherwise the message and the focus
// back into the box.
bool checkPartyName(const QString& name, QWidget* box)
{
    if (!ledger::accountNameExists(connection(), name)) {
        messages().critical(kPartyNotFound);
        box->setFocus();
        return false;
    }
    return true;
}

}  // namespace

// --- queries --------------------------------------------------------------

QString partyCodeForUrduName(const QString& nameUrdu)
{
    return ledger::accountCodeForUrduName(connection(), nameUrdu);
}

QString GetPartyUrduName(const QString& partyCode)
{
    return ledger::accountUrduName(connection(), partyCode);
}

QString itemCodeForUrduName(const QString& nameUrdu)
{
    // Looked up in the items kept (no index holds the Urdu names); inside a
    // unit of work, which reads afresh, the statement.
    if (!connection().inTransaction())
        return urduItems().codeOf(nameUrdu);
    return firstText(QStringLiteral("SELECT ItemCode FROM tblItemCoding WHERE ItemNameUrdu = ? "
                                    "ORDER BY ItemCode"),
                     {nameUrdu});
}

QString urduNameForItemCode(const QString& itemCode)
{
    return firstText(QStringLiteral("SELECT ItemNameUrdu FROM tblItemCoding WHERE ItemCode = ?"),
                     {itemCode});
}

bool partyNameExists(const QString& name)
{
    return ledger::accountNameExists(connection(), name);
}

bool partyCodeExists(const QString& code)
{
    return ledger::accountCodeExists(connection(), code);
}

QStringList urduPartyNames()
{
    return ledger::accountUrduNames(connection());
}

// Read again only after the items changed; the look-up by Urdu name comes
// ready with it.
QStringList urduItemNames()
{
    return urduItems().names;
}

QStringList urduSearchWords(const QString& text)
{
    if (!text.contains(u' ') || text.startsWith(u' '))
        return {trimSpaces(text)};
    QStringList words;
    qsizetype space = text.indexOf(u' ');
    words << trimSpaces(text.left(space));
    QString rest = trimSpaces(text.mid(space));
    while (words.size() < kMaxSearchWords) {
        space = rest.indexOf(u' ');
        if (space < 0) {
            words << rest;
            break;
        }
        words << trimSpaces(rest.left(space));
        rest = trimSpaces(rest.mid(space));
    }
    return words;
}

QList<QStringList> searchPartiesByUrduWords(const QStringList& words)
{
    return ledger::searchAccountsByUrduWords(connection(), words);
}

// --- procedures on the boxes ----------------------------------------------

void ShowPartyCodeForUrduName(QComboBox* nameBox, forms::MaskEdit* codeBox)
{
    showCode(codeBox, partyCodeForUrduName(nameBox->currentText()));
}

void ShowUrduNameForPartyCode(forms::MaskEdit* codeBox, QComboBox* nameBox)
{
    showName(nameBox, GetPartyUrduName(codeBox->maskedText()));
}

void ShowItemCodeForUrduName(QComboBox* nameBox, forms::MaskEdit* codeBox)
{
    showCode(codeBox, itemCodeForUrduName(nameBox->currentText()));
}

void ShowUrduNameForItemCode(forms::MaskEdit* codeBox, QComboBox* nameBox)
{
    showName(nameBox, urduNameForItemCode(codeBox->maskedText()));
}

bool CheckPartyName(QComboBox* nameBox)
{
    return checkPartyName(nameBox->currentText(), nameBox);
}

bool CheckPartyName(QLineEdit* nameBox)
{
    return checkPartyName(nameBox->text(), nameBox);
}

bool CheckPartyCode(forms::MaskEdit* codeBox)
{
    if (!partyCodeExists(codeBox->maskedText())) {
        messages().critical(kPartyNotFound);
        return false;
    }
    return true;
}

bool CheckVoucherSearch(QLineEdit* numberBox, QComboBox* typeBox)
{
    if (numberBox->text().isEmpty()) {
        messages().critical(texts::vouchers::kNumberMissing);
        numberBox->setFocus();
        return false;
    }
    if (typeBox->currentText().isEmpty()) {
        messages().critical(texts::vouchers::kTypeMissing);
        typeBox->setFocus();
        return false;
    }
    return true;
}

void RefillNames(QComboBox* nameBox, const QStringList& names)
{
    const QSignalBlocker quiet(nameBox);
    const QString text = nameBox->currentText();
    forms::setListEntries(nameBox, names);
    nameBox->setCurrentIndex(-1);
    if (nameBox->isEditable())
        nameBox->setEditText(text);
}

void FillUrduPartyNames(QComboBox* nameBox)
{
    RefillNames(nameBox, urduPartyNames());
}

void FillUrduItemNames(QComboBox* nameBox)
{
    RefillNames(nameBox, urduItemNames());
}

void SearchPartiesByUrduName(QComboBox* nameBox, forms::SearchGrid* grid)
{
    const QList<QStringList> rows = searchPartiesByUrduWords(urduSearchWords(nameBox->currentText()));
    grid->setColumns({{kCaptionCode, 2000}, {kCaptionNameUrdu, 4000}, {kCaptionName, 5050}});
    grid->setRows(rows);
    grid->popUp();
}

void PrepareUrduPartySearch()
{
    ledger::prepareUrduSearch(connection());
}

void PrepareUrduItemLookup()
{
    urduItems();
}

void PickPartyFromGrid(QComboBox* nameBox, forms::MaskEdit* codeBox, forms::SearchGrid* grid)
{
    const int row = grid->currentRow();
    if (row >= 0) {
        // The name first: its change handling looks the code up by name,
        // which for a name two accounts share may be the other account; the
        // picked row's code then has the last word.
        showName(nameBox, grid->cellText(row, kCaptionNameUrdu));
        codeBox->setMaskedText(grid->cellText(row, kCaptionCode));
    }
    nameBox->setFocus();
    grid->hide();
}

void EmptyProcedure() {}

}  // namespace corvans
