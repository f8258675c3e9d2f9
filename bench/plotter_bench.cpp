// The plotter's "Tracer !" on long formulas: 1/(X+1)+...+1/(X+2000) from 1 to 2 (about 7 ms a
// row), then ten such formulas stored one press after the other. For each press: how long the
// press itself holds the window, the longest time the event loop waits between two turns while
// the rows are worked (what the user waits for a click or a move to be answered), and the time
// to the last row drawn; then the chart's own redraw and paint with the ten curves. Runs
// offscreen or in a session.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/program_state.h"
#include "platform/chart.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "tools/plotter/fg.h"

namespace {

QString harmonic(int terms, int shift) {
    QString f;
    for (int k = 1; k <= terms; ++k) f += (k > 1 ? QStringLiteral("+1/(X+") : QStringLiteral("1/(X+")) + QString::number(k) + ")";
    return shift ? f + QStringLiteral("+") + QString::number(shift) : f;
}

struct Press {
    double hold_ms = 0, longest_wait_ms = 0, drawn_ms = 0;
    int rows_drawn = 0;
};

Press press(fg* w, const QString& formula) {
    w->f1->setPlainText(formula);
    QElapsedTimer clock;
    clock.start();
    w->Command1_Click();
    Press p;
    p.hold_ms = clock.nsecsElapsed() / 1e6;
    // A timer that fires at every turn of the event loop: the gaps between its firings.
    double last = p.hold_ms;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double now = clock.nsecsElapsed() / 1e6;
        p.longest_wait_ms = std::max(p.longest_wait_ms, now - last);
        last = now;
    });
    tick.start();
    while (w->working()) QCoreApplication::processEvents();
    p.drawn_ms = clock.nsecsElapsed() / 1e6;
    const int column = w->ch1->ColumnCount();
    for (int r = 1; r <= w->ch1->RowCount(); ++r) p.rows_drawn += w->ch1->hasValue(r, column);
    return p;
}

void print(const char* name, double value, const char* unit, const char* note) {
    std::printf("%s: %s %s (%s)\n", name, QLocale::c().toString(value, 'f', 1).toUtf8().constData(), unit, note);
}

}  // namespace

int main(int argc, char** argv) {
    Application app(argc, argv);
    QTemporaryDir settings;
    vb::setSettingsFolder(settings.path());
    Module1::pi = 4 * std::atan(1.0);
    Forms::registerForm(QStringLiteral("fg"), [] { return new fg; });
    Forms::show(QStringLiteral("fg"));
    auto* w = qobject_cast<fg*>(Forms::find(QStringLiteral("fg")));
    if (!w) return 1;
    w->x1->setText(QStringLiteral("1"));
    w->x2->setText(QStringLiteral("2"));

    const Press one = press(w, harmonic(2000, 0));
    print("plotter_2000_terms_rows_drawn", one.rows_drawn, "rows", "of 200");
    print("plotter_2000_terms_press", one.hold_ms, "ms", "the press itself");
    print("plotter_2000_terms_longest_wait", one.longest_wait_ms, "ms", "between two turns of the event loop");
    print("plotter_2000_terms_drawn", one.drawn_ms, "ms", "press to the last row drawn");

    Press worst;
    Press tenth;
    for (int k = 1; k <= 9; ++k) {
        tenth = press(w, harmonic(2000, k));
        worst.hold_ms = std::max(worst.hold_ms, tenth.hold_ms);
        worst.longest_wait_ms = std::max(worst.longest_wait_ms, tenth.longest_wait_ms);
    }
    print("plotter_tenth_formula_rows_drawn", tenth.rows_drawn, "rows", "of 200, its column");
    print("plotter_ten_formulas_press", worst.hold_ms, "ms", "the longest press of the ten");
    print("plotter_ten_formulas_longest_wait", worst.longest_wait_ms, "ms", "between two turns of the event loop, any press");
    print("plotter_tenth_formula_drawn", tenth.drawn_ms, "ms", "tenth press to its last row drawn");

    // The ten stored, pressed again: nothing to work.
    const Press again = press(w, QString());
    print("plotter_ten_formulas_again", again.drawn_ms, "ms", "a press with nothing new, every column kept");
    // The chart with the ten curves drawn and painted again (their legend's names are long).
    double longest = 0;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        w->ch1->redraw();
        w->ch1->repaint();
        longest = std::max(longest, t.nsecsElapsed() / 1e6);
    }
    print("plotter_ten_formulas_chart_paint", longest, "ms", "the chart's redraw and paint, slowest of 3");
    Forms::end_program();
    return 0;
}
