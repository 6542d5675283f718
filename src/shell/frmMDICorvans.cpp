#include "shell/frmMDICorvans.h"

#include "platform/db/OpenDatabase.h"
#include "platform/core/Decimal.h"
#include "users/UserRights.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/Messages.h"
#include "platform/forms/KeyFilters.h"
#include "platform/forms/PictureButton.h"
#include "shell/MainMenu.h"
#include "shell/SharedState.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

namespace corvans {

namespace {

// The left panel's labels sit at fixed places, in twips at 15 per pixel.
constexpr int kLabelLeft = 120 / 15;
constexpr int kLabelTop = 1920 / 15;
constexpr int kLabelStep = 480 / 15;
constexpr int kLabelWidth = 1335 / 15;
constexpr int kLabelHeight = 255 / 15;

// A label is live exactly while it is enabled: the pointing hand and the
// bright text come and go with it.
class PanelLabelWidget : public QLabel {
public:
    PanelLabelWidget(const QString& text, std::function<void()> onClick, QWidget* parent)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        showLive();
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && m_onClick)
            m_onClick();
        QLabel::mouseReleaseEvent(event);
    }
    void changeEvent(QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            showLive();
        QLabel::changeEvent(event);
    }

private:
    void showLive() { setCursor(isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor); }

    std::function<void()> m_onClick;
};

// Hands the menu's shortcut keys to the menu before any control of the
// window sees them. A box announces Ctrl+A and Ctrl+C as keys of its own
// (select-all, copy), which would keep the shortcut from running; the
// announcement is refused here, so the menu acts. A key whose command is
// switched off is then not turned into select-all or copy either: it reaches
// no control of the window, and does nothing.
class MenuKeysFirst : public QObject {
public:
    explicit MenuKeysFirst(frmMDICorvans* window) : QObject(window), m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        // Only the window's own controls: a message box, the log-on or the
        // About box is a window of its own and keeps its keys.
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window)
            return false;
        if (!m_window->isMenuKey(static_cast<QKeyEvent*>(event)->keyCombination()))
            return false;
        // Refused as the control's own key, the shortcut runs; a key press
        // comes only when it did not, and is dropped.
        event->setAccepted(type == QEvent::KeyPress);
        return true;
    }

private:
    frmMDICorvans* m_window;
};

}  // namespace

namespace {
frmMDICorvans* g_mainWindow = nullptr;
}

frmMDICorvans* MainWindow()
{
    return g_mainWindow;
}

int reportZoomForScreenWidth(int widthPixels, int twipsPerPixel)
{
    const Decimal twips = Decimal(widthPixels) * Decimal(twipsPerPixel);
    return int(twips.divided(Decimal(130), 0, Rounding::HalfEven).toInt64().value_or(0));
}

frmMDICorvans::frmMDICorvans(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDICorvans"));
    g_mainWindow = this;
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(QColor(0x40, 0x40, 0x40));
    setCentralWidget(m_mdi);
    buildMenu();
    buildLeftPanel();
    new MenuKeysFirst(this);
    setMinimumSize(800, 600);
}

frmMDICorvans::~frmMDICorvans()
{
    if (g_mainWindow == this)
        g_mainWindow = nullptr;
}

