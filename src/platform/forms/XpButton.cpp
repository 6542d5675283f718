/*
 * A push button painted entirely from its public colour fields, with a plain grey set until
 * SetButtonColors fills in the theme. setXpEnabled is a switch separate from QWidget's enabled
 * state. Switched off, the button swallows mouse and key events, takes no focus and is drawn
 * faded. Every character key raises keyPressed(). Enter also clicks the button unless
 * m_enterMovesOn is set.
 */
#include "platform/forms/XpButton.h"

#include "platform/forms/Colors.h"
#include "platform/forms/FieldBehaviour.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace corvans::forms {

XpButton::XpButton(QWidget* parent) : XpButton(QString(), parent) {}

XpButton::XpButton(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent), m_focusPolicy(focusPolicy())
{
    // WA_Hover makes entering and leaving repaint, so the hover colours show.
    setAttribute(Qt::WA_Hover);
    // Without auto-default, the button does not become a dialog's default button when it gets the
    // focus.
    setAutoDefault(false);
    // Until SetButtonColors, a plain grey button.
    borderColor = borderHoverColor = borderPressedColor = Qt::darkGray;
    backColor = backHoverColor = iconBackColor = iconBackHoverColor = QColor(0xE0, 0xE0, 0xE0);
    backPressedColor = iconBackPressedColor = QColor(0xC8, 0xC8, 0xC8);
    textColor = textHoverColor = Qt::black;
    checkedColor = Qt::darkGray;
}

void XpButton::setXpEnabled(bool on)
{
    // The early return keeps a second "off" from saving NoFocus as the policy to restore.
    if (on == m_xpEnabled)
        return;
    m_xpEnabled = on;
    if (on) {
        setFocusPolicy(m_focusPolicy);
    } else {
        m_focusPolicy = focusPolicy();
        setFocusPolicy(Qt::NoFocus);
        // A button held down when switched off would otherwise stay drawn pressed.
        setDown(false);
    }
    update();
}

bool XpButton::event(QEvent* event)
{
    if (!m_xpEnabled) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Accepted and returned, these events reach neither the button nor its parent. Hover
            // events still pass, but paintEvent ignores them while off.
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QPushButton::event(event);
}

void XpButton::keyPressEvent(QKeyEvent* event)
{
    // keyPressed comes before the Enter handling, so Enter raises keyPressed and then clicks.
    if (const int keyAscii = keyAsciiOf(event))
        emit keyPressed(keyAscii);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        // Auto-repeat is ignored, so holding Enter clicks once. With m_enterMovesOn set, Enter is
        // left to keyPressed listeners alone. Space still reaches QPushButton.
        if (!m_enterMovesOn && !event->isAutoRepeat() && isEnabled())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void XpButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool active = m_xpEnabled && isEnabled();
    // A checked checkable button is drawn pressed.
    const bool pressed = active && (isDown() || (isCheckable() && isChecked()));
    const bool hover = active && underMouse();

    QColor back = pressed ? backPressedColor : hover ? backHoverColor : backColor;
    QColor border = pressed ? borderPressedColor : hover ? borderHoverColor : borderColor;
    QColor text = hover ? textHoverColor : textColor;
    // The checked border wins over the pressed and hover borders.
    if (isCheckable() && isChecked())
        border = checkedColor;
    if (!active) {
        // lighter(140) raises the brightness by 40%.
        back = back.lighter(140);
        text = QColor(0xD0, 0xD0, 0xD0);
    }

    // The half-pixel inset keeps the 1.5 px border inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(border, 1.5));
    p.setBrush(back);
    p.drawRoundedRect(box, 3, 3);

    QRect content = rect().adjusted(4, 2, -4, -2);
    if (!icon().isNull()) {
        const QColor iconBack = pressed ? iconBackPressedColor : hover ? iconBackHoverColor : iconBackColor;
        // A 16 px icon gets a 22 px strip, and the text starts 2 px to its right.
        const int side = iconSize().width() + 6;
        const QRect strip(content.left(), content.top(), side, content.height());
        p.fillRect(strip, iconBack);
        icon().paint(&p, strip, Qt::AlignCenter, active ? QIcon::Normal : QIcon::Disabled);
        content.setLeft(strip.right() + 2);
    }
    p.setPen(text);
    p.drawText(content, Qt::AlignCenter | Qt::TextShowMnemonic, this->text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame sits 3 px inside the edge, on the current back colour.
        focus.rect = rect().adjusted(3, 3, -3, -3);
        focus.backgroundColor = back;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void SetButtonColors(XpButton* btn)
{
    if (!btn)
        return;
    // Eleven settings: five &H0040C0&, four &H0080FF&, two white.
    const struct {
        // Each entry names a colour field by member pointer, so the loop assigns all eleven.
        // checkedColor keeps its grey from the constructor.
        QColor XpButton::*setting;
        QColor value;
    } theme[] = {
        {&XpButton::backColor, ButtonColorA},
        {&XpButton::borderColor, ButtonColorB},
        {&XpButton::backHoverColor, ButtonColorA},
        {&XpButton::borderHoverColor, ButtonColorB},
        {&XpButton::backPressedColor, ButtonColorB},
        {&XpButton::iconBackPressedColor, ButtonColorB},
        {&XpButton::borderPressedColor, ButtonColorA},
        {&XpButton::iconBackColor, ButtonColorA},
        {&XpButton::iconBackHoverColor, ButtonColorA},
        {&XpButton::textColor, White},
        {&XpButton::textHoverColor, White},
    };
    for (const auto& entry : theme)
        btn->*entry.setting = entry.value;
    // The new colours show only after a repaint.
    btn->update();
}

}  // namespace corvans::forms
