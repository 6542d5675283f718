#pragma once
// Helpers the administration forms share: named controls placed in
// pixels, hiding and unloading a child form, and the date check of a button
// that validates on got-focus and acts on click.

#include <QRect>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QWidget;

namespace corvans::forms {
class MaskEdit;
class TitleImage;
class XpButton;
}  // namespace corvans::forms

namespace corvans::admin {

QFrame* makeFrame(QWidget* parent, const char* name, const QRect& geometry);
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, const QRect& geometry);
QLineEdit* makeTextBox(QWidget* parent, const char* name, const QRect& geometry, bool password = false);
forms::XpButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                            const QRect& geometry);
forms::MaskEdit* makeDateBox(QWidget* parent, const char* name, const QRect& geometry);
// The minimise and close images at the form's top edge.
void makeTitleImages(QWidget* form, forms::TitleImage*& imgMinimize, forms::TitleImage*& imgCancel);

// CANCEL that only hides: the sub-window goes, the form and its texts stay.
void hideChildForm(QWidget* form);
// The close image's unload: the sub-window closes and the form is deleted.
void unloadChildForm(QWidget* form);

// A button that validates a date box when it receives the focus and acts
// when clicked. The click checks again before anything is written, and a
// click right after the got-focus check refused the same text shows no
// second message.
class DateButtonCheck {
public:
    // On got-focus: ValidateDate on the box, remembering a refusal.
    void onGotFocus(forms::MaskEdit* box);
    // On click: true when the date is valid.
    bool acceptClick(forms::MaskEdit* box);

private:
    const forms::MaskEdit* m_refusedBox = nullptr;
    QString m_refusedText;
};

}  // namespace corvans::admin
