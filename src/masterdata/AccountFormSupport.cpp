/*
 * Implements the shared account-form pieces by wiring Qt signals to the platform form helpers. The
 * checked button keeps one flag that its focus handler and its click handler share. The key
 * handler hands every key but Space to the Enter-as-Tab helper. The layout and frame builders
 * place and build widgets, and the minimise image is positioned from where the close image ends
 * up.
 */
#include "masterdata/AccountFormSupport.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/KeyFilters.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <memory>

namespace corvans::accounts {

namespace {



}  // namespace

void attachCheckedAction(forms::XpButton* button, std::function<bool()> check,
                         std::function<void()> action)
{
    // Held on the heap and captured by both lambdas, so the flag outlives this call and the focus
    // handler can tell the click handler that its check just refused.
    auto refusedAtFocus = std::make_shared<bool>(false);
    forms::onGotFocus(button, [check, refusedAtFocus] { *refusedAtFocus = !check(); });
    QObject::connect(button, &forms::XpButton::clicked, button, [check, action, refusedAtFocus] {
        // A refused focus check drops exactly one following click; the flag is cleared so that the
        // next click checks again.
        if (*refusedAtFocus) {
            *refusedAtFocus = false;
            return;
        }
        // A click with no refusal before it runs the check once more at click time, and acts only
        // if that passes.
        if (check())
            action();
    });
}

void onActivate(QWidget* form, std::function<void()> handler)
{
    forms::onActivate(form, std::move(handler));
}

void tabOnButtonKey(forms::XpButton* button)
{
    QObject::connect(button, &forms::XpButton::keyPressed, button, [](int key) {
        // Space is left to the button's own click; any other key calls EnterToTab with Enter.
        if (key != ' ')
            forms::EnterToTab(forms::keys::Enter);
    });
}

void unloadForm(QWidget* form)
{
    if (QMdiSubWindow* sub = forms::subWindowOf(form))
        sub->close();
    else
        form->close();
}

void layOutChildForm(QWidget* form, QWidget* imgMinimize, QWidget* imgCancel, QWidget* outer,
                     QLabel* title, QWidget* titleFrame)
{
    imgCancel->move(0, 4);
    forms::FitFormToMainWindowWithClose(form, imgCancel);
    // Uses imgCancel's x as it stands after FitFormToMainWindowWithClose, so this must follow the
    // fit: the minimise image's right edge sits 4 pixels left of the close image.
    imgMinimize->move(imgCancel->x() - imgMinimize->sizeHint().width() - 4, 4);
    forms::CenterOuterFrame(form, outer);
    forms::FormatTitleLabel(title, titleFrame);
}

QFrame* namedFrame(const QString& name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QFrame* titleFrame(const QString& frameName, QLabel*& label, const QString& labelName,
                   const QString& caption, QWidget* parent)
{
    QFrame* frame = namedFrame(frameName, parent);
    // The title strip's height is fixed at 810 twips, converted to screen pixels.
    frame->setFixedHeight(forms::twipsToPixels(810));
    label = new QLabel(caption, frame);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    // The title is bold and four points above the label's default size.
    font.setPointSize(font.pointSize() + 4);
    label->setFont(font);
    return frame;
}

}  // namespace corvans::accounts
