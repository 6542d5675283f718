#include "platform/forms/GuardedAction.h"

#include "platform/core/Failure.h"
#include "platform/core/Figures.h"
#include "platform/core/MessageTexts.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/FigureBox.h"
#include "platform/forms/Messages.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <stdexcept>

namespace corvans::forms {

namespace {

// The box of a NotAFigure being handled, or null; inside a catch block.
QWidget* boxHoldingNoFigure()
{
    try {
        throw;
    } catch (const NotAFigure& e) {
        return e.box();
    } catch (...) {
        return nullptr;
    }
}

// Remembers whether a button's focus check has just refused, so that the
// click that gave the focus does not refuse a second time. A press or key
// that did not bring the focus starts afresh. A press after which the button
// still lacks the focus was refused by the field being left (it took the
// focus back and has said why), so that click does nothing either.
class GuardedButton : public QObject {
public:
    GuardedButton(QAbstractButton* button, std::function<bool()> check, std::function<void()> act)
        : QObject(button), m_button(button), m_check(std::move(check)), m_act(std::move(act))
    {
        button->installEventFilter(this);
        if (m_check)
            onGotFocus(button, [this] { m_refused = !m_check(); });
        connect(button, &QAbstractButton::clicked, this, [this] { click(); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_focusByMouse = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
            break;
        case QEvent::MouseButtonPress:
            if ((m_button->focusPolicy() & Qt::ClickFocus) && !m_button->hasFocus())
                m_refused = true;
            else if (!m_focusByMouse)
                m_refused = false;
            m_focusByMouse = false;
            break;
        case QEvent::KeyPress:
            m_refused = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    void click()
    {
        if (m_refused) {
            m_refused = false;
            return;
        }
        if (!m_check || m_check())
            m_act();
    }

    QAbstractButton* m_button;
    std::function<bool()> m_check;
    std::function<void()> m_act;
    bool m_refused = false;
    bool m_focusByMouse = false;
};

}  // namespace

bool runGuarded(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (...) {
        // A box read by the step that holds no figure gets the focus, as a
        // refused check gives its field the focus.
        const QPointer<QWidget> box = boxHoldingNoFigure();
        messages().critical(refusalOfFailure().message);
        if (box)
            box->setFocus();
        return false;
    }
}

Refusal refusalOfFailure(const QString& caption, const QString& field)
{
    try {
        throw;
    } catch (const Failure& e) {
        return Refusal{e.message(), {}};
    } catch (const std::overflow_error&) {
        return figures::tooLong(caption, field);
    } catch (const NotAFigure& e) {
        // The box that holds no figure is named, whichever box's step read it.
        if (QWidget* box = e.box())
            return figures::notAFigure(figureCaption(box), box->objectName());
        return figures::notAFigure(caption, field);
    } catch (...) {
        return Refusal{texts::figures::kStepFailed, {}};
    }
}

bool failureRefusesAFigure()
{
    try {
        throw;
    } catch (const std::overflow_error&) {
        return true;
    } catch (const NotAFigure&) {
        return true;
    } catch (...) {
        return false;
    }
}

void attachGuardedAction(QAbstractButton* button, std::function<bool()> check,
                         std::function<void()> act)
{
    new GuardedButton(button, std::move(check), std::move(act));
}

void showRefusal(QWidget* form, const Refusal& refusal)
{
    messages().critical(refusal.message);
    if (refusal.field.isEmpty() || !form)
        return;
    if (auto* field = form->findChild<QWidget*>(refusal.field))
        field->setFocus();
}

bool checksPass(QWidget* form, const QList<Check>& checks)
{
    for (const Check& check : checks) {
        if (std::optional<Refusal> refusal = check()) {
            showRefusal(form, *refusal);
            return false;
        }
    }
    return true;
}

}  // namespace corvans::forms
