#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstring>

// The least a Qt window can be, at the program's place and size: it paints once and quits as soon
// as that paint has gone to the display, so that its start-up and memory are the toolkit's alone.
// With --text it also writes one word, which brings in the toolkit's fonts as any window with a
// caption on it must.
class MinimalWindow : public QWidget {
public:
    explicit MinimalWindow(bool text) : text_(text) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        if (text_) {
            painter.drawText(40, 400, "Start");
        }
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }

private:
    bool text_;
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    MinimalWindow window(argc > 1 && std::strcmp(argv[1], "--text") == 0);
    window.setWindowTitle("Minimal");
    window.move(18, 5);
    window.resize(1008, 742);
    window.show();
    return application.exec();
}
