/*
 * Builds the administration forms' controls: each takes its objectName from a Latin-1 C string and
 * a fixed pixel geometry on the given parent, which owns it. onFirstShow wraps the form kit's
 * first-show hook so a form is laid out before it is attached to the main window as a child
 * window.
 */
#include "admin/FormHelpers.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/XpButton.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace corvans::admin {

void onFirstShow(QWidget* form, const forms::TitleImages& images, const QString& minimizedTitle,
                 std::function<void()> layOut)
{
    // The lambda runs after this function has returned, so the images, title and layout are
    // captured by value; layOut runs first so the form has its final geometry when it is attached.
    forms::onFirstShow(form, [form, images, minimizedTitle, layOut = std::move(layOut)] {
        layOut();
        forms::attachChildWindow(form, images.minimize, images.cancel, minimizedTitle);
    });
}

QFrame* makeFrame(QWidget* parent, const char* name, const QRect& geometry)
{
    QFrame* frame = forms::namedFrame(QString::fromLatin1(name), parent);
    frame->setGeometry(geometry);
    return frame;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

QLineEdit* makeTextBox(QWidget* parent, const char* name, const QRect& geometry, bool password)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Every text box is capped at 50 characters, password boxes included; a password box only
    // hides what is typed.
    box->setMaxLength(50);
    if (password)
        box->setEchoMode(QLineEdit::Password);
    box->setGeometry(geometry);
    return box;
}

forms::XpButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                            const QRect& geometry)
{
    auto* button = new forms::XpButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    return button;
}

forms::MaskEdit* makeDateBox(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* box = new forms::MaskEdit(QStringLiteral("##/##/####"), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    return box;
}

}  // namespace corvans::admin
