// Leaving a one-line box that holds a long number: the box fits the number to its width (a
// narrower or smaller font, or its leading digits, an ellipsis and its exponent). Prints the
// median time over 5 leavings for numbers of 1,000 to 32,000 characters (the longest a box
// takes) in a narrow and a wide box; each should come under 50 ms. An optional argument caps
// the length.
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/textbox.h"

namespace {
using Clock = std::chrono::steady_clock;

// A number of `length` characters: its digits repeat 1 to 9 then 0.
QString number(const char* shape, int length) {
    QString digits;
    const auto fill = [&](qsizetype n) {
        for (qsizetype i = 0; i < n; ++i) digits += QLatin1Char(static_cast<char>('0' + (i + 1) % 10));
    };
    const QString s = QString::fromLatin1(shape);
    if (s == QLatin1String("integer")) {
        fill(length);
    } else if (s == QLatin1String("decimal")) {
        digits = QStringLiteral("0,");
        fill(length - 2);
    } else {  // exponent
        digits = QStringLiteral("-6,");
        fill(length - 8);
        digits += QStringLiteral("E+299");
    }
    return digits;
}

double leave_ms(QLineEdit* box, QWidget* other, const QString& text) {
    std::vector<double> t;
    for (int run = 0; run < 5; ++run) {
        box->clear();
        box->setText(text);  // as typed: the box fits it once the user leaves
        box->setFocus();
        QApplication::processEvents();
        const auto start = Clock::now();
        other->setFocus(Qt::TabFocusReason);
        box->repaint();
        t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(t.begin(), t.end());
    return t[t.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int longest = argc > 1 ? std::atoi(argv[1]) : 32000;
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    box->setMaxLength(32000);
    other->move(0, 40);
    window.resize(400, 80);
    vb::showSetTextFromStart(box);
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    double slowest = 0;
    for (int width : {80, 240}) {
        box->resize(width, 21);
        for (const char* shape : {"integer", "decimal", "exponent"})
            for (int length : {1000, 4000, 16000, 32000}) {
                if (length > longest) continue;
                const double ms = leave_ms(box, other, number(shape, length));
                slowest = std::max(slowest, ms);
                std::printf("leave %d px box, %s of %d characters: %.2f ms\n", width, shape, length, ms);
                std::fflush(stdout);
            }
    }
    std::printf("leave slowest: %.2f ms\n", slowest);
}
