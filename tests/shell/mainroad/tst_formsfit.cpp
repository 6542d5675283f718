// Every child form fits the smallest screens the program supports: opened
// through its menu command in a 1366 x 768 (and a 1280 x 1024) main window
// with the left panel shown, each visible control lies inside the part of the main window that
// shows the child windows and inside every frame that holds it, no caption
// or button text is cut, no two controls overlap, and the minimise image
// stands beside the close image at the right of the title band.

#include "admin/Backup.h"
#include "admin/frmIdentification.h"
#include "admin/frmUserRights.h"
#include "app/Commands.h"
#include "platform/forms/PictureButton.h"
#include "shell/MainMenu.h"
#include "shell/SharedState.h"
#include "shell/frmMDICorvans.h"
#include "support/RecordingMessages.h"
#include "AdminSession.h"
#include "support/TestDatabase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTextEdit>

using namespace corvans;
using corvans::admin::setSaveFileDialog;

namespace {

// The controls a user reads or works with; what sits inside one of them (a
// combo box's line edit, a grid's scroll bars) belongs to it.
bool isControl(const QWidget* w)
{
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w)
        || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w)
        || qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QProgressBar*>(w) || qobject_cast<const forms::PictureButton*>(w)
        || qobject_cast<const forms::TitleImage*>(w);
}

QString nameOf(const QWidget* w)
{
    const QString name = w->objectName();
    return name.isEmpty() ? QStringLiteral("<%1>").arg(QString::fromLatin1(w->metaObject()->className())) : name;
}

// The visible controls of a form, outermost first; none lies inside another.
QList<QWidget*> controlsOf(QWidget* form)
{
    QList<QWidget*> found;
    QList<QWidget*> open{form};
    while (!open.isEmpty()) {
        QWidget* parent = open.takeFirst();
        for (QObject* child : parent->children()) {
            auto* w = qobject_cast<QWidget*>(child);
            if (!w || w->isWindow() || !w->isVisibleTo(form))
                continue;
            if (isControl(w))
                found << w;
            else
                open << w;
        }
    }
    return found;
}

// The text a control shows on one line, with the room it has for it; an
// empty text when it shows none or wraps it.
struct ShownText {
    QString text;
    QFont font;
    int room = 0;
    int height = 0;
};

ShownText shownText(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText
            || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
            return {};
        const int margins = 2 * label->margin() + std::max(label->indent(), 0);
        return {label->text(), label->font(), label->contentsRect().width() - margins,
                label->contentsRect().height() - 2 * label->margin()};
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
        // The program's buttons draw their caption 4 pixels in from each side.
        int room = button->width() - 8;
        if (!button->icon().isNull())
            room -= button->iconSize().width() + 8;
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
            room = button->width() - button->style()->pixelMetric(QStyle::PM_IndicatorWidth) - 8;
        return {button->text(), button->font(), room, button->height() - 4};
    }
    if (const auto* picture = qobject_cast<const forms::PictureButton*>(w))
        if (picture->pixmap().isNull())
            return {picture->text(), picture->font(), picture->width(), picture->height()};
    return {};
}

// The caption a button draws: the toolkit takes a single "&" as the mark of
// the shortcut letter after it and draws "&&" as one "&".
QString drawnCaption(const QString& text)
{
    QString drawn;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        else if (text[i] == QLatin1Char('&'))
            continue;
        drawn += text[i];
    }
    return drawn;
}

// A single "&" before a blank or at the end stands for itself in a caption,
// but the toolkit takes it as a shortcut mark and draws an underlined blank.
bool losesAnAmpersand(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (i + 1 == text.size() || text[i + 1].isSpace())
            return true;
    }
    return false;
}

