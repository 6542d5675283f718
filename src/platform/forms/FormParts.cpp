/*
 * Builds the pieces most child forms share: named styled frames, a title frame with a bold
 * caption, the minimise and close title images, panels of frames, button rows, amount boxes wide
 * enough for any figure, single radio options and combo-box lists. makePanel or placedPanel return
 * a Panel, and makeTitleImages or topTitleImages return TitleImages. layOutChildForm and fitPanel
 * then take both, fitting the form to the main window by its close image and centring the outer
 * frame and title. Both structs must therefore be built before the layout helpers run.
 * hideChildForm and unloadChildForm act on the form's MDI sub-window when it has one, else on the
 * form itself.
 */
#include "platform/forms/FormParts.h"

#include "platform/core/Figures.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStyle>
#include <QStringListModel>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>

namespace corvans::forms {

QFrame* namedFrame(const QString& name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

QFrame* titleFrame(const QString& frameName, QLabel*& label, const QString& labelName,
                   const QString& caption, QWidget* parent)
{
    QFrame* frame = namedFrame(frameName, parent);
    // The height is given in twips and converted, so the title frame keeps a fixed pixel height.
    frame->setFixedHeight(twipsToPixels(810));
    label = new QLabel(caption, frame);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    // The caption takes the label's inherited font, bold and four points larger.
    font.setPointSize(font.pointSize() + 4);
    label->setFont(font);
    return frame;
}

void makeTitleImages(QWidget* form, TitleImage*& imgMinimize, TitleImage*& imgCancel)
{
    imgMinimize = new TitleImage(TitleImage::Minimize, form);
    imgMinimize->setObjectName(QStringLiteral("imgMinimize"));
    imgCancel = new TitleImage(TitleImage::Close, form);
    imgCancel->setObjectName(QStringLiteral("imgCancel"));
}

TitleImages makeTitleImages(QWidget* form)
{
    TitleImages images;
    makeTitleImages(form, images.minimize, images.cancel);
    return images;
}

Panel makePanel(QWidget* form, const PanelNames& names, const QString& text)
{
    Panel panel;
    panel.outer = namedFrame(names.outer, form);
    panel.title = titleFrame(names.title, panel.caption, names.caption, text, panel.outer);
    // Body and button frames are made only when named; an empty name leaves that member as Panel
    // holds it by default.
    if (!names.body.isEmpty())
        panel.body = namedFrame(names.body, panel.outer);
    if (!names.buttons.isEmpty())
        panel.buttons = namedFrame(names.buttons, panel.outer);
    return panel;
}

Panel placedPanel(QWidget* form, const PanelNames& names, const QString& text, const QSize& size,
                  const QRect& body, const QRect& buttons)
{
    // An empty name gives no frame (nullptr), so a placed panel may lack any part whose name is
    // empty.
    const auto frame = [](const QString& name, QWidget* parent, const QRect& place) -> QFrame* {
        if (name.isEmpty())
            return nullptr;
        QFrame* f = namedFrame(name, parent);
        f->setGeometry(place);
        return f;
    };
    Panel panel;
    panel.outer = frame(names.outer, form, QRect(QPoint(0, 0), size));
    panel.title = frame(names.title, panel.outer, QRect(8, 8, size.width() - 16, 50));
    panel.caption = new QLabel(text, panel.title);
    panel.caption->setObjectName(names.caption);
    // The caption starts with an empty rectangle; fitPanel later hands it to FormatTitleLabel
    // together with its title frame.
    panel.caption->setGeometry(QRect());
    panel.caption->setAlignment(Qt::AlignCenter);
    panel.body = frame(names.body, panel.outer, body);
    panel.buttons = frame(names.buttons, panel.outer, buttons);
    return panel;
}

TitleImages topTitleImages(QWidget* form)
{
    TitleImages images = makeTitleImages(form);
    // The images sit at the top left here, minimise at x 4 and close at x 40.
    images.minimize->move(4, 4);
    images.cancel->move(40, 4);
    return images;
}

void layOutChildForm(QWidget* form, const TitleImages& images, const Panel& panel)
{
    layOutChildForm(form, images.minimize, images.cancel, panel.outer, panel.caption, panel.title);
}

void layOutChildForm(QWidget* form, QWidget* imgMinimize, QWidget* imgCancel, QWidget* outer,
                     QLabel* title, QWidget* titleFrame)
{
    imgCancel->move(0, 4);
    FitFormToMainWindowWithClose(form, imgCancel);
    // The minimise image is placed after the fit, from the close image's x as it stands then: its
    // size-hint width plus 4 pixels to the left of it.
    imgMinimize->move(imgCancel->x() - imgMinimize->sizeHint().width() - 4, 4);
    CenterOuterFrame(form, outer);
    FormatTitleLabel(title, titleFrame);
}

void fitWithTitleImages(QWidget* form, const TitleImages& images)
{
    FitFormToMainWindowWithClose(form, images.cancel);
    // The minimise image goes with the close image to the right edge.
    if (images.minimize && images.cancel && images.minimize->parentWidget() == images.cancel->parentWidget())
        images.minimize->move(images.cancel->x() - images.minimize->width() - 4, images.cancel->y());
}

void fitPanel(QWidget* form, const TitleImages& images, const Panel& panel)
{
    fitWithTitleImages(form, images);
    CenterOuterFrame(form, panel.outer);
    FormatTitleLabel(panel.caption, panel.title);
}

void tabOnButtonKey(XpButton* button)
{
    // Every key but space is passed on as Enter to EnterToTab, so the focus moves on as with Tab,
    // while space is left to the button.
    button->setEnterMovesOn(true);
    QObject::connect(button, &XpButton::keyPressed, button, [](int key) {
        if (key != ' ')
            EnterToTab(keys::Enter);
    });
}

void makeUrduBox(QWidget* box)
{
    box->setLayoutDirection(Qt::RightToLeft);
    QFont font = box->font();
    font.setFamily(QStringLiteral("Nafees Web Naskh"));
    box->setFont(font);
}

QStringList widestAmountTexts()
{
    // Two texts compete for the widest: all kMaxDigits digits with a minus sign, and one digit
    // fewer plus ".9". If kMaxDigits were 5, these would be "-99999" and "9999.9".
    const QString digits(figures::kMaxDigits, u'9');
    return {u'-' + digits, digits.first(figures::kMaxDigits - 1) + QStringLiteral(".9")};
}

int lineEditWidthFor(const QLineEdit* box, const QString& text)
{
    // What the box's frame takes, as QLineEdit paints it.
    QStyleOptionFrame option;
    option.initFrom(box);
    // Only the difference between this rectangle and its contents rectangle is used, so the
    // 1000-pixel width cancels out.
    option.rect = QRect(0, 0, 1000, std::max(box->height(), 1));
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    const QMargins margins = box->textMargins();
    // QLineEdit keeps 2 pixels free on each side of the text and 1 for the cursor.
    constexpr int kInnerMargins = 2 * 2 + 1;
    // The width is the text's advance, plus the frame's share, the box's text margins and 5 pixels
    // of inner margin and cursor.
    return box->fontMetrics().horizontalAdvance(text) + (option.rect.width() - contents.width()) + margins.left()
        + margins.right() + kInnerMargins;
}

void fitAmountWidth(QLineEdit* box)
{
    int needed = 0;
    for (const QString& text : widestAmountTexts())
        needed = std::max(needed, lineEditWidthFor(box, text));
    // The box is only ever widened; one whose minimum width already covers the widest text keeps
    // its own sizing.
    if (box->minimumWidth() < needed)
        box->setFixedWidth(needed);
}

QRadioButton* makeChosenOption(const QString& name, const QString& caption, QWidget* parent)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    // An exclusive group of its own: the one option on in it stays on.
    auto* group = new QButtonGroup(option);
    group->addButton(option);
    option->setChecked(true);
    return option;
}

QLabel* addFieldRow(QGridLayout* grid, int row, const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption, grid->parentWidget());
    // The label's name replaces the field name's first three characters with "lbl", so "txtRate"
    // gives "lblRate".
    label->setObjectName(QStringLiteral("lbl") + field->objectName().mid(3));
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, Qt::AlignLeft);
    return label;
}

