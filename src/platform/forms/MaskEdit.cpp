#include "platform/forms/MaskEdit.h"

namespace corvans::forms {

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent) {}

MaskEdit::MaskEdit(const QString& mask, QWidget* parent) : QLineEdit(parent)
{
    setMask(mask);
}

void MaskEdit::setMask(const QString& mask)
{
    m_mask = mask;
    // Qt's input mask: '0' is an optional digit, '\' escapes a literal that
    // would otherwise be a mask character, ";_" makes '_' the prompt.
    QString qtMask;
    for (const QChar c : mask) {
        if (c == u'#')
            qtMask += u'0';
        else if (QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}").contains(c))
            qtMask += u'\\' + QString(c);
        else
            qtMask += c;
    }
    setInputMask(qtMask + QStringLiteral(";_"));
}

QString MaskEdit::maskedText() const
{
    if (m_mask.isEmpty())
        return text();
    return displayText();
}

void MaskEdit::setMaskedText(const QString& value)
{
    if (m_mask.isEmpty()) {
        setText(value);
        return;
    }
    // Build the text position by position so that a prompt in `value` keeps
    // its place instead of letting later digits slide left.
    QString shown;
    for (int i = 0; i < m_mask.size(); ++i) {
        const QChar m = m_mask.at(i);
        const QChar v = i < value.size() ? value.at(i) : QChar(u'_');
        if (m == u'#')
            shown += v.isDigit() && v.unicode() < 128 ? v : QChar(u' ');
        else
            shown += m;
    }
    setText(shown);
}

QString MaskEdit::emptyText() const
{
    QString empty = m_mask;
    empty.replace(u'#', u'_');
    return empty;
}

}  // namespace corvans::forms
