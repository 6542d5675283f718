#include "platform/forms/FormParts.h"

#include "platform/forms/ChildForm.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMdiSubWindow>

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
    frame->setFixedHeight(twipsToPixels(810));
    label = new QLabel(caption, frame);
    label->setObjectName(labelName);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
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

void makeUrduBox(QWidget* box)
{
    box->setLayoutDirection(Qt::RightToLeft);
    QFont font = box->font();
    font.setFamily(QStringLiteral("Nafees Web Naskh"));
    box->setFont(font);
}

QLabel* addFieldRow(QGridLayout* grid, int row, const QString& caption, QWidget* field)
{
    auto* label = new QLabel(caption, grid->parentWidget());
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
    double left = (frameWidth - total) / 2.0;
    for (int w : widths) {
        lefts << left;
        left += w;
    }
    if (lefts.size() > 1) {
        lefts.first() += inset;
        lefts.last() -= inset;
    }
    return lefts;
}

void placeButtonRow(QWidget* frame, const QList<QWidget*>& buttons, int inset)
{
    QList<int> widths;
    for (QWidget* b : buttons)
        widths << pixelsToTwips(b->width());
    const QList<double> lefts = buttonRowLefts(pixelsToTwips(frame->width()), widths, inset);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        buttons[i]->move(twipsToPixels(lefts[i]), (frame->height() - buttons[i]->height()) / 2);
}

void hideChildForm(QWidget* form)
{
    if (QMdiSubWindow* sub = subWindowOf(form))
        sub->hide();
    else
        form->hide();
}

void unloadChildForm(QWidget* form)
{
    if (QMdiSubWindow* sub = subWindowOf(form))
        sub->close();
    else
        form->close();
}

}  // namespace corvans::forms