QList<double> buttonRowLefts(int frameWidth, const QList<int>& widths, int inset)
{
    QList<double> lefts;
    if (widths.isEmpty())
        return lefts;
    int total = 0;
    for (int w : widths)
        total += w;
    // The buttons are centred as one block. For a 3000-twip frame with widths 1000 and 800: total
    // 1800, lefts 600 and 1600, and an inset of 50 makes them 650 and 1550.
    double left = (frameWidth - total) / 2.0;
    for (int w : widths) {
        lefts << left;
        left += w;
    }
    // A single button gets no inset and stays centred.
    if (lefts.size() > 1) {
        lefts.first() += inset;
        lefts.last() -= inset;
    }
    return lefts;
}

void placeButtonRow(QWidget* frame, const QList<QWidget*>& buttons, int inset, RowTop top)
{
    QList<int> widths;
    // Widths are measured in twips to match buttonRowLefts, then converted back per button.
    for (QWidget* b : buttons)
        widths << pixelsToTwips(b->width());
    const QList<double> lefts = buttonRowLefts(pixelsToTwips(frame->width()), widths, inset);
    // The inset is a fraction of a pixel: rounded, it must not push a
    // button over the one before it.
    int previousRight = std::numeric_limits<int>::min();
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const int left = std::max(twipsToPixels(lefts[i]), previousRight);
        // RowTop::Kept keeps each button's own y; otherwise it is centred vertically in the frame.
        buttons[i]->move(left, top == RowTop::Kept ? buttons[i]->y() : (frame->height() - buttons[i]->height()) / 2);
        previousRight = left + buttons[i]->width();
    }
}

