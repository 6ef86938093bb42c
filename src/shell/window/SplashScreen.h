#pragma once
// SplashScreen, the splash and About screen: the artwork, the version label and four red
// circle outlines that the start-up steps light one after another. A click closes it.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace brevora {

class SplashScreen : public QWidget {
    Q_OBJECT
public:
    explicit SplashScreen(QWidget* parent = nullptr);

    static constexpr const char* kVersion = "v 2.0.08.10.06u1";

    // Shows circle i (0..3) alone, or none for -1.
    void showCircle(int i);
    int shownCircle() const { return circle_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int circle_ = -1;
};

// The start-up steps of the splash, one every 600 ms while the program loads: they light
// the circles, and step 5 closes the splash and shows the welcome dialog. finish() takes
// that last step at once, when the main window is ready, so the animation never holds a
// document back. The step counter lives as long as the program; after step 5 the timer
// has nothing more to do.
class SplashSequence : public QObject {
    Q_OBJECT
public:
    SplashSequence(SplashScreen* splash, std::function<void()> showWelcome, QObject* parent = nullptr);
    void start();
    // One step, as the timer runs it.
    void step();
    // The last step now, unless it was taken: the splash closes, the welcome dialog shows.
    void finish();
    static int counter();

private:
    QPointer<SplashScreen> splash_;
    std::function<void()> showWelcome_;
    QTimer* timer_;
};

} // namespace brevora
