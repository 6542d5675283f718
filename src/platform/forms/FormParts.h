#pragma once
// The parts child forms are built of, each made one way: named frames, the
// title frame with its label, the minimise and close images, Urdu boxes,
// rows of a caption and its field, and a row of buttons centred in its
// frame. Unloading and hiding a child form are here too.

#include <QList>
#include <QString>

class QFrame;
class QGridLayout;
class QLabel;
class QWidget;

namespace corvans::forms {

class TitleImage;

// A frame named as the form names it.
QFrame* namedFrame(const QString& name, QWidget* parent = nullptr);
// A title frame (810 twips high) holding its bold title label. The label is
// placed by FormatTitleLabel when the form is first shown, so it is in no
// layout.
QFrame* titleFrame(const QString& frameName, QLabel*& label, const QString& labelName,
                   const QString& caption, QWidget* parent = nullptr);
// The minimise and close images of a child form (imgMinimize, imgCancel).
void makeTitleImages(QWidget* form, TitleImage*& imgMinimize, TitleImage*& imgCancel);

// Right to left, in the Urdu font.
void makeUrduBox(QWidget* box);

// Puts a caption and its field into `row` of a two-column grid; the
// caption is named "lbl" followed by the field's name without its
// three-letter prefix.
QLabel* addFieldRow(QGridLayout* grid, int row, const QString& caption, QWidget* field);

// The left edges (twips) of a row of buttons of the given widths, side by
// side in the middle of a frame `frameWidth` wide, the first and the last
// moved `inset` twips inwards. A single button is centred.
QList<double> buttonRowLefts(int frameWidth, const QList<int>& widths, int inset);
// Places the buttons so (in pixels, vertically centred in their frame).
void placeButtonRow(QWidget* frame, const QList<QWidget*>& buttons, int inset);

// CANCEL that only hides: the sub-window goes, the form and its texts stay.
void hideChildForm(QWidget* form);
// The close image's unload: the sub-window closes and deletes the form (a
// form outside the main window just closes).
void unloadChildForm(QWidget* form);

}  // namespace corvans::forms
