#pragma once
// The administration forms' controls, named and placed in pixels; their
// panels and title images are the form kit's (placedPanel, topTitleImages).

#include "platform/forms/FormTypes.h"

#include <QRect>
#include <QString>

class QWidget;

namespace corvans::admin {

QFrame* makeFrame(QWidget* parent, const char* name, const QRect& geometry);
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
QLineEdit* makeTextBox(QWidget* parent, const char* name, const QRect& geometry, bool password = false);
forms::XpButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                            const QRect& geometry);
forms::MaskEdit* makeDateBox(QWidget* parent, const char* name, const QRect& geometry);

}  // namespace corvans::admin
