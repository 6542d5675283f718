#include "platform/forms/ChildForm.h"

#include "platform/forms/Colors.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSet>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <vector>

namespace corvans::forms {

namespace layout {

double outerFrameTop(int visibleHeight, int frameHeight)
{
    return std::max(0.0, (visibleHeight - frameHeight) / 2.0);
}

double outerFrameLeft(int visibleWidth, int frameWidth)
{
    return std::max(0.0, (visibleWidth - frameWidth) / 2.0);
}

Rect titleLabel(int frameWidth)
{
    const double width = frameWidth - 100;
    return {(frameWidth - width) / 2.0, 120, width, 570};
}

int titleBarCloseLeft(int frameWidth)
{
    return frameWidth - 455;
}

int titleBarCloseTop(int frameHeight)
{
    return frameHeight - 455;
}

}  // namespace layout

namespace {

const QString kFirstShowName = QStringLiteral("corvans.firstShow");

// Watches the form for its first Show event, runs the first-show steps in
// the order they were given (a base form's before its subclass's) and goes.
class FirstShow : public QObject {
public:
    explicit FirstShow(QWidget* form) : QObject(form), m_form(form)
    {
        setObjectName(kFirstShowName);
        form->installEventFilter(this);
    }

    void add(std::function<void()> steps) { m_steps.push_back(std::move(steps)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::Show) {
            m_form->removeEventFilter(this);
            setObjectName(QString());
            deleteLater();
            for (const auto& steps : m_steps)
                steps();
        }
        return false;
    }

private:
    QWidget* m_form;
    std::vector<std::function<void()>> m_steps;
};


QMdiArea* areaFor(const QWidget* form, QMdiArea* area)
{
    if (area)
        return area;
    if (QMdiSubWindow* sub = subWindowOf(form))
        return sub->mdiArea();
    return nullptr;
}

// The size the child forms measure themselves against: the part of the
// main window that shows the child windows, below the menu bar and beside
// the shortcut panel, so that the close image and the centred content stay
// in view.
QSize mainSizePixels(const QMdiArea* area)
{
    return area->viewport()->size();
}

QSize mainSizeTwips(const QMdiArea* area)
{
    const QSize px = mainSizePixels(area);
    return {pixelsToTwips(px.width()), pixelsToTwips(px.height())};
}

void setBorderless(QMdiSubWindow* sub, bool borderless)
{
    const Qt::WindowFlags flags = borderless ? Qt::SubWindow | Qt::FramelessWindowHint : Qt::SubWindow;
    if (sub->windowFlags() != flags)
        sub->setWindowFlags(flags);
}

// Hooks the form to the sub-window it is put into (after construction):
// `activate` runs each time that sub-window becomes the active one.
class ActivationHook : public QObject {
public:
    ActivationHook(QWidget* form, std::function<void()> activate)
        : QObject(form), m_form(form), m_activate(std::move(activate))
    {
        form->installEventFilter(this);
        watch();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::ParentChange)
            watch();
        return false;
    }

private:
    void watch()
    {
        auto* sub = qobject_cast<QMdiSubWindow*>(m_form->parentWidget());
        if (sub == m_sub)
            return;
        if (m_sub)
            disconnect(m_sub, nullptr, this, nullptr);
        m_sub = sub;
        if (!m_sub)
            return;
        connect(m_sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
                        m_activate();
                });
    }

    QWidget* m_form;
    std::function<void()> m_activate;
    QPointer<QMdiSubWindow> m_sub;
};

// --- the focus of a form in view ---------------------------------------------

const QString kFocusKeeperName = QStringLiteral("corvans.focusKeeper");

// A control the user types into or chooses in; a locked box, a button or a
// grid is not one.
bool takesTyping(const QWidget* w)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return !edit->isReadOnly();
    if (qobject_cast<const QComboBox*>(w) || qobject_cast<const QCheckBox*>(w)
        || qobject_cast<const QRadioButton*>(w))
        return true;
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w))
        return !spin->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->isReadOnly();
    return false;
}

