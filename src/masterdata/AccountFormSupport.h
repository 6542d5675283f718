#pragma once
// Small pieces the account, care-of, debit/credit and opening-balance forms
// share: the button that checks on focus and acts on click, the form's
// Activate, the XP buttons' Tab on a key, unloading, and the frames every
// child form is built of.

#include <QString>
#include <functional>

class QFrame;
class QLabel;
class QWidget;

namespace corvans::forms {
class XpButton;
}

namespace corvans::accounts {

// `check` runs when the button receives the focus and again when it is
// clicked; `action` runs on a click whose check passed. A check returns
// false after it has shown its refusal. A click that arrives right after
// the focus check refused (the mouse press gave the focus, the check sent
// it back) is dropped, so that the user sees the refusal once.
void attachCheckedAction(forms::XpButton* button, std::function<bool()> check,
                         std::function<void()> action);

// Runs `handler` every time the form becomes the active child window of the
// main window, the first showing included.
void onActivate(QWidget* form, std::function<void()> handler);

// The XP button's key event: a key pressed on the button moves the focus on
// as Tab does. Space is left to click the button.
void tabOnButtonKey(forms::XpButton* button);

// Unloads a child form: its sub-window closes and deletes it (a form
// outside the main window just closes).
void unloadForm(QWidget* form);

// The child-window layout of an account form on its first showing: the
// close image at its place with the minimise image beside it, the form
// fitted to the main window, the outer frame centred and the title
// formatted.
void layOutChildForm(QWidget* form, QWidget* imgMinimize, QWidget* imgCancel, QWidget* outer,
                     QLabel* title, QWidget* titleFrame);

// A frame named as the form names it.
QFrame* namedFrame(const QString& name, QWidget* parent = nullptr);
// A title frame holding its title label. The label is placed by
// FormatTitleLabel when the form is first shown, so it is in no layout.
QFrame* titleFrame(const QString& frameName, QLabel*& label, const QString& labelName,
                   const QString& caption, QWidget* parent = nullptr);

}  // namespace corvans::accounts
