#pragma once
// A masked box: a line edit with a fixed pattern such as "##/##/####",
// where '#' is a digit position and every other character is a literal.
// Empty positions show the prompt '_', and the text the program reads is the
// text as shown: an empty date box reads "__/__/____", a half-typed one
// "12/0_/____". Use maskedText()/setMaskedText(), not text(), which drops
// the prompts.

#include <QLineEdit>

namespace corvans::forms {

class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);
    MaskEdit(const QString& mask, QWidget* parent = nullptr);

    void setMask(const QString& mask);
    QString mask() const { return m_mask; }

    // The text as shown, with '_' in each empty position.
    QString maskedText() const;
    // Puts the digits of `text` into the positions in order; '_' (or any
    // non-digit in a digit position) leaves that position empty. Literals
    // are kept by the mask.
    void setMaskedText(const QString& text);
    // The shown text of the empty box: "__/__/____".
    QString emptyText() const;
    bool isEmpty() const { return maskedText() == emptyText(); }
    // Every digit position filled.
    bool isComplete() const { return !maskedText().contains(u'_'); }

private:
    QString m_mask;
};

}  // namespace corvans::forms
