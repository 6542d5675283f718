#pragma once
// The parts child forms are built of, each made one way: named frames, the
// title frame with its label, the minimise and close images, Urdu boxes,
// rows of a caption and its field, and a row of buttons centred in its
// frame. Unloading and hiding a child form are here too.

#include "platform/forms/FormTypes.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace corvans::forms {

class TitleImage;
class XpButton;

// A frame named as the form names it.
QFrame* namedFrame(const QString& name, QWidget* parent = nullptr);
// A title frame (810 twips high) holding its bold title label. The label is
// placed by FormatTitleLabel when the form is first shown, so it is in no
// layout.
QFrame* titleFrame(const QString& frameName, QLabel*& label, const QString& labelName,
                   const QString& caption, QWidget* parent = nullptr);
// The minimise and close images of a child form (imgMinimize, imgCancel).
TitleImages makeTitleImages(QWidget* form);
void makeTitleImages(QWidget* form, TitleImage*& imgMinimize, TitleImage*& imgCancel);

// The object names of a panel's frames and of its title label; an empty
// body or buttons name leaves that frame out.
struct PanelNames {
    QString outer;
    QString title;
    QString caption;
    QString body;
    QString buttons;
};
// The panel's frames, named as given: the outer frame in `form`, in it the
// title frame (as titleFrame makes it, its label reading `text`), the body
// and the button frame. The form lays them out.
Panel makePanel(QWidget* form, const PanelNames& names, const QString& text);
// The same panel placed in pixels, as the forms drawn to a fixed size have
// it: the outer frame of `size` at the form's top left corner, the title
// frame a band 50 pixels high 8 pixels inside its top with the label
// centred in it, the body and the button frame at the places given.
Panel placedPanel(QWidget* form, const PanelNames& names, const QString& text, const QSize& size,
                  const QRect& body = {}, const QRect& buttons = {});
// The title images of a form drawn to a fixed size: at its top left edge.
TitleImages topTitleImages(QWidget* form);

// The child-window layout of a form on its first showing: the close image
// at its place with the minimise image beside it, the form fitted to the
// main window, the outer frame centred and the title formatted.
void layOutChildForm(QWidget* form, QWidget* imgMinimize, QWidget* imgCancel, QWidget* outer,
                     QLabel* title, QWidget* titleFrame);
void layOutChildForm(QWidget* form, const TitleImages& images, const Panel& panel);
// FitFormToMainWindowWithClose with the minimise image beside the close
// image, at the right of the title band, wherever the form first put them.
void fitWithTitleImages(QWidget* form, const TitleImages& images);
// The first showing of a form whose images stand where it put them: the
// form fitted to the main window beside its close image (the minimise image
// moves with it), the panel's outer frame centred and its title formatted.
void fitPanel(QWidget* form, const TitleImages& images, const Panel& panel);

// A key pressed on the button moves the focus on as Tab does; Space is left
// to click the button.
void tabOnButtonKey(XpButton* button);

// Right to left, in the Urdu font.
void makeUrduBox(QWidget* box);

// A button's caption that shows as written: the toolkit reads a single "&"
// as the mark of a shortcut letter and draws none ("PROFIT & LOSS" would
// show as "PROFIT _LOSS"), so each "&" is doubled. A caption whose "&" is
// meant as the shortcut mark ("&COA") is set as it is.
QString captionAsWritten(const QString& caption);

// The entries of a drop-down list := `entries`, in one step however many
// there are: the box keeps them in a list model of its own, which takes the
// list as it is (a list given again costs nothing). The box's width is its
// place's or its layout's; it does not measure its entries for it, which
// takes seconds for tens of thousands of Urdu names. What the box shows and
// which entry is chosen are for the caller to set again; the box's signals
// are the caller's to block.
void setListEntries(QComboBox* box, const QStringList& entries);

// The widest texts an amount box shows: as many digits as a document
// keeps (figures::kMaxDigits) with a sign, or with a point.
QStringList widestAmountTexts();
// The width a line edit needs to show `text` whole, its frame and margins
// included.
int lineEditWidthFor(const QLineEdit* box, const QString& text);
// Widens an amount box, where it is narrower, to show each of
// widestAmountTexts() whole.
void fitAmountWidth(QLineEdit* box);

// An option that stands chosen and does nothing, named and captioned as
// given: a click keeps it chosen, as it would in a group of options (alone,
// a plain option would clear itself).
QRadioButton* makeChosenOption(const QString& name, const QString& caption, QWidget* parent);

// Puts a caption and its field into `row` of a two-column grid; the
// caption is named "lbl" followed by the field's name without its
// three-letter prefix.
QLabel* addFieldRow(QGridLayout* grid, int row, const QString& caption, QWidget* field);

// The left edges (twips) of a row of buttons of the given widths, side by
// side in the middle of a frame `frameWidth` wide, the first and the last
// moved `inset` twips inwards. A single button is centred.
QList<double> buttonRowLefts(int frameWidth, const QList<int>& widths, int inset);
// Places the buttons so (in whole pixels, none over the one before it),
// vertically centred in their frame or each left at
// its own height.
enum class RowTop { Centred, Kept };
void placeButtonRow(QWidget* frame, const QList<QWidget*>& buttons, int inset,
                    RowTop top = RowTop::Centred);

// CANCEL that only hides: the sub-window goes, the form and its texts stay;
// the form behind comes to the front, as it does when a form is closed.
void hideChildForm(QWidget* form);
// The close image's unload: the sub-window closes and deletes the form (a
// form outside the main window just closes).
void unloadChildForm(QWidget* form);

}  // namespace corvans::forms
