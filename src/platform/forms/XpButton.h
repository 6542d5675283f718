#pragma once
// The program's flat button: a push button drawn in colours of its own, with
// an enabled setting of its own besides QWidget's enabled and visible.
// Switched off through setXpEnabled(false) it is drawn greyed, takes no
// focus and ignores the mouse and the keyboard, while isEnabled() and
// isVisible() are left as they are.
//
// keyPressed(keyAscii) is raised for every character key pressed on the
// button (Enter 13, Space 32, letters; as a field's key press sees them).
// Space and Enter click, as on the platform's buttons; a button whose form
// answers the key with a Tab instead (setEnterMovesOn) does not click on
// Enter.

#include <QColor>
#include <QPushButton>

namespace corvans::forms {

class XpButton : public QPushButton {
    Q_OBJECT
public:
    explicit XpButton(QWidget* parent = nullptr);
    explicit XpButton(const QString& caption, QWidget* parent = nullptr);

    void setXpEnabled(bool on);
    bool xpEnabled() const { return m_xpEnabled; }

    // Enter moves on (the form's key handler sends a Tab) rather than
    // clicking.
    void setEnterMovesOn(bool on) { m_enterMovesOn = on; }

    // The colour settings, each for the normal state, under the mouse and
    // pressed; the icon background is the strip behind an icon, if any.
    QColor borderColor, borderHoverColor, borderPressedColor;
    QColor backColor, backHoverColor, backPressedColor;
    QColor iconBackColor, iconBackHoverColor, iconBackPressedColor;
    QColor textColor, textHoverColor;
    QColor checkedColor;

signals:
    void keyPressed(int keyAscii);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_xpEnabled = true;
    bool m_enterMovesOn = false;
    Qt::FocusPolicy m_focusPolicy;
};

// Gives the button the program's fixed colour theme: backgrounds &H0040C0&
// (&H0080FF& pressed), borders &H0080FF& (&H0040C0& pressed), white text.
void SetButtonColors(XpButton* btn);

}  // namespace corvans::forms
