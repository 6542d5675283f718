#include "reports/ReportForm.h"

#include "platform/db/Database.h"
#include "platform/forms/ChildForm.h"
#include "platform/forms/FieldBehaviour.h"
#include "platform/forms/MaskEdit.h"
#include "platform/forms/Messages.h"
#include "platform/forms/PictureButton.h"
#include "platform/forms/Twips.h"
#include "platform/forms/XpButton.h"
#include "platform/report/ShowReport.h"
#include "platform/report/frmViewReport.h"
#include "reports/ReportDesigns.h"
#include "shell/DateProcedures.h"
#include "shell/Settings.h"
#include "shell/SharedState.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>

namespace corvans::reports {

namespace {

template <class Widget, class... Args>
Widget* named(QWidget* parent, const char* name, const QRect& geometry, Args&&... args)
{
    auto* w = new Widget(std::forward<Args>(args)..., parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

QFrame* frame(QWidget* parent, const char* name, const QRect& geometry)
{
    QFrame* f = named<QFrame>(parent, name, geometry);
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

constexpr int kWidth = 440;       // the outer frame
constexpr int kDatesHeight = 76;  // the two date rows

}  // namespace

ReportContext currentReportContext()
{
    HeaderTexts header;
    header.business = {ClientName,     ClientAddress,  ClientPhone,      ClientEmail,
                       ClientSaleTaxNo, ClientNameUrdu, ClientAddressUrdu};
    header.companyLine = Settings::makerLine(1);
    header.contactLine = Settings::makerLine(2);
    return ReportContext{connection(), header, ReportZoom, CurrentUserName, TodayDate};
}

void writeReportPeriod(db::Database& db, const QDate& from, const QDate& to)
{
    db::Transaction tx(db);
    if (db.exec(QStringLiteral("UPDATE tblCVClientInfo SET SDate = ?, EDate = ?"), {from, to}) == 0)
        db.exec(QStringLiteral("INSERT INTO tblCVClientInfo (SDate, EDate, PartyName) VALUES (?, ?, '')"),
                {from, to});
    tx.commit();
}

std::function<void(db::Database&)> periodWrite(const QDate& from, const QDate& to)
{
    return [from, to](db::Database& db) { writeReportPeriod(db, from, to); };
}

// --- PeriodBoxes -------------------------------------------------------------

PeriodBoxes::PeriodBoxes(QWidget* parent, const char* fromName, const char* toName, int left, int top)
{
    m_lblFrom = named<QLabel>(parent, "lblDateFrom", {left, top, 110, 24}, QStringLiteral("DATE FROM:"));
    m_from = named<forms::MaskEdit>(parent, fromName, {left + 118, top, 110, 24}, QStringLiteral("##/##/####"));
    m_lblTo = named<QLabel>(parent, "lblDateTo", {left, top + 32, 110, 24}, QStringLiteral("DATE TO:"));
    m_to = named<forms::MaskEdit>(parent, toName, {left + 118, top + 32, 110, 24}, QStringLiteral("##/##/####"));
    for (forms::MaskEdit* box : {m_from, m_to}) {
        forms::attachHighlight(box);
        forms::attachEnterToTab(box);
    }
}

void PeriodBoxes::showDefaults()
{
    ShowFirstOpenDate(m_from);
    ShowDateInMask(QDate::currentDate(), m_to);
}

void PeriodBoxes::checkOnFocus()
{
    m_refused = {};
    for (forms::MaskEdit* box : {m_from, m_to}) {
        ValidateDate(box);
        if (!DateIsValid) {
            m_refused = {box, box->maskedText()};
            return;
        }
    }
}

bool PeriodBoxes::accept(forms::MaskEdit* box)
{
    if (checkDateText(box->maskedText()) == DateTextCheck::Valid)
        return true;
    const bool alreadyTold = m_refused.box == box && m_refused.text == box->maskedText();
    if (!alreadyTold)
        ValidateDate(box);
    return false;
}

bool PeriodBoxes::acceptClick()
{
    const bool ok = accept(m_from) && accept(m_to);
    m_refused = {};
    return ok;
}

QDate PeriodBoxes::fromDate() const
{
    return dateFromMaskText(m_from->maskedText());
}

QDate PeriodBoxes::toDate() const
{
    return dateFromMaskText(m_to->maskedText());
}

void PeriodBoxes::setEnabled(bool on)
{
    m_from->setEnabled(on);
    m_to->setEnabled(on);
}

// --- the pieces ----------------------------------------------------------------

void guardButton(forms::XpButton* button, std::function<void()> checkOnFocus,
                 std::function<bool()> acceptClick, std::function<void()> action)
{
    forms::onGotFocus(button, std::move(checkOnFocus));
    QObject::connect(button, &QPushButton::clicked, button,
                     [accept = std::move(acceptClick), act = std::move(action)] {
                         if (accept())
                             act();
                     });
}

void centreButtonPair(QWidget* band, QWidget* print, QWidget* cancel)
{
    const int w = forms::pixelsToTwips(band->width());
    const int p = forms::pixelsToTwips(print->width());
    const int c = forms::pixelsToTwips(cancel->width());
    print->move(forms::twipsToPixels((w - p - c) / 2.0 + 1), print->y());
    cancel->move(forms::twipsToPixels((w - c + p) / 2.0 - 1), cancel->y());
}

report::frmViewReport* printReport(const report::ReportJob& job, const QString& caption,
                                   forms::XpButton* button, QWidget* focusAfter)
{
    QPointer<forms::XpButton> guard(button);
    QPointer<QWidget> focus(focusAfter);
    if (button)
        button->setXpEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    report::frmViewReport* viewer = nullptr;
    try {
        viewer = report::showReport(connection(), job, caption, ReportZoom);
    } catch (const db::DbError& e) {  // no connection
        messages().critical(e.message());
    }
    QApplication::restoreOverrideCursor();
    if (guard)
        guard->setXpEnabled(true);
    if (focus && focus->isEnabled())
        focus->setFocus();
    return viewer;
}

// --- ReportForm ------------------------------------------------------------------

ReportForm::ReportForm(const Setup& setup, QWidget* parent) : QWidget(parent), m_setup(setup)
{
    setObjectName(QString::fromLatin1(setup.formName));
    setWindowTitle(setup.title);
    const int bodyHeight = kDatesHeight + setup.bodyHeight;
    frOuter = frame(this, "frOuter", {0, 0, kWidth, 64 + bodyHeight + 52});
    frTitle = frame(frOuter, "frTitle", {8, 8, kWidth - 16, 50});
    lblTitle = named<QLabel>(frTitle, "lblTitle", {}, setup.title);
    lblTitle->setAlignment(Qt::AlignCenter);
    frDates = frame(frOuter, "frDates", {8, 64, kWidth - 16, bodyHeight});
    m_period = std::make_unique<PeriodBoxes>(frDates, "mskDateFrom", "mskDateTo", 60, 12);
    mskDateFrom = m_period->from();
    mskDateTo = m_period->to();
    frButton = frame(frOuter, "frButton", {8, 64 + bodyHeight + 6, kWidth - 16, 40});
    cmdPrint = named<forms::XpButton>(frButton, setup.printName, {120, 7, 89, 25}, setup.printCaption);
    cmdCancel = named<forms::XpButton>(frButton, "cmdCancel", {220, 7, 89, 25}, QStringLiteral("CANCEL"));
    imgMinimize = named<forms::TitleImage>(this, "imgMinimize", {4, 4, 24, 24}, forms::TitleImage::Minimize);
    imgCancel = named<forms::TitleImage>(this, "imgCancel", {40, 4, 24, 24}, forms::TitleImage::Close);

    guardButton(
        cmdPrint,
        [this] {
            if (checksDates())
                m_period->checkOnFocus();
        },
        [this] { return !checksDates() || m_period->acceptClick(); }, [this] { print(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        QWidget* target = forms::subWindowOf(this);
        if (!target)
            target = this;
        if (m_setup.cancelHides)
            target->hide();
        else
            target->close();
    });

    if (setup.defaultDates) {
        try {
            m_period->showDefaults();
        } catch (const db::DbError& e) {
            messages().critical(e.message());
        }
    }
}

int ReportForm::bodyTop() const
{
    return kDatesHeight;
}

QWidget* ReportForm::firstField() const
{
    return mskDateFrom;
}

report::ReportJob ReportForm::periodJob(const QString& designName, const QString& source, bool writesPeriod)
{
    ReportStartDate = m_period->fromDate();
    ReportEndDate = m_period->toDate();
    report::ReportJob job(design(designName));
    SetReportHeader(job, source, currentReportContext().header);
    job.setText(QStringLiteral("DateFromText"), mskDateFrom->maskedText());
    job.setText(QStringLiteral("DateToText"), mskDateTo->maskedText());
    if (writesPeriod)
        job.setPeriodWrite(periodWrite(ReportStartDate, ReportEndDate));
    return job;
}

report::frmViewReport* ReportForm::show(const report::ReportJob& job, const QString& caption)
{
    return printReport(job, caption, cmdPrint, firstField());
}

void ReportForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_laidOut)
        return;
    m_laidOut = true;
    forms::FitFormToMainWindowWithClose(this, imgCancel);
    forms::CenterOuterFrame(this, frOuter);
    forms::FormatTitleLabel(lblTitle, frTitle);
    if (m_setup.centreButtons)
        centreButtonPair(frButton, cmdPrint, cmdCancel);
    forms::SetButtonColors(cmdPrint);
    forms::SetButtonColors(cmdCancel);
    forms::attachChildWindow(this, imgMinimize, imgCancel,
                             m_setup.minimisedCaption.isEmpty() ? m_setup.title : m_setup.minimisedCaption);
}

}  // namespace corvans::reports