// What does not fit on one form, one line per fault.
QStringList faultsOf(QWidget* form, const QMdiArea* area)
{
    QStringList faults;
    const QString formName = form->objectName();
    const QRect shown = QRect(area->viewport()->mapTo(area->window(), QPoint(0, 0)), area->viewport()->size());
    const QList<QWidget*> controls = controlsOf(form);
    if (controls.isEmpty())
        faults << QStringLiteral("%1: no visible control").arg(formName);
    for (QWidget* c : controls) {
        const QString where = formName + QStringLiteral(": ") + nameOf(c);
        const QRect inWindow(c->mapTo(area->window(), QPoint(0, 0)), c->size());
        if (!shown.contains(inWindow))
            faults << QStringLiteral("%1 at (%2,%3 %4x%5) is outside the visible area (%6,%7 %8x%9)")
                          .arg(where)
                          .arg(inWindow.x()).arg(inWindow.y()).arg(inWindow.width()).arg(inWindow.height())
                          .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
        // Inside every frame that holds it, up to the form.
        for (QWidget* frame = c->parentWidget(); frame && frame != form->parentWidget();
             frame = frame->parentWidget()) {
            const QRect inFrame(c->mapTo(frame, QPoint(0, 0)), c->size());
            if (!frame->rect().contains(inFrame)) {
                faults << QStringLiteral("%1 sticks out of %2").arg(where, nameOf(frame));
                break;
            }
        }
        const ShownText text = shownText(c);
        if (qobject_cast<const QAbstractButton*>(c) && losesAnAmpersand(text.text))
            faults << QStringLiteral("%1 \"%2\" draws its \"&\" as a shortcut mark").arg(where, text.text);
        if (!text.text.isEmpty()) {
            const QFontMetrics metrics(text.font);
            const QString plain = drawnCaption(text.text);
            const int needed = metrics.horizontalAdvance(plain);
            if (needed > text.room)
                faults << QStringLiteral("%1 \"%2\" needs %3 pixels, has %4")
                              .arg(where, text.text).arg(needed).arg(text.room);
            if (metrics.height() > text.height)
                faults << QStringLiteral("%1 \"%2\" is %3 pixels high, has %4")
                              .arg(where, text.text).arg(metrics.height()).arg(text.height);
        }
    }
    // The minimise image stands just left of the close image, level with
    // it, both at the right of the title band (a form without a minimise
    // image shows the close image alone).
    forms::TitleImage* minimize = nullptr;
    forms::TitleImage* close = nullptr;
    for (QWidget* c : controls)
        if (auto* image = qobject_cast<forms::TitleImage*>(c))
            (image->kind() == forms::TitleImage::Minimize ? minimize : close) = image;
    if (minimize && close) {
        const QRect m(minimize->mapTo(form, QPoint(0, 0)), minimize->size());
        const QRect x(close->mapTo(form, QPoint(0, 0)), close->size());
        const int gap = x.left() - m.right() - 1;
        if (m.top() != x.top() || gap < 0 || gap > 8 || x.center().x() < form->width() / 2)
            faults << QStringLiteral("%1: imgMinimize at (%2,%3) is not beside imgCancel at (%4,%5) at the right")
                          .arg(formName)
                          .arg(m.x()).arg(m.y()).arg(x.x()).arg(x.y());
    }
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QRect a(controls[i]->mapTo(form, QPoint(0, 0)), controls[i]->size());
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QRect b(controls[j]->mapTo(form, QPoint(0, 0)), controls[j]->size());
            if (a.intersects(b))
                faults << QStringLiteral("%1: %2 overlaps %3").arg(formName, nameOf(controls[i]), nameOf(controls[j]));
        }
    }
    return faults;
}

}  // namespace

class TestFormsFit : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDatabase> m_db;

