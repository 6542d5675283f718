#include "platform/forms/FieldBehaviour.h"

#include "platform/core/Decimal.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/Colors.h"
#include "platform/forms/FigureBox.h"
#include "platform/forms/GuardedAction.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QValidator>

namespace corvans::forms {

namespace {

void setColors(QWidget* box, const QColor& back, const QColor& text)
{
    auto paint = [&](QWidget* w) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, back);
        p.setColor(QPalette::Text, text);
        // A drop-down list without an edit field is drawn as a button.
        p.setColor(QPalette::Button, back);
        p.setColor(QPalette::ButtonText, text);
        w->setPalette(p);
    };
    paint(box);
    if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
        paint(combo->lineEdit());
}

// Qt moves the cursor of a line edit after the focus-in handlers have run
// (to the first blank of a masked box, to the click position of a mouse
// click); selecting again once that is done keeps the whole text selected.
void selectAllNowAndAfterFocus(QLineEdit* edit)
{
    edit->selectAll();
    QPointer<QLineEdit> guard(edit);
    QTimer::singleShot(0, edit, [guard] {
        if (guard && guard->hasFocus())
            guard->selectAll();
    });
}

QString boxText(QWidget* box)
{
    if (auto* mask = qobject_cast<MaskEdit*>(box))
        return mask->maskedText();
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(box))
        return combo->currentText();
    return {};
}

// The form a control belongs to: the child window of the main window that
// holds it, else the window it stands in (a dialog, a report window, a form
// shown on its own). Every child form shares the main window, so the window
// alone does not tell two forms apart.
const QWidget* formOf(const QWidget* w)
{
    if (QMdiSubWindow* sub = subWindowOf(w))
        return sub;
    return w->window();
}

// Window activation (another program, a message box) and drop-down lists
// move the keyboard focus without the user entering or leaving the field.
bool byActivationOrPopup(const QFocusEvent* event)
{
    return event->reason() == Qt::ActiveWindowFocusReason
           || event->reason() == Qt::PopupFocusReason;
}

void sendTabToFocusWidget()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    QCoreApplication::sendEvent(focus, &press);
    if (QWidget* now = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        QCoreApplication::sendEvent(now, &release);
    }
}

bool isBackTab(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Backtab
           || (event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier));
}

// Shift pressed in a box that steps back on Shift has moved the focus one
// field back; the Tab pressed with that Shift held is the same step, not a
// second one, and is dropped. Any other key, or the Shift let go, ends it.
class BackTabAfterShiftStep : public QObject {
public:
    static void arm()
    {
        static BackTabAfterShiftStep* guard = new BackTabAfterShiftStep(qApp);
        qApp->removeEventFilter(guard);
        qApp->installEventFilter(guard);
    }

protected:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Shift)
                return false;
            qApp->removeEventFilter(this);
            return isBackTab(key);
        }
        if (event->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Shift)
            qApp->removeEventFilter(this);
        return false;
    }
};

// The one event filter of a field: focus handlers and the key chain.
class FieldEvents : public QObject {
public:
    explicit FieldEvents(QWidget* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

    bool highlight = false;
    QPointer<QWidget> shiftTarget;
    // The key chain: the key actions first (Esc search, Enter as Tab), in
    // the order attached, then the filters that map or drop keys.
    QList<KeyFilter> filters;
    qsizetype actionCount = 0;
    QList<std::function<void()>> gotFocus;
    QList<std::function<void()>> lostFocus;
    // The box's text when it was last entered; nullopt before that.
    std::optional<QString> entryText;
    // The caption a refused figure names the box by.
    QString figureCaption;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            // Coming back to a field the user never left (from a message
            // box, another window, or the form's own window) is no entry;
            // the first field of a window just shown is entered.
            if (!m_entered) {
                leaveFieldsBesides(m_box);
                m_entered = true;
                enteredFields().append(this);
                focusIn();
            }
            break;
        case QEvent::FocusOut:
            if (m_entered && !byActivationOrPopup(static_cast<QFocusEvent*>(event)) && leftForAnotherControl())
                leave();
            break;
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent*>(event));
        default:
            break;
        }
        return false;
    }

