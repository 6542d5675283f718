#include "platform/forms/FigureBox.h"

#include "platform/core/Figures.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QValidator>
#include <optional>
#include <stdexcept>

namespace corvans::forms {

namespace {

using FilterFunction = int (*)(int, const QString&);

QString clipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

enum class Pasted { Nothing, Taken, Refused };

// The part of a box's text a paste replaces: the selection; with nothing
// selected, the whole of a box that holds only its empty figure, else
// nothing at the cursor.
struct Span {
    int start;
    int end;
};

Span replacedSpan(const QLineEdit* box)
{
    if (box->hasSelectedText())
        return {box->selectionStart(), box->selectionEnd()};
    if (box->text().trimmed() == QLatin1String("0"))
        return {0, int(box->text().size())};
    return {box->cursorPosition(), box->cursorPosition()};
}

// Whether the box's keys type `figure` in place of `span`: each character
// passes its key chain unchanged against the text the paste makes so far,
// and the text it makes stays within the box's length.
bool takes(QLineEdit* box, const QString& figure, Span span)
{
    const QString text = box->text();
    const QString before = text.left(span.start);
    const QString after = text.mid(span.end);
    QString typed;
    for (const QChar c : figure) {
        if (keyChainCode(box, c.unicode(), before + typed + after) != c.unicode())
            return false;
        typed += c;
    }
    QString made = before + typed + after;
    if (made.size() > box->maxLength())
        return false;
    int cursor = int(before.size() + typed.size());
    return !box->validator() || box->validator()->validate(made, cursor) != QValidator::Invalid;
}

// Puts the figure `pasted` holds into the box, at `at` (a drop's place,
// nothing selected) or in place of what replacedSpan says; nothing is shown.
Pasted putFigure(QLineEdit* box, const QString& pasted, std::optional<int> at = std::nullopt)
{
    if (!box || box->isReadOnly() || pasted.trimmed().isEmpty())
        return Pasted::Nothing;
    QPointer<QLineEdit> guard(box);
    // The box is entered first, so leaving it runs its rule as after
    // typing; a box left for it that refuses keeps the focus and the paste.
    if (!box->hasFocus()) {
        box->setFocus(Qt::OtherFocusReason);
        if (!guard || (box->window()->isActiveWindow() && !box->hasFocus()))
            return Pasted::Nothing;
    }
    if (at)
        box->setCursorPosition(*at);
    const std::optional<QString> figure = figures::pastedFigure(pasted);
    const Span span = replacedSpan(box);
    const bool taken = figure && takes(box, *figure, span);
    if (!guard)
        return Pasted::Nothing;
    if (!taken)
        return Pasted::Refused;
    if (span.start == span.end)
        box->setCursorPosition(span.start);
    else
        box->setSelection(span.start, span.end - span.start);
    box->insert(*figure);
    return Pasted::Taken;
}

// The box keeps its text; the message names it and the focus stays there.
void refusePaste(QLineEdit* box)
{
    QPointer<QLineEdit> guard(box);
    messages().critical(figures::pastedNotAFigure(figureCaption(box), box->objectName()).message);
    if (guard)
        guard->setFocus(Qt::OtherFocusReason);
}

// The roads other than typing by which text reaches a line edit, each
// taken as one figure or refused. Installed after the field's own event
// filter, so it sees the events first.
class FigureBoxEvents : public QObject {
public:
    explicit FigureBoxEvents(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent*>(event));
        case QEvent::ContextMenu:
            return contextMenu(static_cast<QContextMenuEvent*>(event));
        case QEvent::Drop:
            return drop(static_cast<QDropEvent*>(event));
        case QEvent::MouseButtonRelease:
            return middleButtonRelease(static_cast<QMouseEvent*>(event));
        default:
            return false;
        }
    }

private:
    bool keyPress(QKeyEvent* event)
    {
        if (!event->matches(QKeySequence::Paste))
            return false;
        // The line edit's own rule: under the KDE key scheme Ctrl+Shift+Insert
        // pastes the X11 selection.
        const bool selection = event->key() == Qt::Key_Insert
                               && event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)
                               && QGuiApplication::clipboard()->supportsSelection();
        pasteFigure(m_box, clipboardText(selection ? QClipboard::Selection : QClipboard::Clipboard));
        return true;
    }

    bool contextMenu(QContextMenuEvent* event)
    {
        QMenu* menu = m_box->createStandardContextMenu();
        if (!menu)
            return false;
        QLineEdit* box = m_box;
        // The menu's Paste is the action wired to the box's paste slot.
        for (QAction* action : menu->actions()) {
            if (QObject::disconnect(action, SIGNAL(triggered()), box, SLOT(paste()))
                || QObject::disconnect(action, &QAction::triggered, box, &QLineEdit::paste))
                QObject::connect(action, &QAction::triggered, box,
                                 [box] { pasteFigure(box, clipboardText(QClipboard::Clipboard)); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        return true;
    }

    bool drop(QDropEvent* event)
    {
        const QString text = event->mimeData() ? event->mimeData()->text() : QString();
        if (text.isNull() || m_box->isReadOnly())
            return false;
        // Moving the box's own characters within it adds none.
        if (event->source() == m_box && event->dropAction() == Qt::MoveAction)
            return false;
        QPointer<QLineEdit> box(m_box);
        const Pasted pasted = putFigure(m_box, text, m_box->cursorPositionAt(event->position().toPoint()));
        // A refused drop is not taken: a drag that would move the text
        // leaves it where it came from.
        if (pasted == Pasted::Taken)
            event->acceptProposedAction();
        else
            event->ignore();
        if (!box)
            return true;
        // The drop cursor the drag showed goes, as after the box's own drop.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_box, &leave);
        // Said once the drag has ended, not from within its drop.
        if (pasted == Pasted::Refused)
            QMetaObject::invokeMethod(
                m_box,
                [box] {
                    if (box)
                        refusePaste(box);
                },
                Qt::QueuedConnection);
        return true;
    }

    bool middleButtonRelease(QMouseEvent* event)
    {
        if (event->button() != Qt::MiddleButton || m_box->isReadOnly()
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        m_box->deselect();
        pasteFigure(m_box, clipboardText(QClipboard::Selection));
        return true;
    }

    QLineEdit* m_box;
};

}  // namespace

bool isFigureKeyFilter(const KeyFilter& filter)
{
    const FilterFunction* function = filter.target<FilterFunction>();
    return function && (*function == &AllowDigitsOnly || *function == &AllowDecimalNumber);
}

void attachFigureBox(QWidget* box)
{
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit || qobject_cast<MaskEdit*>(box))
        return;
    for (QObject* child : edit->children())
        if (dynamic_cast<FigureBoxEvents*>(child))
            return;
    new FigureBoxEvents(edit);
    // Runs before the form's own handlers where the filter was attached
    // first; a handler that reads the box reads it through figureOf anyway.
    onLostFocus(edit, [edit] {
        if (figures::readFigure(edit->text()).holds == figures::FigureReading::Holds::NotAFigure)
            throw NotAFigure(edit);
    });
}

void pasteFigure(QLineEdit* box, const QString& text)
{
    if (putFigure(box, text) == Pasted::Refused)
        refusePaste(box);
}

Decimal figureOf(const QLineEdit* box)
{
    using Holds = figures::FigureReading::Holds;
    const figures::FigureReading reading = figures::readFigure(box->text());
    switch (reading.holds) {
    case Holds::Nothing:
        return Decimal(0);
    case Holds::Figure:
        return reading.value;
    case Holds::NotAFigure:
        throw NotAFigure(box);
    case Holds::TooLong:
        break;
    }
    throw std::overflow_error("figure beyond the exact decimal type");
}

}  // namespace corvans::forms