// In a group of options the focus belongs on the one that is on: a Space
// on any other would switch the choice.
QWidget* checkedOptionOf(QWidget* w)
{
    const auto* option = qobject_cast<const QRadioButton*>(w);
    if (!option || option->isChecked())
        return w;
    QList<QAbstractButton*> group;
    if (option->group() && option->group()->exclusive())
        group = option->group()->buttons();
    else if (option->autoExclusive() && w->parentWidget())
        for (auto* sibling : w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (sibling->autoExclusive() && !sibling->group())
                group << sibling;
    for (QAbstractButton* other : group)
        if (other->isChecked() && other->isVisible() && other->isEnabled())
            return other;
    return w;
}

// A control of the form that shows and can hold the focus.
bool holdsFocusInView(const QWidget* form, const QWidget* w)
{
    return w && w != form && form->isAncestorOf(w) && w->isVisible() && w->isEnabled()
           && w->focusPolicy() != Qt::NoFocus;
}

// Whether the form is the child window in front, in the active main window.
bool inFront(QWidget* form)
{
    if (!form->isVisible() || IsMinimized(form) || !form->window()->isActiveWindow())
        return false;
    QMdiSubWindow* sub = subWindowOf(form);
    return !sub || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() == sub;
}

enum class FocusRule { InView, ReadyToType };

// `atShow`: the focus when the command had shown the form. A control of the
// form that took the focus since (the form's own activation, the user) keeps
// it.
void settleFocus(QWidget* form, FocusRule rule, const QWidget* atShow)
{
    if (!form || !inFront(form))
        return;
    QWidget* focus = QApplication::focusWidget();
    if (holdsFocusInView(form, focus)) {
        if (QWidget* option = checkedOptionOf(focus); option != focus) {
            option->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (focus != atShow)
        rule = FocusRule::InView;
    if (holdsFocusInView(form, focus) && (rule == FocusRule::InView || takesTyping(focus)))
        return;
    QWidget* target = firstReadyControl(form);
    if (!target || target == focus)
        return;
    // A locked box or a button keeps the focus when nothing better shows.
    if (holdsFocusInView(form, focus) && !takesTyping(target))
        return;
    target->setFocus(Qt::OtherFocusReason);
}

// Settles the focus once the activation's own handlers (which run after the
// events of the activation) have run.
void settleFocusLater(QWidget* form, FocusRule rule)
{
    QPointer<QWidget> atShow = QApplication::focusWidget();
    QTimer::singleShot(0, form, [form, rule, atShow] { settleFocus(form, rule, atShow); });
}

// --- the form in front after another goes -------------------------------------

// The sub-windows of one area in the order they were last active, the most
// recent first, and the handing back of the front when the one in front
// goes. The area's own activation history cannot serve: when the window
// in front closes, the area takes it off its list and activates the next
// one in creation order, which then counts as the most recent.
class FrontHistory : public QObject {
public:
    static inline const QString kName = QStringLiteral("corvans.frontHistory");

    static FrontHistory* of(QMdiArea* area)
    {
        auto* history = area->findChild<FrontHistory*>(kName, Qt::FindDirectChildrenOnly);
        return history ? history : new FrontHistory(area);
    }

    void watch(QMdiSubWindow* sub)
    {
        if (m_watched.contains(sub))
            return;
        m_watched.insert(sub);
        connect(sub, &QObject::destroyed, this, [this, sub] { m_watched.remove(sub); });
        sub->installEventFilter(this);
        if (m_area->activeSubWindow() == sub)
            toFront(sub);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_area->viewport()) {
            // An accepted close takes the sub-window off the area's list
            // (it is still shown): the front goes back before the area
            // activates a window of its own choosing.
            if (event->type() == QEvent::ChildRemoved && static_cast<QChildEvent*>(event)->child() == front())
                handBack(front());
            return false;
        }
        // A hide that comes with the main window's own is no going.
        if (event->type() == QEvent::Hide && !event->spontaneous() && watched == front())
            handBack(front());
        return false;
    }

private:
    explicit FrontHistory(QMdiArea* area) : QObject(area), m_area(area)
    {
        setObjectName(kName);
        area->viewport()->installEventFilter(this);
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            if (sub)
                toFront(sub);
        });
    }

    QMdiSubWindow* front() const
    {
        for (const auto& sub : m_order)
            if (sub)
                return sub;
        return nullptr;
    }

    void toFront(QMdiSubWindow* sub)
    {
        m_order.removeIf([sub](const QPointer<QMdiSubWindow>& s) { return !s || s == sub; });
        m_order.prepend(sub);
    }

    // The sub-window active last before `going` that is still in the area,
    // shown and not minimised, comes to the front and gets back its focus.
    void handBack(QMdiSubWindow* going)
    {
        const QList<QMdiSubWindow*> inArea = m_area->subWindowList();
        for (const auto& sub : std::as_const(m_order)) {
            if (sub && sub != going && inArea.contains(sub) && !sub->isHidden() && !sub->isMinimized()) {
                m_area->setActiveSubWindow(sub);
                return;
            }
        }
    }

    QMdiArea* m_area;
    QList<QPointer<QMdiSubWindow>> m_order;
    QSet<QObject*> m_watched;
};

}  // namespace

void handFrontBackWhenGone(QMdiSubWindow* sub)
{
    if (QMdiArea* area = sub ? sub->mdiArea() : nullptr)
        FrontHistory::of(area)->watch(sub);
}