public:
    // The fields of `now`'s form that still count as entered while the
    // focus is on `now` were left without a focus-out: the focus was moved
    // while their window was not active (a check that refused and put the
    // focus on another box while its message box was closing; on a desktop
    // the window is activated again only later). They are left now, as
    // they would have been had the window been active. The fields of other
    // forms stay as they are: going to another form is no leaving.
    static void leaveFieldsBesides(QWidget* now)
    {
        if (!now)
            return;
        const QList<QPointer<FieldEvents>> entered = enteredFields();
        for (const QPointer<FieldEvents>& field : entered) {
            if (!field || !field->m_entered)
                continue;
            QWidget* box = field->m_box;
            if (box == now || formOf(box) != formOf(now) || now->isAncestorOf(box)
                || box->isAncestorOf(now))
                continue;
            field->leave();
        }
    }

private:
    static QList<QPointer<FieldEvents>>& enteredFields()
    {
        static QList<QPointer<FieldEvents>> fields;
        fields.removeIf([](const QPointer<FieldEvents>& field) { return field.isNull(); });
        return fields;
    }

    void leave()
    {
        m_entered = false;
        enteredFields().removeIf([this](const QPointer<FieldEvents>& field) { return field == this; });
        focusOut();
    }

    void focusIn()
    {
        QPointer<QWidget> box(m_box);
        // Back after a refused figure, the box keeps the text it was
        // entered with: what it holds now still counts as changed.
        if (!std::exchange(m_refusedLeaving, false))
            entryText = boxText(m_box);
        if (highlight) {
            if (auto* mask = qobject_cast<MaskEdit*>(m_box))
                HighlightMaskOnFocus(mask);
            else if (auto* edit = qobject_cast<QLineEdit*>(m_box))
                HighlightOnFocus(edit);
            else if (auto* combo = qobject_cast<QComboBox*>(m_box))
                HighlightComboOnFocus(combo);
            else
                setColors(m_box, TitleColor, White);
        }
        const auto handlers = gotFocus;
        for (const auto& h : handlers) {
            if (!box)
                return;
            h();
        }
    }

    void focusOut()
    {
        QPointer<QWidget> box(m_box);
        if (highlight)
            RestoreColorsOnLostFocus(m_box);
        const auto handlers = lostFocus;
        for (const auto& h : handlers) {
            if (!box)
                return;
            try {
                h();
            } catch (...) {
                if (box)
                    refuseLeaving(refusalOfFailure(figureCaption, m_box->objectName()).message,
                                  failureRefusesAFigure());
                return;
            }
        }
    }

    // A handler failed: its message, and for a figure the box is taken
    // back as it was entered.
    void refuseLeaving(const QString& message, bool figure)
    {
        QPointer<QWidget> box(m_box);
        messages().critical(message);
        if (!box || !figure)
            return;
        m_refusedLeaving = true;
        m_box->setFocus();
    }

    bool keyPress(QKeyEvent* event)
    {
        if (m_retyping)
            return false;
        QPointer<QWidget> box(m_box);
        // Shift+Tab is a step back of its own: its Shift has already taken
        // the one step, or the focus came here by it.
        if (shiftTarget && !isBackTab(event)) {
            const QWidget* before = QApplication::focusWidget();
            FocusIfShift(shiftTarget, shiftState(event));
            if (event->key() == Qt::Key_Shift && QApplication::focusWidget() != before)
                BackTabAfterShiftStep::arm();
        }
        if (!box || filters.isEmpty())
            return false;
        const int typed = keyAsciiOf(event);
        if (typed == 0)
            return false;
        int code = typed;
        const auto chain = filters;
        for (const auto& filter : chain) {
            code = filter(code, boxText(m_box));
            if (!box)
                return true;
            if (code == 0)
                return true;
        }
        if (code == typed)
            return false;
        retype(event, code);
        return true;
    }

    // Types `code` into the box in place of the key the user pressed.
    void retype(const QKeyEvent* original, int code)
    {
        int key;
        QString text;
        switch (code) {
        case keys::Backspace:
            key = Qt::Key_Backspace;
            text = QStringLiteral("\b");
            break;
        case keys::Enter:
            key = Qt::Key_Return;
            text = QStringLiteral("\r");
            break;
        case keys::Esc:
            key = Qt::Key_Escape;
            text = QStringLiteral("\x1b");
            break;
        default: {
            const char32_t c = char32_t(code);
            text = QString::fromUcs4(&c, 1);
            key = int(QChar::toUpper(c));
        }
        }
        QKeyEvent again(QEvent::KeyPress, key, original->modifiers(), text,
                        original->isAutoRepeat(), original->count());
        QPointer<FieldEvents> self(this);
        m_retyping = true;
        QCoreApplication::sendEvent(m_box, &again);
        if (self)
            m_retyping = false;
    }

    // The field is left for another control of its own form only. A click
    // on the form's background or its title images gives the focus to the
    // child window holding the field for a moment, which hands it straight
    // back; a focus that no control takes is cleared because the window
    // holding it goes (it is closed, or deleted while it holds the focus);
    // a menu command, a shortcut label or a click that brings another form
    // to the front takes the focus there, and the field is left as it is
    // until the user comes back to its form.
    bool leftForAnotherControl() const
    {
        QWidget* next = QApplication::focusWidget();
        return next && (next == m_box || !next->isAncestorOf(m_box)) && formOf(next) == formOf(m_box);
    }

    QWidget* m_box;
    bool m_entered = false;
    bool m_retyping = false;
    bool m_refusedLeaving = false;
};

