#pragma once
// Where a save-file dialog starts: the user's documents folder and a file
// name made from what is being saved and the date, so that the user can
// simply press Save. Also the rule that a typed name gets its extension.

#include <QDate>
#include <QString>

namespace corvans::forms {

// The user's documents folder; the home folder when there is none (a file
// dialog shown a missing folder opens somewhere else entirely).
QString documentsFolder();

// "<base>_<yyyy-MM-dd>.<extension>". Letters of any script, digits and '-'
// of the base stay; anything else between them (spaces, slashes, dots,
// punctuation) becomes one "_". An empty base gives just the date.
QString suggestedFileName(const QString& base, const QDate& date, const QString& extension);

// The suggested name inside the documents folder.
QString suggestedFilePath(const QString& base, const QDate& date, const QString& extension);

// The path with ".<extension>" added unless it already ends so (in any
// letter case). An empty path stays empty (a cancelled dialog).
QString withExtension(const QString& path, const QString& extension);

}  // namespace corvans::forms
