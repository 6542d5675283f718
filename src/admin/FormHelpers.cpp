#include "admin/FormHelpers.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/XpButton.h"
#include "shell/DateProcedures.h"
#include "shell/SharedState.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace corvans::admin {

QFrame* makeFrame(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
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

void makeTitleImages(QWidget* form, forms::TitleImage*& imgMinimize, forms::TitleImage*& imgCancel)
{
    imgMinimize = new forms::TitleImage(forms::TitleImage::Minimize, form);
    imgMinimize->setObjectName(QStringLiteral("imgMinimize"));
    imgMinimize->move(4, 4);
    imgCancel = new forms::TitleImage(forms::TitleImage::Close, form);
    imgCancel->setObjectName(QStringLiteral("imgCancel"));
    imgCancel->move(40, 4);
}

void hideChildForm(QWidget* form)
{
    if (QMdiSubWindow* sub = forms::subWindowOf(form))
        sub->hide();
    else
        form->hide();
}

void unloadChildForm(QWidget* form)
{
    if (QMdiSubWindow* sub = forms::subWindowOf(form))
        sub->close();
    else
        form->close();
}

void DateButtonCheck::onGotFocus(forms::MaskEdit* box)
{
    ValidateDate(box);
    m_refusedBox = DateIsValid ? nullptr : box;
    m_refusedText = box->maskedText();
}

bool DateButtonCheck::acceptClick(forms::MaskEdit* box)
{
    if (checkDateText(box->maskedText()) == DateTextCheck::Valid) {
        m_refusedBox = nullptr;
        return true;
    }
    const bool alreadyTold = m_refusedBox == box && m_refusedText == box->maskedText();
    m_refusedBox = nullptr;
    if (!alreadyTold)
        ValidateDate(box);
    return false;
}

}  // namespace corvans::admin
