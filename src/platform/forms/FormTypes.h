#pragma once
// The widget types a form's header names, declared once: Qt's and the form
// layer's own. A form header includes this instead of declaring them.

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace corvans::forms {
class MaskEdit;
class PictureButton;
class SearchGrid;
class TitleImage;
class XpButton;
}  // namespace corvans::forms

namespace corvans::forms {

// The groups of controls that most forms have, each built by one call of
// the form kit (FormParts.h) and named there as the form names them. A
// form's header declares its own controls and these groups.

// The minimise and close images of a child form's title bar (imgMinimize,
// imgCancel).
struct TitleImages {
    TitleImage* minimize = nullptr;
    TitleImage* cancel = nullptr;
};

// A framed panel: the outer frame holding the title frame with its label,
// the body frame with the fields and the frame of the button row. A panel
// without a body or a button frame leaves that pointer null.
struct Panel {
    QFrame* outer = nullptr;
    QFrame* title = nullptr;
    QLabel* caption = nullptr;
    QFrame* body = nullptr;
    QFrame* buttons = nullptr;
};

// A "date from" / "date to" pair of masked boxes.
struct Period {
    MaskEdit* from = nullptr;
    MaskEdit* to = nullptr;
};

// A name picked from a list with its code box kept in step: an account or
// an item (utSellerName / mskSellerCode).
struct NameCode {
    QComboBox* name = nullptr;
    MaskEdit* code = nullptr;
};

// The buttons of a document's mode protocol with its CANCEL (cmdOkay,
// cmdModify, cmdDelete, cmdCancel).
struct ModeButtons {
    XpButton* okay = nullptr;
    XpButton* modify = nullptr;
    XpButton* remove = nullptr;
    XpButton* cancel = nullptr;
};

// A text typed twice: in English and in Urdu (txtDesc / utDesc).
struct UrduPair {
    QLineEdit* english = nullptr;
    QLineEdit* urdu = nullptr;
};

}  // namespace corvans::forms
