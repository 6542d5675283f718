#pragma once
// The administration forms' controls, named and placed in pixels; their
// panels and title images are the form kit's (placedPanel, topTitleImages).

#include "platform/forms/FormTypes.h"

#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace corvans::admin {

QFrame* makeFrame(QWidget* parent, const char* name, const QRect& geometry);
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
QLineEdit* makeTextBox(QWidget* parent, const char* name, const QRect& geometry, bool password = false);
forms::XpButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                            const QRect& geometry);
forms::MaskEdit* makeDateBox(QWidget* parent, const char* name, const QRect& geometry);

// The first showing of an administration form: `layOut` runs once, when the
// form is first shown (the main window's size is known then), and the form
// becomes a child window of the main window, minimised under
// `minimizedTitle` by its minimise image and closed by its close image.
void onFirstShow(QWidget* form, const forms::TitleImages& images, const QString& minimizedTitle,
                 std::function<void()> layOut);

}  // namespace corvans::admin
