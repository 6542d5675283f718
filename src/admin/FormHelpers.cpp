#include "admin/FormHelpers.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FormParts.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/XpButton.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace corvans::admin {

namespace {

// Watches the form for its first Show event, runs the first-show steps and
// goes.
class FirstShow : public QObject {
public:
    FirstShow(QWidget* form, std::function<void()> steps) : QObject(form), m_form(form), m_steps(std::move(steps))
    {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::Show) {
            m_form->removeEventFilter(this);
            deleteLater();
            m_steps();
        }
        return false;
    }

private:
    QWidget* m_form;
    std::function<void()> m_steps;
};

}  // namespace

void onFirstShow(QWidget* form, const forms::TitleImages& images, const QString& minimizedTitle,
                 std::function<void()> layOut)
{
    new FirstShow(form, [form, images, minimizedTitle, layOut = std::move(layOut)] {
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
