#pragma once
// Layout of the child forms inside the main window. A child form is a
// QWidget shown in a frameless QMdiSubWindow of the main window's QMdiArea,
// covering the part of the main window that shows the child windows (the
// client area less the menu bar and the shortcut panel). Its content sits
// in an outer frame centred in that part, under a title frame with the
// title label, a minimise image and a close image; a frame taller or wider
// than the part starts at its top or left edge, never above or left of it.
//
// The main window's size is read anew at every call. `area` may be left out
// once the form sits in a sub-window of one.

#include <QString>
#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace corvans::forms {

class TitleImage;

// The layout rules in twips, without widgets.
namespace layout {
constexpr int CloseImageFromRight = 2200;
// The outer frame centred in the visible part of the form, never above or
// left of its edge.
double outerFrameTop(int visibleHeight, int frameHeight);
double outerFrameLeft(int visibleWidth, int frameWidth);
struct Rect {
    double left, top, width, height;
};
// The title label within a title frame of the given width.
Rect titleLabel(int frameWidth);
// The close image of FormatTitleBar: 455 twips in from the right and bottom.
int titleBarCloseLeft(int frameWidth);
int titleBarCloseTop(int frameHeight);
}  // namespace layout

// The sub-window that holds `form`, or nullptr.
QMdiSubWindow* subWindowOf(const QWidget* form);

// A sub-window in front that goes (closed by its close image or a CANCEL
// that unloads, hidden by a CANCEL that only hides, or any other road)
// hands the front to the sub-window that was active before it, which gets
// back the focus it had; closing that one hands it on to the one before,
// at any depth. A sub-window minimised, hidden or closed meanwhile is
// passed over. Left alone, the toolkit would bring forward the next window
// in the order they were opened. Once per sub-window is enough; a second
// call changes nothing.
void handFrontBackWhenGone(QMdiSubWindow* sub);

// Borderless, normal window state, as high and as wide as the part of the
// main window that shows the child windows, at its top left corner. A form
// not yet in `area` is put into a new sub-window of it (which hands the
// front back when it goes).
void FitFormToMainWindow(QWidget* form, QMdiArea* area = nullptr);
// The same, and puts the close image 2200 twips left of the right edge of
// that part.
void FitFormToMainWindowWithClose(QWidget* form, QWidget* imgCancel, QMdiArea* area = nullptr);
// Centres the outer frame in the part of the main window that shows the
// child windows (layout::outerFrameTop / outerFrameLeft). The form argument
// is not used.
void CenterOuterFrame(QWidget* form, QWidget* fraOuter, QMdiArea* area = nullptr);
// Lays the title label across its frame (50 twips in from each side, 120
// from the top, 570 high), on the title colour with white text.
void FormatTitleLabel(QLabel* lbl, QWidget* fra);
// FormatTitleLabel, the minimise image hidden, the close image 455 twips in
// from the title frame's right and bottom edges; a title label in the same
// frame narrows on both sides to leave the image clear.
void FormatTitleBar(QLabel* lblTitle, QWidget* frTitle, QWidget* imgMinimize, QWidget* imgCancel);

// Minimising and restoring a child form through its minimised flag: the
// minimise image minimises the form to a sized window captioned with the
// form's short title; when it is restored it becomes borderless, uncaptioned
// and full size again (FitFormToMainWindowWithClose, or FitFormToMainWindow
// without a close image). The close image closes the form's sub-window,
// which unloads the form.
class ChildWindow;
ChildWindow* attachChildWindow(QWidget* form, TitleImage* imgMinimize, TitleImage* imgCancel,
                               const QString& shortTitle);
// The form's minimised flag, as its minimise image and resize see it.
bool IsMinimized(const QWidget* form);
// A minimised form brought back by its command: restored at once (and so
// fitted to the main window again, as its Resize does), and the control
// that had the focus when it was minimised gets it back. False, and
// nothing done, when the form's sub-window is not minimised.
bool restoreMinimizedForm(QWidget* form);

// The form's Activate: runs `handler` every time the form becomes the active
// child window of the main window (when a command shows it and when the user
// comes back to it from another window). It runs once the activation has
// settled, so the focus it sets is the one that stays.
void onActivate(QWidget* form, std::function<void()> handler);

// The keyboard focus of a child form stays on a control the user sees.
// keepFocusInView: each time the form becomes the active child window, a
// focus that is hidden, disabled or outside the form (or on the form's own
// window) moves to the form's first tab stop that takes typing (a box that
// is not locked, a list, an option), else its first tab stop that shows.
// focusShownForm, for a command that has just shown the form: the same, and
// a focus left on a locked box, a button or a grid moves there too, so the
// form opens ready to type. A focus the form or its command gave to a box
// that shows and takes typing stays, and so does one that a control of the
// form took after the command. Both act once the activation has settled,
// and only on the main window's active child window.
void keepFocusInView(QWidget* form);
void focusShownForm(QWidget* form);
// The form's first tab stop that takes typing, as above; nullptr when it
// shows no tab stop at all.
QWidget* firstReadyControl(QWidget* form);

// Runs `steps` once, when the form is first shown (before its own
// showEvent): the main window's size is known then, so a child form lays
// itself out there. Steps given more than once run in the order given, so
// a base form's layout comes before its subclass's.
void onFirstShow(QWidget* form, std::function<void()> steps);

}  // namespace corvans::forms
