#pragma once
// The care-of persons, tblCareOf: a name and a designation that the account
// and cheque forms offer in their CARE OF lists. Rows are only inserted.
//
// Names are stored trimmed, so that " ALI" and "ALI" cannot both exist: the
// duplicate check and the insert see the same name, and the table's key
// backs the check against another user saving the same name meanwhile.

#include "platform/core/MessageTexts.h"
#include "platform/db/Database.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace corvans::careof {

// The names the CARE OF form knows its texts by (the catalogue holds them).
namespace text {
inline const QString& NameExists = texts::careof::kNameExists;
inline const QString& Created = texts::careof::kCreated;
}  // namespace text

// The field a refusal sends the user back to.
enum class Field { Name, Designation };
struct Refusal {
    QString message;
    Field field;
};

// The checks of SAVE, in their order: a name that exists (trimmed, exact
// text), an empty name, an empty designation.
std::optional<Refusal> checkEntry(db::Database& db, const QString& name, const QString& designation);

// Inserts the person with the trimmed name and the designation as typed.
// False when the name's key refused it (another user saved it first);
// other failures throw db::DbError. Nothing is written on failure.
bool insertCareOf(db::Database& db, const QString& name, const QString& designation,
                  const QString& userName);

// Rows of name and designation whose name contains the text, in name order.
// A typed "_" or "%" keeps its wildcard meaning; the text is bound.
QList<QStringList> searchCareOf(db::Database& db, const QString& text);

}  // namespace corvans::careof