QMdiSubWindow* subWindowOf(const QWidget* form)
{
    for (QWidget* w = form ? form->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return nullptr;
}

void FitFormToMainWindow(QWidget* form, QMdiArea* area)
{
    if (!form)
        return;
    QMdiSubWindow* sub = subWindowOf(form);
    if (!sub && area) {
        sub = area->addSubWindow(form);
        handFrontBackWhenGone(sub);
    }
    area = areaFor(form, area);
    if (!sub || !area)
        return;
    setBorderless(sub, true);
    if (sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        sub->setWindowState(Qt::WindowNoState);
    const QSize main = mainSizePixels(area);
    sub->setGeometry(0, 0, main.width(), main.height());
}

void FitFormToMainWindowWithClose(QWidget* form, QWidget* imgCancel, QMdiArea* area)
{
    FitFormToMainWindow(form, area);
    area = areaFor(form, area);
    if (!imgCancel || !area)
        return;
    const int left = mainSizeTwips(area).width() - layout::CloseImageFromRight;
    imgCancel->move(twipsToPixels(left), imgCancel->y());
}

void CenterOuterFrame(QWidget* form, QWidget* fraOuter, QMdiArea* area)
{
    if (!fraOuter)
        return;
    area = areaFor(form, area);
    if (!area)
        area = areaFor(fraOuter, nullptr);
    if (!area)
        return;
    const QSize main = mainSizeTwips(area);
    const int top = twipsToPixels(layout::outerFrameTop(main.height(), pixelsToTwips(fraOuter->height())));
    const int left = twipsToPixels(layout::outerFrameLeft(main.width(), pixelsToTwips(fraOuter->width())));
    fraOuter->move(left, top);
}

void FormatTitleLabel(QLabel* lbl, QWidget* fra)
{
    if (!lbl || !fra)
        return;
    const layout::Rect r = layout::titleLabel(pixelsToTwips(fra->width()));
    lbl->setGeometry(twipsToPixels(r.left), twipsToPixels(r.top), twipsToPixels(r.width),
                     twipsToPixels(r.height));
    lbl->setAutoFillBackground(true);
    QPalette p = lbl->palette();
    p.setColor(QPalette::Window, TitleColor);
    p.setColor(QPalette::WindowText, White);
    lbl->setPalette(p);
}

void FormatTitleBar(QLabel* lblTitle, QWidget* frTitle, QWidget* imgMinimize, QWidget* imgCancel)
{
    FormatTitleLabel(lblTitle, frTitle);
    if (imgMinimize)
        imgMinimize->hide();
    if (imgCancel && frTitle)
        imgCancel->move(twipsToPixels(layout::titleBarCloseLeft(pixelsToTwips(frTitle->width()))),
                        twipsToPixels(layout::titleBarCloseTop(pixelsToTwips(frTitle->height()))));
    // The close image stands in the title frame: the title band gives way
    // on both sides, so that the image covers none of it and the title
    // stays centred.
    if (lblTitle && imgCancel && imgCancel->parentWidget() == lblTitle->parentWidget()) {
        constexpr int gap = 4;
        const QRect band = lblTitle->geometry();
        const int overlap = band.right() + 1 + gap - imgCancel->x();
        if (overlap > 0 && band.width() > 2 * overlap
            && band.intersects(QRect(band.left(), imgCancel->y(), band.width(), imgCancel->height())))
            lblTitle->setGeometry(band.adjusted(overlap, 0, -overlap, 0));
    }
}

// The minimised flag of one child form and the handlers of its two images.
class ChildWindow : public QObject {
public:
    ChildWindow(QWidget* form, TitleImage* imgMinimize, TitleImage* imgCancel, const QString& shortTitle)
        : QObject(form), m_form(form), m_imgMinimize(imgMinimize), m_imgCancel(imgCancel), m_shortTitle(shortTitle)
    {
        if (imgMinimize)
            connect(imgMinimize, &TitleImage::clicked, this, &ChildWindow::minimize);
        if (imgCancel)
            connect(imgCancel, &TitleImage::clicked, this, &ChildWindow::close);
        watchSubWindow();
    }

    bool isMinimized = false;

    void minimize()
    {
        watchSubWindow();
        isMinimized = false;
        // The control the clerk was in, for the form's return.
        QWidget* focus = QApplication::focusWidget();
        m_focusBeforeMinimize = focus && m_form->isAncestorOf(focus) ? focus : m_form->focusWidget();
        if (m_sub) {
            setBorderless(m_sub, false);
            m_sub->setWindowTitle(m_shortTitle);
            m_sub->showMinimized();
        }
        isMinimized = true;
    }

    // Restored at once, refitted, and the control that had the focus when
    // the form was minimised gets it back.
    bool restore()
    {
        watchSubWindow();
        if (!m_sub || !m_sub->isMinimized())
            return false;
        m_sub->showNormal();
        refitIfRestored();
        QPointer<QWidget> focus = std::exchange(m_focusBeforeMinimize, nullptr);
        if (focus && holdsFocusInView(m_form, focus))
            focus->setFocus(Qt::OtherFocusReason);
        return true;
    }

    void close()
    {
        if (QMdiSubWindow* sub = subWindowOf(m_form))
            sub->close();
        else
            m_form->close();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_sub && isMinimized
            && (event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)) {
            // Refit once the sub-window has finished its own restore.
            QTimer::singleShot(0, this, &ChildWindow::refitIfRestored);
        }
        return false;
    }

private:
    void watchSubWindow()
    {
        QMdiSubWindow* sub = subWindowOf(m_form);
        if (sub == m_sub)
            return;
        if (m_sub)
            m_sub->removeEventFilter(this);
        m_sub = sub;
        if (m_sub)
            m_sub->installEventFilter(this);
    }

    void refitIfRestored()
    {
        if (!isMinimized || !m_sub || m_sub->isMinimized() || m_refitting)
            return;
        m_refitting = true;
        setBorderless(m_sub, true);
        m_sub->setWindowTitle(QString());
        if (m_imgCancel) {
            FitFormToMainWindowWithClose(m_form, m_imgCancel);
            // The minimise image stays beside the close image.
            if (m_imgMinimize && m_imgMinimize->parentWidget() == m_imgCancel->parentWidget())
                m_imgMinimize->move(m_imgCancel->x() - m_imgMinimize->width() - 4, m_imgCancel->y());
        } else {
            FitFormToMainWindow(m_form);
        }
        m_refitting = false;
    }

    QWidget* m_form;
    QPointer<QWidget> m_imgMinimize;
    QPointer<QWidget> m_imgCancel;
    QString m_shortTitle;
    QPointer<QMdiSubWindow> m_sub;
    QPointer<QWidget> m_focusBeforeMinimize;
    bool m_refitting = false;
};

ChildWindow* attachChildWindow(QWidget* form, TitleImage* imgMinimize, TitleImage* imgCancel,
                               const QString& shortTitle)
{
    return form ? new ChildWindow(form, imgMinimize, imgCancel, shortTitle) : nullptr;
}

bool restoreMinimizedForm(QWidget* form)
{
    if (!form)
        return false;
    for (QObject* child : form->children())
        if (auto* window = dynamic_cast<ChildWindow*>(child))
            return window->restore();
    QMdiSubWindow* sub = subWindowOf(form);
    if (!sub || !sub->isMinimized())
        return false;
    sub->showNormal();
    return true;
}

bool IsMinimized(const QWidget* form)
{
    if (!form)
        return false;
    for (QObject* child : form->children())
        if (auto* window = dynamic_cast<ChildWindow*>(child))
            return window->isMinimized;
    return false;
}

void onActivate(QWidget* form, std::function<void()> handler)
{
    // After the activation's own events have run.
    new ActivationHook(form, [form, handler = std::move(handler)] { QTimer::singleShot(0, form, handler); });
}

void keepFocusInView(QWidget* form)
{
    if (!form || form->findChild<QObject*>(kFocusKeeperName, Qt::FindDirectChildrenOnly))
        return;
    auto* keeper = new ActivationHook(form, [form] { settleFocusLater(form, FocusRule::InView); });
    keeper->setObjectName(kFocusKeeperName);
}

void focusShownForm(QWidget* form)
{
    if (form)
        settleFocusLater(form, FocusRule::ReadyToType);
}

QWidget* firstReadyControl(QWidget* form)
{
    if (!form)
        return nullptr;
    // The tab order from the form on: what a first Tab would reach, and the
    // first of those that takes typing.
    QWidget* firstShown = nullptr;
    QWidget* w = form->nextInFocusChain();
    for (int steps = 0; w && w != form && steps < 10000; w = w->nextInFocusChain(), ++steps) {
        if (!holdsFocusInView(form, w) || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (takesTyping(w))
            return checkedOptionOf(w);
        if (!firstShown)
            firstShown = w;
    }
    return firstShown;
}

void onFirstShow(QWidget* form, std::function<void()> steps)
{
    auto* watcher = static_cast<FirstShow*>(form->findChild<QObject*>(kFirstShowName, Qt::FindDirectChildrenOnly));
    if (!watcher)
        watcher = new FirstShow(form);
    watcher->add(std::move(steps));
}

}  // namespace corvans::forms
