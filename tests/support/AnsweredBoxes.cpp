#include "support/AnsweredBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <utility>

namespace corvans::test {

namespace {

// Presses `key` in the modal box once it is the active window, after the
// mouse button held since the press that brought the box up (if any) has
// come up; gives up (closing the box) after ten seconds so that no test
// hangs on a box.
void answerWhenActive(int key, QPointer<QWidget>& pressed)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, key, waited, &pressed] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        const bool ready = box && box->isVisible() && box->isActiveWindow();
        if (!ready && ++*waited < 1000)
            return;
        timer->deleteLater();
        timer->stop();
        if (!box)
            return;
        if (!ready) {
            qWarning("the message box never took the activation");
            box->reject();
            return;
        }
        if (QPointer<QWidget> held = std::exchange(pressed, nullptr))
            QTest::mouseRelease(held, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key(key));
    });
    timer->start();
}

}  // namespace

class AnsweredBoxes::Service : public MessageService {
public:
    explicit Service(AnsweredBoxes& owner) : m_owner(owner) {}

    void critical(const QString& text) override
    {
        m_owner.m_shown << text;
        answerWhenActive(Qt::Key_Return, m_owner.m_pressed);
        m_boxes.critical(text);
    }
    void information(const QString& text) override
    {
        m_owner.m_shown << text;
        answerWhenActive(Qt::Key_Return, m_owner.m_pressed);
        m_boxes.information(text);
    }
    bool question(const QString& text) override
    {
        m_owner.m_shown << text;
        const bool yes = m_owner.m_answers.isEmpty() ? false : m_owner.m_answers.takeFirst();
        answerWhenActive(yes ? Qt::Key_Y : Qt::Key_N, m_owner.m_pressed);
        return m_boxes.question(text);
    }

private:
    AnsweredBoxes& m_owner;
    BoxMessageService m_boxes;
};

AnsweredBoxes::AnsweredBoxes() : m_previous(setMessageService(std::make_unique<Service>(*this))) {}

void AnsweredBoxes::click(QWidget* target)
{
    m_pressed = target;
    QTest::mousePress(target, Qt::LeftButton);
    if (QPointer<QWidget> held = std::exchange(m_pressed, nullptr))
        QTest::mouseRelease(held, Qt::LeftButton);
}

AnsweredBoxes::~AnsweredBoxes()
{
    setMessageService(std::move(m_previous));
}

}  // namespace corvans::test