FieldEvents* fieldEvents(QWidget* box)
{
    for (QObject* child : box->children())
        if (auto* events = dynamic_cast<FieldEvents*>(child))
            return events;
    // A focus that goes to a control without field behaviour (a grid, a
    // plain button) leaves a field just as well.
    static const bool watching = [] {
        QObject::connect(qApp, &QApplication::focusChanged, qApp,
                         [](QWidget*, QWidget* now) { FieldEvents::leaveFieldsBesides(now); });
        return true;
    }();
    Q_UNUSED(watching);
    return new FieldEvents(box);
}

}  // namespace

// --- focus colours ---------------------------------------------------------

void HighlightOnFocus(QLineEdit* box)
{
    if (!box)
        return;
    selectAllNowAndAfterFocus(box);
    setColors(box, TitleColor, White);
}

void HighlightComboOnFocus(QComboBox* box)
{
    if (!box)
        return;
    if (QLineEdit* edit = box->lineEdit())
        selectAllNowAndAfterFocus(edit);
    setColors(box, TitleColor, White);
}

void HighlightMaskOnFocus(MaskEdit* box)
{
    // selectAll() on a masked box covers the literals and prompts as well.
    HighlightOnFocus(box);
}

void RestoreColorsOnLostFocus(QWidget* box)
{
    if (box)
        setColors(box, White, Black);
}

void attachHighlight(QWidget* box)
{
    fieldEvents(box)->highlight = true;
}

// --- Enter as Tab ----------------------------------------------------------

void EnterToTab(int keyAscii)
{
    if (keyAscii != keys::Enter)
        return;
    // Like a keystroke sent to the window: it is handled after the current
    // key, by whichever widget has the focus then.
    QMetaObject::invokeMethod(qApp, &sendTabToFocusWidget, Qt::QueuedConnection);
}

void EnterToTabForms(int keyAscii)
{
    EnterToTab(keyAscii);
}

void attachEnterToTab(QWidget* box)
{
    attachKeyAction(box, [](int keyAscii, const QString&) {
        EnterToTab(keyAscii);
        return keyAscii;
    });
}

// --- Shift as back-tab -----------------------------------------------------

int shiftState(const QKeyEvent* event)
{
    Qt::KeyboardModifiers m = event->modifiers();
    if (event->type() == QEvent::KeyPress) {
        if (event->key() == Qt::Key_Shift)
            m |= Qt::ShiftModifier;
        else if (event->key() == Qt::Key_Control)
            m |= Qt::ControlModifier;
        else if (event->key() == Qt::Key_Alt)
            m |= Qt::AltModifier;
    }
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0)
           | (m & Qt::AltModifier ? 4 : 0);
}

void FocusIfShift(QWidget* target, int shift)
{
    if (target && shift == 1)
        target->setFocus(Qt::BacktabFocusReason);
}

void attachShiftBackTo(QWidget* box, QWidget* target)
{
    fieldEvents(box)->shiftTarget = target;
}

// --- key filters -----------------------------------------------------------

