// The cost floor of any Qt Widgets program: one window of the main window's
// client size with one label, nothing else. The startup benchmark compares
// the real program against this.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Quendal baseline"));
    window.resize(539, 179);
    QLabel label(QStringLiteral("Baseline"), &window);
    label.move(8, 8);
    window.show();
    return QApplication::exec();
}
