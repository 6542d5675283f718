#include "platform/forms/SuggestedFile.h"

#include <QDir>
#include <QStandardPaths>

namespace corvans::forms {

namespace {

// Letters and digits of any script and '-' stay; everything else, and runs
// of it, becomes one '_' between them (so no dot can hide the file, and no
// slash make a folder).
QString fileNamePart(const QString& text)
{
    QString out;
    bool gap = false;
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == u'-') {
            if (gap && !out.isEmpty())
                out += u'_';
            out += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return out;
}

}  // namespace

QString documentsFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !folder.isEmpty() && QDir(folder).exists() ? folder : QDir::homePath();
}

QString suggestedFileName(const QString& base, const QDate& date, const QString& extension)
{
    const QString name = fileNamePart(base);
    const QString day = date.toString(QStringLiteral("yyyy-MM-dd"));
    return (name.isEmpty() ? day : name + u'_' + day) + u'.' + extension;
}

QString suggestedFilePath(const QString& base, const QDate& date, const QString& extension)
{
    return QDir(documentsFolder()).filePath(suggestedFileName(base, date, extension));
}

QString withExtension(const QString& path, const QString& extension)
{
    const QString suffix = u'.' + extension;
    if (path.isEmpty() || path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    return path + suffix;
}

}  // namespace corvans::forms