void frmMDICorvans::buildMenu()
{
    // Walk the table keeping the open menu of each level.
    QMenu* open[5] = {};
    for (const MenuEntry& e : menuEntries()) {
        const QString name = QString::fromLatin1(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        QAction* action = nullptr;
        const bool hasChildren = [&] {
            const auto& all = menuEntries();
            const auto idx = &e - all.data();
            return size_t(idx + 1) < all.size() && all[idx + 1].level > e.level;
        }();
        if (e.level == 1) {
            open[1] = menuBar()->addMenu(caption);
            action = open[1]->menuAction();
        } else if (e.isSeparator()) {
            action = open[e.level - 1]->addSeparator();
        } else if (hasChildren) {
            open[e.level] = open[e.level - 1]->addMenu(caption);
            action = open[e.level]->menuAction();
        } else {
            action = open[e.level - 1]->addAction(caption);
            if (e.shortcut != QKeyCombination()) {
                action->setShortcut(QKeySequence(e.shortcut));
                m_menuKeys << e.shortcut;
            }
            action->setShortcutContext(Qt::WindowShortcut);
            action->setEnabled(false);  // until a handler is given
            connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
            // Shortcuts of actions inside menus work only when the actions
            // also belong to the window.
            addAction(action);
        }
        action->setObjectName(name);
        action->setVisible(!e.hidden);
        if (e.hidden)
            m_hiddenEntries.insert(name);
        m_actions.insert(name, action);
    }
}

void frmMDICorvans::buildLeftPanel()
{
    m_picLeft = new QWidget(this);
    m_picLeft->setObjectName(QStringLiteral("picLeft"));
    m_picLeft->setFixedWidth(kLabelLeft * 2 + kLabelWidth + 60);
    m_picLeft->setAutoFillBackground(true);
    QPalette pal = m_picLeft->palette();
    pal.setColor(QPalette::Window, QColor(128, 64, 0));
    pal.setColor(QPalette::WindowText, Qt::white);
    // A switched-off label is dimmed into the panel, as a menu entry greys.
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(176, 128, 80));
    m_picLeft->setPalette(pal);
    int top = kLabelTop;
    for (const PanelLabel& l : panelLabels()) {
        const QString labelName = QString::fromLatin1(l.name);
        auto* label = new PanelLabelWidget(QString::fromUtf8(l.caption),
                                           [this, labelName] { clickLabel(labelName); }, m_picLeft);
        label->setObjectName(labelName);
        label->setGeometry(kLabelLeft, top, kLabelWidth + 60, kLabelHeight + 4);
        top += kLabelStep;
        // The label follows its command's action, so whatever switches the
        // command (a handler given, a fixed rule, the user's rights) switches
        // the label the same way. A label without a command stays off.
        QAction* action = l.command ? menuAction(QString::fromLatin1(l.command)) : nullptr;
        label->setEnabled(action && action->isEnabled());
        if (action)
            connect(action, &QAction::enabledChanged, label, &QWidget::setEnabled);
    }
    // The panel sits at the left edge, beside the MDI area.
    auto* holder = new QWidget(this);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_picLeft);
    layout->addWidget(m_mdi, 1);
    setCentralWidget(holder);
}

QAction* frmMDICorvans::menuAction(const QString& name) const
{
    return m_actions.value(name, nullptr);
}

void frmMDICorvans::setCommand(const QString& name, Command command)
{
    m_commands.insert(name, std::move(command));
    if (QAction* a = menuAction(name))
        a->setEnabled(true);
}

void frmMDICorvans::runCommand(const QString& name)
{
    QAction* action = menuAction(name);
    if (!action || !(action->isEnabled() || m_hiddenEntries.contains(name)))
        return;
    const auto it = m_commands.constFind(name);
    if (it != m_commands.constEnd() && *it)
        (*it)();
}

void frmMDICorvans::setFormOpener(const QString& name, Command open)
{
    m_openers.insert(name, std::move(open));
}

bool frmMDICorvans::openForm(const QString& name)
{
    const auto it = m_openers.constFind(name);
    if (it == m_openers.constEnd() || !*it)
        return false;
    (*it)();
    return true;
}

void frmMDICorvans::clickLabel(const QString& labelName)
{
    // A label obeys the same switch as its command (and the panel's, which
    // is off for a common user): an off label does nothing.
    const QWidget* label = m_picLeft->findChild<QWidget*>(labelName);
    if (!label || !label->isEnabled())
        return;
    for (const PanelLabel& l : panelLabels()) {
        if (labelName == QLatin1String(l.name)) {
            if (l.command)
                runCommand(QString::fromLatin1(l.command));
            return;
        }
    }
}

