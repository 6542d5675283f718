/*
 * Builds the change forms' widgets, names each from the given C string and attaches the platform
 * field behaviours. Also refills combo lists and appends caption-and-field rows to a grid.
 */
#include "masterdata/ChangeFormSupport.h"

#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "shell/Lookups.h"

#include <QComboBox>
#include <QLineEdit>
#include <QGridLayout>
#include <QLabel>

namespace corvans::changes {

QLineEdit* textBox(const char* name, int maxLength, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    forms::attachHighlight(box);
    // The limit set above is what auto-advance watches: a box typed to maxLength characters moves
    // the focus on.
    forms::attachAutoAdvance(box);
    return box;
}

forms::MaskEdit* maskBox(const char* name, const char* mask, QWidget* parent)
{
    auto* box = new forms::MaskEdit(QString::fromLatin1(mask), parent);
    box->setObjectName(QString::fromLatin1(name));
    forms::attachHighlight(box);
    forms::attachEnterToTab(box);
    return box;
}

QComboBox* comboBox(const char* name, bool editable, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    // NoInsert keeps typed text out of the list, so the list stays as the last refill left it.
    if (editable)
        box->setInsertPolicy(QComboBox::NoInsert);
    forms::attachHighlight(box);
    return box;
}

void refill(QComboBox* box, const QStringList& entries, const QString& text)
{
    // Only the text set last is a change the form reacts to.
    RefillNames(box, entries);
    // An editable combo takes the text even when no entry matches. A fixed list selects the
    // matching entry, and findText's -1 for no match clears the selection.
    if (box->isEditable())
        box->setEditText(text);
    else
        box->setCurrentIndex(box->findText(text));
}

void refill(QComboBox* box, const QStringList& entries)
{
    // An empty list gives a null string: an editable combo is blanked and a fixed one is left with
    // no selection.
    refill(box, entries, entries.isEmpty() ? QString() : entries.first());
}

void addFieldRow(QGridLayout* grid, const QString& caption, QWidget* field)
{
    // The grid's current row count is the next row index, so rows stack in the order of the calls.
    const int row = grid->rowCount();
    auto* label = new QLabel(caption, grid->parentWidget());
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
}

}  // namespace corvans::changes
