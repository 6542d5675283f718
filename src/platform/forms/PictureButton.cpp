/*
 * Draws a clickable picture or, without a pixmap, a caption on a filled block, with a focus frame
 * on top of either. PictureButton raises clicked() only when a left-button press on it is released
 * inside it. It passes each key that keyAsciiOf maps to a nonzero value on as keyPressed() and
 * consumes it. TitleImage paints its own rounded square with a cross or a bar, 375 twips on a
 * side, and raises clicked() on any left release inside it.
 */
#include "platform/forms/PictureButton.h"

#include "platform/forms/Colors.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/Twips.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace corvans::forms {

PictureButton::PictureButton(QWidget* parent) : PictureButton(QString(), parent) {}

PictureButton::PictureButton(const QString& caption, QWidget* parent)
    : QWidget(parent), m_text(caption)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::setPixmap(const QPixmap& pixmap)
{
    m_pixmap = pixmap;
    // sizeHint follows the pixmap, so layouts must be told the hint changed.
    updateGeometry();
    update();
}

void PictureButton::setText(const QString& caption)
{
    m_text = caption;
    update();
}

QSize PictureButton::sizeHint() const
{
    // The size is in device-independent pixels: a 64×64 pixmap with device pixel ratio 2 hints
    // 32×32.
    if (!m_pixmap.isNull())
        return m_pixmap.deviceIndependentSize().toSize();
    // TextShowMnemonic leaves out the '&' marker. The 24×12 padding turns text of 60×16 into a
    // hint of 84×28.
    return fontMetrics().size(Qt::TextShowMnemonic, m_text) + QSize(24, 12);
}

void PictureButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!m_pixmap.isNull()) {
        // The pixmap is stretched to the whole widget, and the caption is not drawn over it.
        p.drawPixmap(rect(), m_pixmap);
    } else {
        // m_pressed picks the second colour while the left button is held down on the block.
        p.fillRect(rect(), m_pressed ? ButtonColorB : ButtonColorA);
        p.setPen(White);
        p.drawText(rect(), Qt::AlignCenter, m_text);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The frame sits 2 px inside the edges and is drawn over the picture as well.
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void PictureButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A release with no press on this widget first, such as a drag that began elsewhere, does
    // nothing.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    update();
    // Moving out of the widget before releasing cancels the click but still clears the pressed
    // look.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void PictureButton::keyPressEvent(QKeyEvent* event)
{
    // Keys with a nonzero value are consumed here. Any other key goes to the base handler, which
    // passes it on to the parent.
    if (const int keyAscii = keyAsciiOf(event)) {
        emit keyPressed(keyAscii);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

TitleImage::TitleImage(Kind kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    setCursor(Qt::PointingHandCursor);
    // The object name tells the two title images apart.
    setObjectName(kind == Minimize ? QStringLiteral("imgMinimize") : QStringLiteral("imgCancel"));
    resize(sizeHint());
}

QSize TitleImage::sizeHint() const
{
    // At 96 DPI, 375 twips come to 25 px.
    const int side = twipsToPixels(375);
    return {side, side};
}

void TitleImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1 px inset keeps the white 1 px border inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(White, 1));
    p.setBrush(TitleColor);
    p.drawRoundedRect(r, 3, 3);
    // The glyph box is inset by 28% of the width: a 23 px square gives about 6.4 px on each side.
    const qreal m = r.width() * 0.28;
    const QRectF glyph = r.adjusted(m, m, -m, -m);
    // The stroke is a tenth of the width, never under 2 px: 23 px gives 2.3.
    p.setPen(QPen(White, qMax<qreal>(2.0, r.width() / 10), Qt::SolidLine, Qt::RoundCap));
    if (m_kind == Close) {
        p.drawLine(glyph.topLeft(), glyph.bottomRight());
        p.drawLine(glyph.topRight(), glyph.bottomLeft());
    } else {
        // Minimise is a single bar along the bottom edge of the glyph box.
        p.drawLine(QPointF(glyph.left(), glyph.bottom()), glyph.bottomRight());
    }
}

void TitleImage::mouseReleaseEvent(QMouseEvent* event)
{
    // The press is not tracked, so any left release inside raises clicked().
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace corvans::forms