private slots:
    void init()
    {
        m_db = test::logOnAdministrator();
    }
    void cleanup() { test::logOff(m_db); }

    void everyFormFitsTheSmallestScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1366 x 768") << QSize(1366, 768);
        QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    }

    // Each command that shows a child form, then the forms the password
    // check leads to; every form is checked on its own and closed again.
    void everyFormFitsTheSmallestScreen()
    {
        QFETCH(QSize, screen);
        test::RecordingMessages shown;
        const auto previous = setSaveFileDialog([](QWidget*, const QString&, const QString&) { return QString(); });
        frmMDICorvans window;
        registerCommands(window);
        window.Load();
        window.resize(screen);
        window.show();
        test::settle();
        QCOMPARE(window.size(), screen);
        QVERIFY(window.picLeft()->isVisible());
        QMdiArea* area = window.mdiArea();

        QStringList faults;
        QStringList checked;
        const auto checkActive = [&](const QString& opener) {
            test::settle();
            QMdiSubWindow* sub = area->activeSubWindow();
            if (!sub || !sub->widget() || !sub->isVisible())
                return;
            QWidget* form = sub->widget();
            checked << opener;
            // For a look by eye: CORVANS_FORM_SHOTS names a folder that
            // gets a picture of the main window with each form.
            if (const QString shots = qEnvironmentVariable("CORVANS_FORM_SHOTS"); !shots.isEmpty())
                window.grab().save(QDir(shots).filePath(
                    QStringLiteral("%1 %2x%3.png").arg(opener).arg(screen.width()).arg(screen.height())));
            for (const QString& f : faultsOf(form, area))
                faults << opener + QStringLiteral(" / ") + f;
            // Gone without its close question (the voucher form asks one):
            // the next command loads the form afresh.
            delete sub;
            test::settle();
        };

        for (const MenuEntry& e : menuEntries()) {
            const QString name = QString::fromLatin1(e.name);
            if (!window.hasCommand(name))
                continue;
            window.runCommand(name);
            checkActive(name);
            // A command that showed no child form (a report, a box) leaves
            // nothing behind to be checked under the next one's name.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w != &window && w->isVisible())
                    w->close();
        }
        // The forms behind the password check, as an accepted password opens them.
        using Command = frmIdentification::Command;
        const std::pair<const char*, Command> guarded[] = {
            {"mnuUpdateUser", Command::UpdateUser},
            {"mnuClosingDate", Command::ClosingDate},
            {"mnuEndYearProcessing", Command::EndYear},
            {"mnuPModifyBalance", Command::ModifyBalance},
        };
        for (const auto& [name, command] : guarded) {
            window.runCommand(QString::fromLatin1(name));
            test::settle();
            auto& identification = window.childForm<frmIdentification>();
            QVERIFY2(identification.accepted, name);
            identification.accepted(command);
            checkActive(QString::fromLatin1(name) + QStringLiteral(" accepted"));
            for (QMdiSubWindow* sub : area->subWindowList())
                delete sub;
        }
        auto& rights = window.childForm<frmUserRights>();
        rights.GetRules(QStringLiteral("ADMINISTRATOR"));
        window.showChild(&rights);
        checkActive(QStringLiteral("rights of a user"));
        setSaveFileDialog(previous);

        // The document forms, the voucher form in each of its kinds, the
        // report and the administration forms all came up.
        for (const char* expected : {"mnuEnterPurchaseInvoice", "mnuEnterPurchaseChana", "mnuModifyPurchaseInvoice",
                                     "mnujournalvoucher", "mnuModifyVoucher", "mnuCreateAccount",
                                     "mnuTrialBalance", "mnuCreateNewUser", "mnuClosingDate accepted"})
            QVERIFY2(checked.contains(QString::fromLatin1(expected)), expected);
        // One line per fault: the whole list, whatever its length.
        for (const QString& f : faults)
            qWarning().noquote() << f;
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults on %2 forms checked, listed above")
                                                  .arg(faults.size())
                                                  .arg(checked.size())));
    }

    // Options whose caption holds "&" as a character draw it as written.
    void ampersandsDrawAsWritten_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("caption");
        QTest::newRow("profit and loss") << "mnuProfitAndLoss" << "frmProfitAndLoss" << "PROFIT & LOSS";
        QTest::newRow("comparison reports") << "mnuComparisonReports" << "frmComparisonReports"
                                            << "PROFIT & LOSS COMPARISON REPORT";
    }
    void ampersandsDrawAsWritten()
    {
        QFETCH(QString, command);
        QFETCH(QString, form);
        QFETCH(QString, caption);
        frmMDICorvans window;
        registerCommands(window);
        window.Load();
        window.resize(1366, 768);
        window.show();
        window.runCommand(command);
        test::settle();
        auto* f = window.findChild<QWidget*>(form);
        QVERIFY(f);
        auto* option = f->findChild<QRadioButton*>(QStringLiteral("optProfitAndLoss"));
        QVERIFY(option && option->isVisible());
        QCOMPARE(drawnCaption(option->text()), caption);
        QVERIFY(!losesAnAmpersand(option->text()));
    }
};

QTEST_MAIN(TestFormsFit)
#include "tst_formsfit.moc"