int keyAsciiOf(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    switch (event->key()) {
    case Qt::Key_Backspace:
        return keys::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return keys::Enter;
    case Qt::Key_Escape:
        return keys::Esc;
    default:
        break;
    }
    const QList<uint> chars = event->text().toUcs4();
    if (chars.isEmpty() || chars.front() < 32 || chars.front() == 127)
        return 0;
    return int(chars.front());
}

void attachKeyFilter(QWidget* box, KeyFilter filter)
{
    if (!box || !filter)
        return;
    const bool figure = isFigureKeyFilter(filter);
    fieldEvents(box)->filters.append(std::move(filter));
    if (figure)
        attachFigureBox(box);
}

void attachKeyAction(QWidget* box, KeyFilter action)
{
    if (!box || !action)
        return;
    FieldEvents* events = fieldEvents(box);
    events->filters.insert(events->actionCount++, std::move(action));
}

int keyChainCode(QWidget* box, int keyAscii, const QString& text)
{
    if (!box)
        return 0;
    QPointer<QWidget> guard(box);
    int code = keyAscii;
    const auto chain = fieldEvents(box)->filters;
    for (const auto& filter : chain) {
        code = filter(code, text);
        if (!guard || code == 0)
            return 0;
    }
    return code;
}

// --- auto-advance ----------------------------------------------------------

void attachAutoAdvance(QWidget* box)
{
    QLineEdit* edit = qobject_cast<QLineEdit*>(box);
    if (auto* combo = qobject_cast<QComboBox*>(box))
        edit = combo->lineEdit();
    if (!edit)
        return;
    QObject::connect(edit, &QLineEdit::textEdited, box, [box, edit] {
        bool full;
        if (auto* mask = qobject_cast<MaskEdit*>(edit); mask && !mask->mask().isEmpty())
            full = mask->isComplete();
        else
            full = edit->text().size() >= edit->maxLength();
        if (full && (box->hasFocus() || edit->hasFocus()))
            EnterToTab(keys::Enter);
    });
}

// --- the form's own focus handlers ------------------------------------------

bool changedSinceFocus(QWidget* box)
{
    if (!box)
        return true;
    const std::optional<QString> before = fieldEvents(box)->entryText;
    if (!before)
        return true;
    const QString was = before->trimmed();
    const QString now = boxText(box).trimmed();
    const std::optional<Decimal> wasValue = Decimal::parse(was);
    const std::optional<Decimal> nowValue = Decimal::parse(now);
    if (wasValue && nowValue)
        return *wasValue != *nowValue;
    return was != now;
}

void onGotFocus(QWidget* box, std::function<void()> handler)
{
    if (box && handler)
        fieldEvents(box)->gotFocus.append(std::move(handler));
}

void onLostFocus(QWidget* box, std::function<void()> handler)
{
    if (box && handler)
        fieldEvents(box)->lostFocus.append(std::move(handler));
}

void setFigureCaption(QWidget* box, const QString& caption)
{
    if (box)
        fieldEvents(box)->figureCaption = caption;
}

QString figureCaption(const QWidget* box)
{
    if (!box)
        return {};
    for (QObject* child : box->children())
        if (auto* events = dynamic_cast<FieldEvents*>(child))
            return events->figureCaption;
    return {};
}

void setFigureCaptions(QWidget* form, const std::vector<figures::Figure>& figures)
{
    if (!form)
        return;
    for (const figures::Figure& f : figures) {
        if (auto* box = form->findChild<QWidget*>(f.field))
            setFigureCaption(box, f.caption);
    }
}

namespace {

class TypedLength : public QValidator {
public:
    TypedLength(int limit, QLineEdit* box) : QValidator(box), m_limit(limit), m_allowed(limit)
    {
        // After every change, set or typed: the box may hold up to the
        // limit, or up to the text it holds now if that is longer.
        QObject::connect(box, &QLineEdit::textChanged, this,
                         [this](const QString& text) { m_allowed = std::max<qsizetype>(m_limit, text.size()); });
    }

    State validate(QString& input, int&) const override
    {
        return input.size() <= m_allowed ? Acceptable : Invalid;
    }

private:
    qsizetype m_limit;
    qsizetype m_allowed;
};

}  // namespace

void limitTypedLength(QLineEdit* box, int limit)
{
    box->setValidator(new TypedLength(limit, box));
}

}  // namespace corvans::forms
