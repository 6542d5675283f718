#pragma once
// A picture that acts as a button: it shows a pixmap (and, without one, its
// caption), takes the focus, raises clicked() on a mouse click and
// keyPressed(keyAscii) on every character key. Which keys act (Enter; on some
// forms Space too) is the form's choice, so neither key clicks by itself.

#include <QPixmap>
#include <QWidget>

namespace corvans::forms {

class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);
    PictureButton(const QString& caption, QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    QPixmap pixmap() const { return m_pixmap; }
    void setText(const QString& caption);
    QString text() const { return m_text; }

    QSize sizeHint() const override;

signals:
    void clicked();
    void keyPressed(int keyAscii);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap m_pixmap;
    QString m_text;
    bool m_pressed = false;
};

// The two images of a child form's title frame, drawn here: minimise (a bar)
// and close (a cross), on the title colour. Clicking raises clicked().
class TitleImage : public QWidget {
    Q_OBJECT
public:
    enum Kind { Minimize, Close };
    explicit TitleImage(Kind kind, QWidget* parent = nullptr);
    Kind kind() const { return m_kind; }
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Kind m_kind;
};

}  // namespace corvans::forms