void frmMDICorvans::Load()
{
    setWindowTitle(MainTitle);
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int width = screen ? screen->geometry().width() : 1024;
    ReportZoom = reportZoomForScreenWidth(width);
    TodayDate = QDate::currentDate();
    m_picLeft->setEnabled(CurrentUserType != QLatin1String("COMMON USER"));
    // The two fixed rules: END YEAR PROCESSING for two user names only, the
    // brokerage menu for nobody.
    if (QAction* a = menuAction(QStringLiteral("mnuEndYearProcessing")))
        a->setEnabled(hasCommand(QStringLiteral("mnuEndYearProcessing"))
                      && (CurrentUserName == QLatin1String("ADMINISTRATOR")
                          || CurrentUserName == QLatin1String("QUILLMARK")));
    if (QAction* a = menuAction(QStringLiteral("mnuBrokeryInvoice")))
        a->setEnabled(false);
}

void frmMDICorvans::adoptChild(QWidget* form)
{
    // Closing the sub-window unloads the form: both are deleted, and the
    // next command loads a fresh instance.
    QMdiSubWindow* sub = m_mdi->addSubWindow(form, Qt::FramelessWindowHint);
    sub->setAttribute(Qt::WA_DeleteOnClose, true);
    forms::handFrontBackWhenGone(sub);
    forms::keepFocusInView(form);
}

void frmMDICorvans::showChild(QWidget* form)
{
    QMdiSubWindow* sub = nullptr;
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        if (w->widget() == form)
            sub = w;
    }
    if (!sub) {
        adoptChild(form);
        return showChild(form);
    }
    // A minimised form comes back as it was before it was minimised.
    forms::restoreMinimizedForm(form);
    sub->show();
    form->show();
    sub->raise();
    m_mdi->setActiveSubWindow(sub);
    forms::focusShownForm(form);
}

void frmMDICorvans::closeEvent(QCloseEvent* event)
{
    if (messages().question(QStringLiteral("Are you sure you want to close the Software..."))) {
        event->accept();
        QApplication::exit(0);
    } else {
        event->ignore();
    }
}

void ApplyUserRights(frmMDICorvans& window)
{
    const auto menu = admin::loadRights(connection(), CurrentUserName);
    if (!menu)
        return;
    for (const QString& name : admin::deniedNames(*menu)) {
        // Names are not trimmed: " mnuBackUp" denies nothing.
        if (QAction* action = window.menuAction(name))
            action->setEnabled(false);
    }
}

// ---------------------------------------------------------------- About box

QString programVersion()
{
    return QStringLiteral(CORVANS_VERSION);
}

QStringList aboutRunDetails()
{
    QStringList lines{QStringLiteral("Version %1").arg(programVersion())};
    if (!DatabaseName.isEmpty())
        lines << QStringLiteral("Year: %1").arg(DatabaseName);
    if (!CurrentUserName.isEmpty())
        lines << QStringLiteral("User: %1").arg(CurrentUserName);
    // Read from the open connection, not from what was typed at start-up.
    if (DbConnection) {
        const db::OpenDatabase open = db::describe(*DbConnection);
        if (open.engine == db::Engine::SQLite)
            lines << QStringLiteral("Data folder: %1")
                         .arg(QDir::toNativeSeparators(QFileInfo(open.sqliteFile).absolutePath()));
        else
            lines << QStringLiteral("Server: %1:%2").arg(open.server.host).arg(open.server.port);
    }
    return lines;
}

frmAboutCorvansSoft::frmAboutCorvansSoft(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("frmAboutCorvansSoft"));
    setWindowTitle(QStringLiteral("CORVANS SOFT"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(QStringLiteral("<h2>CORVANS SOFT</h2><p>Accounts and trade documents "
                                              "for pulses traders.</p>"),
                               this);
    picture->setAlignment(Qt::AlignCenter);
    layout->addWidget(picture);
    auto* details = new QLabel(aboutRunDetails().join(u'\n'), this);
    details->setObjectName(QStringLiteral("lblDetails"));
    details->setAlignment(Qt::AlignCenter);
    details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(details);
    auto* cmdOk = new forms::PictureButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    connect(cmdOk, &forms::PictureButton::clicked, this, &QWidget::close);
    connect(cmdOk, &forms::PictureButton::keyPressed, this, [this](int key) {
        if (key == forms::keys::Enter)
            close();
    });
    layout->addWidget(cmdOk, 0, Qt::AlignCenter);
    resize(420, 220);
}

void frmAboutCorvansSoft::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace corvans
