#pragma once
// The closing-date form, in one of two modes: CLOSING DATE records the last
// closed day; END YEAR closes the ledger up to a date (end-year processing)
// and removes the rows after another (data removal). Opened only after
// re-authentication, which writes the stored closing date into the date box
// and sets the mode (prepare).

#include "admin/FormHelpers.h"
#include "platform/forms/FormTypes.h"

#include <QWidget>

namespace corvans {

namespace admin {
class EndYearJob;
}

class frmClosingDate : public QWidget {
    Q_OBJECT
public:
    enum class Mode { ClosingDate, EndYear };

    explicit frmClosingDate(QWidget* parent = nullptr);
    ~frmClosingDate() override;

    // The stored closing date into mskDate (left alone when there is none),
    // then the mode. Throws db::DbError when the date cannot be read.
    void prepare(Mode mode);
    void setMode(Mode mode);
    bool isRunning() const;

    // frOuterClosingDate, frClosingDate with lblClosingDate, Frame6 (the
    // dates) and frButton.
    forms::Panel panel;
    forms::TitleImages titleImages;

    QLabel* lblDate = nullptr;
    forms::MaskEdit* mskDate = nullptr;
    QLabel* Label1 = nullptr;
    forms::MaskEdit* mskRemoveData = nullptr;
    forms::XpButton* cmdClosingOkay = nullptr;
    forms::XpButton* cmdEndYearProcessing = nullptr;
    forms::XpButton* cmdRemoveData = nullptr;
    forms::XpButton* cmdClosingCancel = nullptr;
    QProgressBar* pgbEndYear = nullptr;

signals:
    // An end-year run ended (after its message).
    void endYearFinished();

private:
    // The layout of the first showing.
    void layOut();
    void saveClosingDate();
    void startEndYear();
    void endYearDone();
    void removeData();
    void setBusy(forms::XpButton* button, bool busy);

    admin::EndYearJob* m_job = nullptr;
};

}  // namespace corvans
