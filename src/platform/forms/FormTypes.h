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
