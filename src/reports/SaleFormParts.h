#pragma once
// Small parts the sale register and invoice search forms share.

#include "platform/db/Database.h"
#include "platform/forms/Messages.h"

#include <QRect>
#include <QWidget>

class QComboBox;

namespace corvans::forms {
class MaskEdit;
}

namespace corvans::reports::parts {

// A named child control at its place.
template <class Widget, class... Args>
Widget* place(QWidget* parent, const char* name, const QRect& geometry, Args&&... args)
{
    auto* w = new Widget(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

// Runs a look-up or a read; a database error is shown and the form goes on.
template <class Work>
bool guarded(Work work)
{
    try {
        work();
        return true;
    } catch (const db::DbError& e) {
        messages().critical(e.message());
        return false;
    }
}

// An item's Urdu name combo and its code box kept in step: the name's
// change and leaving it look the code up; leaving the code looks the name
// up. Both take the focus colours and Enter as Tab; the name the Urdu keys.
void wireItemPair(QComboBox* utItemName, forms::MaskEdit* mskItemCode);

}  // namespace corvans::reports::parts
