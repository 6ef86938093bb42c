/*
 * Shows a frameless, always-on-top splash that paints a page drawing, the name, the version, and a
 * red circle at one of four positions; a click closes it. SplashSequence drives it with a 600 ms
 * timer. Each tick advances a counter shared by every sequence in the process and moves the circle
 * on. After five ticks, the next tick closes the splash, calls the welcome callback once and stops
 * the timer. Each step ends with a call to pumpMessages.
 */
#include "shell/window/SplashScreen.h"

#include "model/ObjectId.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

namespace brevora {

namespace {
int& stepCounter()
{
    // As a function-local static, the counter is shared by all sequences and lasts for the whole
    // process; counter() exposes it.
    static int counter = 0;
    return counter;
}
constexpr int kSplashW = 480, kSplashH = 300;
} // namespace

SplashScreen::SplashScreen(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("Splash");
    // Closing, whether by a click or by finish, also deletes the widget.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kSplashW, kSplashH);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashScreen::showCircle(int i)
{
    circle_ = i;
    update();
}

void SplashScreen::paintEvent(QPaintEvent*)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, kSplashH);
    sky.setColorAt(0, QColor(28, 58, 112));
    sky.setColorAt(1, QColor(92, 148, 214));
    g.fillRect(rect(), sky);
    // A page with boxes on it.
    g.setPen(QPen(QColor(40, 40, 40), 1));
    g.setBrush(Qt::white);
    g.drawRect(300, 40, 140, 180);
    g.setBrush(QColor(250, 200, 60));
    g.drawRect(312, 54, 60, 44);
    g.setBrush(QColor(120, 180, 90));
    g.drawRect(380, 54, 48, 90);
    g.setPen(QPen(QColor(90, 90, 90), 2));
    for (int y = 112; y < 200; y += 10)
        g.drawLine(314, y, 370, y);
    g.setPen(Qt::white);
    QFont title("Liberation Sans");
    title.setPixelSize(48);
    title.setBold(true);
    g.setFont(title);
    g.drawText(QRect(30, 60, 260, 70), Qt::AlignLeft | Qt::AlignVCenter, "Brevora");
    QFont sub("Liberation Sans");
    sub.setPixelSize(15);
    g.setFont(sub);
    g.drawText(QRect(32, 130, 260, 40), Qt::AlignLeft | Qt::AlignTop, "Web sites laid out like pages");
    QFont small("Liberation Sans");
    small.setPixelSize(12);
    g.setFont(small);
    g.drawText(QRect(32, 260, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, kVersion);
    // Any value outside 0 to 3, such as the -1 sent on the fifth tick, draws no circle.
    if (circle_ >= 0 && circle_ < 4) {
        g.setPen(QPen(QColor(255, 0, 0), 2));
        g.setBrush(Qt::NoBrush);
        // Circle i sits at x = 48 + 28 * i, so circle 2 is centred at (104, 220).
        g.drawEllipse(QPoint(48 + circle_ * 28, 220), 9, 9);
    }
}

void SplashScreen::mousePressEvent(QMouseEvent*) { close(); }

SplashSequence::SplashSequence(SplashScreen* splash, std::function<void()> showWelcome, QObject* parent)
    : QObject(parent), splash_(splash), showWelcome_(std::move(showWelcome)), timer_(new QTimer(this))
{
    timer_->setInterval(600);
    connect(timer_, &QTimer::timeout, this, &SplashSequence::step);
}

void SplashSequence::start() { timer_->start(); }

int SplashSequence::counter() { return stepCounter(); }

void SplashSequence::step()
{
    // Counter 0 to 3 shows circles 0 to 3, counter 4 hides the circle, and the tick that finds 5
    // finishes. The splash therefore closes on the sixth tick, about 3.6 s after start.
    const int n = stepCounter();
    if (n >= 5)
        return finish();
    ++stepCounter();
    if (splash_)
        splash_->showCircle(n <= 3 ? n : -1);
    pumpMessages();
}

void SplashSequence::finish()
{
    timer_->stop();
    // A counter above 5 means finish has already run, so the splash is closed and the welcome
    // callback is called only once, even if finish is reached again or from another sequence.
    if (stepCounter() > 5)
        return;
    stepCounter() = 6;
    if (splash_)
        splash_->close();
    if (showWelcome_)
        showWelcome_();
    pumpMessages();
}

} // namespace brevora
