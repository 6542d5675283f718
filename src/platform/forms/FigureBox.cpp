#include "platform/forms/FigureBox.h"

#include "platform/core/Figures.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"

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
#include <stdexcept>

namespace corvans::forms {

namespace {

using FilterFunction = int (*)(int, const QString&);

QString clipboardText(QClipboard::Mode mode)
{
    return QGuiApplication::clipboard()->text(mode);
}

// The roads other than typing by which text reaches a line edit, each
// typed through the key chain in its place. Installed after the field's own
// event filter, so it sees the events first.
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
        typeThrough(m_box, clipboardText(selection ? QClipboard::Selection : QClipboard::Clipboard));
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
                                 [box] { typeThrough(box, clipboardText(QClipboard::Clipboard)); });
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
        // Typing needs the focus: the box is entered, so leaving it later
        // runs its rule and its check as it would after typing.
        m_box->setFocus(Qt::OtherFocusReason);
        m_box->setCursorPosition(m_box->cursorPositionAt(event->position().toPoint()));
        event->acceptProposedAction();
        // The drop cursor the drag showed goes, as after the box's own drop.
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(m_box, &leave);
        typeThrough(m_box, text);
        return true;
    }

    bool middleButtonRelease(QMouseEvent* event)
    {
        if (event->button() != Qt::MiddleButton || m_box->isReadOnly()
            || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        m_box->deselect();
        typeThrough(m_box, clipboardText(QClipboard::Selection));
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

void typeThrough(QLineEdit* box, const QString& text)
{
    if (!box || box->isReadOnly())
        return;
    QPointer<QLineEdit> guard(box);
    for (const char32_t c : text.toUcs4()) {
        // A key the chain never sees when typed (keyAsciiOf).
        if (c < 32 || c == 127)
            continue;
        const int code = keyChainCode(box, int(c));
        if (!guard)
            return;
        // A filter may drop the key or map it to another printable one.
        if (code < 32 || code == 127)
            continue;
        const char32_t kept = char32_t(code);
        box->insert(QString::fromUcs4(&kept, 1));
    }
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
