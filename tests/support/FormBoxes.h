#pragma once
// What a form's boxes hold, for tests that check a refusal changed nothing.

#include <QLineEdit>
#include <QMap>
#include <QString>
#include <QWidget>

namespace corvans::test {

// Every line edit of the form by objectName, but `except`: its text.
inline QMap<QString, QString> boxTexts(const QWidget& form, const QLineEdit* except)
{
    QMap<QString, QString> texts;
    for (const QLineEdit* box : form.findChildren<QLineEdit*>())
        if (box != except && !box->objectName().isEmpty())
            texts.insert(box->objectName(), box->text());
    return texts;
}

}  // namespace corvans::test