QString captionAsWritten(const QString& caption)
{
    QString shown = caption;
    // A lone '&' would mark a shortcut letter in a label or button text, so each one is doubled to
    // show it as written.
    return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void hideChildForm(QWidget* form)
{
    // The sub-window hands the front to the form behind (ChildForm.h).
    if (QMdiSubWindow* sub = subWindowOf(form))
        sub->hide();
    else
        form->hide();
}

void unloadChildForm(QWidget* form)
{
    // Closing the sub-window removes the MDI wrapper too; a form that is a window of its own is
    // closed directly.
    if (QMdiSubWindow* sub = subWindowOf(form))
        sub->close();
    else
        form->close();
}

void setListEntries(QComboBox* box, const QStringList& entries)
{
    auto* model = qobject_cast<QStringListModel*>(box->model());
    // A fresh model is made only when the box does not already own a QStringListModel, so a model
    // set from elsewhere is replaced.
    if (!model || model->parent() != box) {
        model = new QStringListModel(box);
        box->setModel(model);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // No entry has an icon: room for one would make the box taller.
        box->setIconSize(QSize(0, 0));
        // Every entry is one line in the box's font: the drop-down measures
        // one entry, not each of tens of thousands, when it first opens.
        if (auto* list = qobject_cast<QListView*>(box->view()))
            list->setUniformItemSizes(true);
    }
    // The same list again (the names read once per change of the year):
    // nothing to do.
    const QStringList held = model->stringList();
    // The check compares the lists' shared data, not their entries: a copy of the list last set is
    // skipped, but an equal list built anew is set again.
    if (held.size() == entries.size() && (held.isEmpty() || held.constData() == entries.constData()))
        return;
    // The list is set again only when it differs in size or is not a copy of the list last set.
    model->setStringList(entries);
}

}  // namespace corvans::forms
