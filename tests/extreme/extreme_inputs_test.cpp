// Every window driven with extreme inputs: each editable field gets 1E308, -1E308, 0, a very long
// text, nothing, mixed ends and extreme dates; every button, action, scroll bar and list is worked,
// the timers tick, and no control, dialog, file or setting may then hold NaN or infinity, nor may
// the platform be handed one to write as text.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QChart>
#include <QValueAxis>
#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "main_window/calculator.h"
#include "main_window/window_registry.h"
#include "non_finite.h"
#include "platform/canvas.h"
#include "platform/chart.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/shapes.h"
#include "platform/vbconv.h"
#include "support/fixture.h"

// Test names and messages show a window's name as text.
void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace {

// One round's inputs: the fields of a window take them in turn (first field the first text, second
// field the second...), so that neighbours such as a range's two ends also differ.
const std::vector<QStringList>& extremeInputs() {
    static const std::vector<QStringList> v{
        {QStringLiteral("1E308")},
        {QStringLiteral("-1E308")},
        {QStringLiteral("0")},
        {QString()},
        {QString(400, QLatin1Char('9'))},
        {QStringLiteral("1E308") + QString(600, QLatin1Char('x'))},
        {QStringLiteral("-1E308"), QStringLiteral("1E308")},
        {QStringLiteral("1E-308"), QStringLiteral("0"), QStringLiteral("1E308")},
        // The ends of the dates the platform writes, in the user's format (fr_FR).
        {QStringLiteral("31/12/9999"), QStringLiteral("01/01/0100")},
    };
    return v;
}

// Controls the sweep leaves alone: they leave the program, reach the network or open the windows
// that the sweep visits on their own.
bool skipped(const QString& window, const QString& control) {
    static const std::map<QString, QStringList> skip{
        {QStringLiteral("Calculator"),
         {QStringLiteral("off"), QStringLiteral("curr3"), QStringLiteral("cjeux("), QStringLiteral("Command25")}},
        // The dictionary's definition box: shown text that nothing reads back.
        {QStringLiteral("fmeta"), {QStringLiteral("dd")}},
    };
    const auto it = skip.find(window);
    if (it == skip.end()) return false;
    for (const QString& s : it->second)
        if (control == s || (s.endsWith(QLatin1Char('(')) && control.startsWith(s))) return true;
    return false;
}

// Controls that run until the user closes the window (a series as long as the value asks): they run
// with events on and the window is closed under them, as a user would.
bool runsUntilClosed(const QString& window, const QString& control) {
    static const std::map<QString, QStringList> until{
        {QStringLiteral("fspi"), {QStringLiteral("Command7")}},
    };
    const auto it = until.find(window);
    return it != until.end() && it->second.contains(control);
}

// Names the step in progress and ends the run with it when one step takes far too long, so that a
// loop waiting for the user fails the test with its name instead of hanging the suite.
class Watchdog {
public:
    Watchdog() : thread_([this] { run(); }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        cv_.notify_all();
        thread_.join();
    }
    void step(const QString& where) {
        std::lock_guard lock(m_);
        where_ = where.toStdString();
        start_ = std::chrono::steady_clock::now();
    }

private:
    void run() {
        std::unique_lock lock(m_);
        while (!stop_) {
            cv_.wait_for(lock, std::chrono::seconds(1));
            if (!where_.empty() && std::chrono::steady_clock::now() - start_ > std::chrono::seconds(60)) {
                std::fprintf(stderr, "extreme inputs: stuck for 60 s at %s\n", where_.c_str());
                std::_Exit(3);
            }
        }
    }
    std::mutex m_;
    std::condition_variable cv_;
    bool stop_ = false;
    std::string where_;
    std::chrono::steady_clock::time_point start_;
    std::thread thread_;
};

// Qt's own warnings, kept while a sweep runs: a chart or a widget that was handed NaN says so.
QStringList* qtWarnings = nullptr;
QtMessageHandler previousHandler = nullptr;
void keepWarning(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (qtWarnings) qtWarnings->append(message);
    if (previousHandler) previousHandler(type, context, message);
}

QStringList windowNames() {
    registerWindows();
    return Forms::registeredNames();
}

class Sweep : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        setLocale("fr_FR");
        for (const char* f : {"trad_quor.dat", "aide.doc", "cit.txt", "cit_e.txt", "codes_postaux.dat", "prenoms.txt"})
            QFile::copy(shippedFile(QLatin1String(f)), path(QLatin1String(f)));
        snapshotFiles();
        Calculator::reset_run();
        Calculator::end_program_hook() = [] {};
        registerWindows();
        // The platform writes NaN and infinity as "0": a wrong number that the text scan cannot see.
        vb::setNonFiniteTextHook([this](double v) {
            check(name_ + QStringLiteral("/conversion"),
                  QStringLiteral("%1 written as text").arg(v != v ? QStringLiteral("NaN") : v > 0 ? QStringLiteral("inf") : QStringLiteral("-inf")));
        });
        qtWarnings = &warnings_;
        previousHandler = qInstallMessageHandler(keepWarning);
        // Every dialog is answered at once; an input box gets the extreme value of the round.
        vb::setDialogHandler([this](const vb::DialogCall& c) {
            if (c.input) ++typed_;
            check(c.input ? QStringLiteral("InputBox") : QStringLiteral("MsgBox"), c.prompt + QLatin1Char(' ') + c.title);
            return vb::DialogAnswer{vb::vbOK, next()};
        });
    }
    void TearDown() override {
        vb::setNonFiniteTextHook({});
        qInstallMessageHandler(previousHandler);
        qtWarnings = nullptr;
        for (Form* f : Forms::loaded()) f->hide();
        AppFixture::TearDown();
        Calculator::end_program_hook() = [] { Forms::end_program(); };
    }

    void check(const QString& where, const QString& text) {
        if (!isNonFinite(text)) return;
        const QString key = where.section(QLatin1Char(' '), 0, 0);
        if (reported_.contains(key)) return;
        reported_.insert(key);
        findings_ << QStringLiteral("%1 shows \"%2\" (input \"%3\", after %4)")
                         .arg(where, text.left(80), input_.left(20), step_);
    }

    // Every text a user can see in one widget (named only when one is wrong: the scan runs often).
    void scanWidget(const QString& window, QWidget* w) {
        const auto see = [&](const QString& text) {
            if (!isNonFinite(text)) return;
            const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            check(window + QLatin1Char('/') + name, text);
        };
        if (auto* l = qobject_cast<QLabel*>(w)) see(l->text());
        else if (auto* e = qobject_cast<QLineEdit*>(w)) see(e->text());
        else if (auto* t = qobject_cast<QTextEdit*>(w)) see(t->toPlainText());
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) see(p->toPlainText());
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) see(b->text());
        else if (auto* g = qobject_cast<QGroupBox*>(w)) see(g->title());
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            see(c->currentText());
            for (int i = 0; i < c->count(); ++i) see(c->itemText(i));
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            const QAbstractItemModel* m = v->model();
            for (int r = 0; r < m->rowCount(); ++r)
                for (int col = 0; col < m->columnCount(); ++col) see(m->index(r, col).data().toString());
        } else if (auto* tw = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tw->count(); ++i) see(tw->tabText(i));
        }
        see(w->toolTip());
        for (QAction* a : w->actions()) see(a->text());
    }
    void scanForm(Form* f) {
        if (!f) return;
        check(f->Name() + QStringLiteral("/Caption"), f->windowTitle());
        for (QWidget* w : f->findChildren<QWidget*>()) scanWidget(f->Name(), w);
        for (LabelControl* l : f->findChildren<LabelControl*>()) check(f->Name() + QLatin1Char('/') + l->objectName(), l->Caption());
        for (Chart* c : f->findChildren<Chart*>()) {
            const QString name = f->Name() + QLatin1Char('/') + c->objectName();
            for (int r = 1; r <= c->RowCount(); ++r) {
                check(name, c->rowLabel(r));
                for (int col = 1; col <= c->ColumnCount(); ++col)
                    if (!std::isfinite(c->value(r, col))) check(name, QStringLiteral("nan"));
            }
            for (int col = 1; col <= c->ColumnCount(); ++col) check(name, c->columnLabel(col));
            // Qt writes a tick's label from min + k * (max - min) / (ticks - 1).
            for (QAbstractAxis* a : c->chart()->axes())
                if (auto* v = qobject_cast<QValueAxis*>(a); v && !std::isfinite((v->max() - v->min()) * (v->tickCount() - 1)))
                    check(name + QStringLiteral(".axis"), QStringLiteral("inf"));
        }
        for (const auto& c : f->controls())
            if (auto* a = qobject_cast<QAction*>(c.data())) check(f->Name() + QLatin1Char('/') + a->objectName(), a->text());
    }

    // The files of the program folder and the settings, as they stood before the sweep.
    QString settingsDir() const { return dir() + QStringLiteral("../settings"); }
    void snapshotFiles() {
        vb::flushSettings();  // the settings are written behind
        for (const QString& d : {dir(), settingsDir(), dataDir()}) {
            QDirIterator it(d, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString p = it.next();
                QFile f(p);
                if (f.open(QIODevice::ReadOnly)) before_[p] = f.readAll();
            }
        }
    }
    // New lines of the files that the sweep wrote.
    void scanFiles() {
        vb::flushSettings();
        for (const QString& d : {dir(), settingsDir(), dataDir()}) {
            QDirIterator it(d, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString p = it.next();
                QFile f(p);
                if (!f.open(QIODevice::ReadOnly)) continue;
                const QByteArray now = f.readAll();
                const auto old = before_.find(p);
                if (old != before_.end() && old->second == now) continue;
                if (trace_) std::fprintf(stderr, "  written: %s\n", qPrintable(QFileInfo(p).fileName()));
                QSet<QByteArray> oldLines;
                if (old != before_.end())
                    for (const QByteArray& line : old->second.split('\n')) oldLines.insert(line);
                for (const QByteArray& line : now.split('\n'))
                    if (!oldLines.contains(line) && isNonFinite(QString::fromLatin1(line)))
                        check(QStringLiteral("file:") + QFileInfo(p).fileName(), QString::fromLatin1(line.left(80)));
            }
        }
    }

    Form* form() {
        Form* f = Forms::find(name_);
        if (!f || f->closed()) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            f = Forms::get(name_);
            if (!f) return nullptr;
            f->show();
            Forms::activated(f);
        }
        return f;
    }

    static bool usable(Form* f, QWidget* w) { return w->isEnabled() && w->isVisibleTo(f); }

    // The next text of the round's inputs.
    QString next() { return inputs_[turn_++ % inputs_.size()]; }
    void fill(Form* f) {
        turn_ = 0;
        for (QWidget* w : f->findChildren<QWidget*>()) {
            if (!usable(f, w) || skipped(name_, w->objectName())) continue;
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                if (e->isReadOnly() || qobject_cast<QAbstractSpinBox*>(e->parent()) || qobject_cast<QComboBox*>(e->parent()))
                    continue;
                e->setText(next());
                ++typed_;
            } else if (auto* t = qobject_cast<QTextEdit*>(w)) {
                if (!t->isReadOnly()) t->setPlainText(next()), ++typed_;
            } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
                if (!p->isReadOnly()) p->setPlainText(next()), ++typed_;
            } else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable()) {
                c->setEditText(next());
                ++typed_;
            }
        }
    }

    void act(const QString& what, const std::function<void()>& action) {
        step_ = what;
        watchdog_.step(name_ + QLatin1Char(' ') + what + QStringLiteral(" with \"") + input_.left(20) + QLatin1Char('"'));
        ++steps_;
        const auto t0 = std::chrono::steady_clock::now();
        if (runsUntilClosed(name_, what)) {
            QTimer close;
            close.setSingleShot(true);
            QObject::connect(&close, &QTimer::timeout, [n = name_] { Forms::unload(n); });
            close.start(50);
            vb::setDoEventsEnabled(true);
            action();
            vb::setDoEventsEnabled(false);
        } else {
            action();
        }
        if (trace_)
            std::fprintf(stderr, "%s %s %lld ms\n", qPrintable(name_), qPrintable(what),
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                    std::chrono::steady_clock::now() - t0).count()));
        for (const QString& w : std::exchange(warnings_, {})) check(name_ + QStringLiteral("/Qt"), w);
        if (Form* f = Forms::find(name_); f && !f->closed()) {
            scanForm(f);
            if (trace_) traceChanges(f);
        }
    }
    // With EXTREME_TRACE set: the texts that the step changed.
    void traceChanges(Form* f) {
        for (QWidget* w : f->findChildren<QWidget*>()) {
            QString t;
            if (auto* l = qobject_cast<QLabel*>(w)) t = l->text();
            else if (auto* e = qobject_cast<QLineEdit*>(w)) t = e->text();
            else continue;
            QString& last = shown_[w];
            if (last != t && !inputs_.contains(t)) std::fprintf(stderr, "    %s = %s\n", qPrintable(w->objectName()), qPrintable(t.left(60)));
            last = t;
        }
        for (LabelControl* l : f->findChildren<LabelControl*>()) {
            QString& last = shown_[l];
            if (last != l->Caption()) std::fprintf(stderr, "    %s = %s\n", qPrintable(l->objectName()), qPrintable(l->Caption().left(60)));
            last = l->Caption();
        }
    }
    std::map<QObject*, QString> shown_;
    QStringList warnings_;

    // Works every control of the window once for the current input.
    void work(QSet<QString>& done) {
        Form* f = form();
        if (!f) return;
        const size_t n = f->controls().size();
        for (size_t i = 0; i < n; ++i) {
            f = form();
            if (!f || i >= f->controls().size()) return;
            QObject* o = f->controls()[i].data();
            if (!o) continue;
            const QString name = o->objectName();
            if (done.contains(name) || skipped(name_, name)) continue;
            if (auto* a = qobject_cast<QAction*>(o)) {
                if (!a->isEnabled() || a->menu() || a->isSeparator()) continue;
                done.insert(name);
                fill(f);
                act(name, [a] { a->trigger(); });
                continue;
            }
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || !usable(f, w)) continue;
            // A range control goes to both its ends.
            const auto ends = [&](auto* x, auto low, auto high) {
                done.insert(name);
                act(name + QStringLiteral(" Min"), [x, low] { x->setValue(low); });
                act(name + QStringLiteral(" Max"), [x, high] { x->setValue(high); });
            };
            if (auto* s = qobject_cast<ScrollBar*>(w)) {
                ends(s, s->Min(), s->Max());
            } else if (auto* sp = qobject_cast<QSpinBox*>(w)) {
                ends(sp, sp->minimum(), sp->maximum());
            } else if (auto* dsp = qobject_cast<QDoubleSpinBox*>(w)) {
                ends(dsp, dsp->minimum(), dsp->maximum());
            } else if (auto* sl = qobject_cast<QAbstractSlider*>(w)) {
                ends(sl, sl->minimum(), sl->maximum());
            } else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable() && c->count() > 0) {
                done.insert(name);
                for (int k : {c->count() - 1, 0}) {
                    fill(f);
                    act(name + QStringLiteral(" item ") + QString::number(k), [c, k] {
                        c->setCurrentIndex(k);
                        emit c->activated(k);
                    });
                }
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                done.insert(name);
                fill(f);
                act(name, [b] { b->click(); });
            } else if (w->metaObject()->indexOfSignal("Click()") >= 0) {
                done.insert(name);
                fill(f);
                act(name, [w] { QMetaObject::invokeMethod(w, "Click"); });
            }
        }
    }

    // Some ticks of every running timer, with the window's fields at the extreme value.
    static constexpr int kTicks = 30;
    void tick() {
        Form* f = form();
        if (!f) return;
        fill(f);
        for (VbTimer* t : f->findChildren<VbTimer*>()) {
            if (!t->Enabled() || t->Interval() == 0) continue;
            const QPointer<VbTimer> timer(t);
            for (int k = 0; k < kTicks && timer && timer->Enabled(); ++k)
                act(QStringLiteral("timer ") + t->objectName(), [timer] {
                    if (timer->onTimer) timer->onTimer();
                    else emit timer->Timer();
                });
        }
    }

    // Drags every shape of every canvas (a triangle's vertices, a cue ball...; the first 24) onto the
    // canvas's corners and onto the next shapes, one press, moves and release at a time.
    void drag() {
        Form* f = form();
        if (!f) return;
        const QList<Canvas*> canvases = f->findChildren<Canvas*>();
        for (int k = 0; k < canvases.size(); ++k) {
            f = form();
            if (!f) return;
            const QList<Canvas*> now = f->findChildren<Canvas*>();
            if (k >= now.size()) return;
            Canvas* c = now[k];
            if (!usable(f, c)) continue;
            const QList<QPointF> corners{QPointF(0, 0), QPointF(c->width() - 1, c->height() - 1), QPointF(c->width() / 2.0, 0)};
            QList<QPointF> shapes;
            for (ShapeControl* s : c->findChildren<ShapeControl*>())
                if (s->Visible() && shapes.size() < 24) shapes << s->area().center();
            if (shapes.isEmpty()) shapes << QPointF(c->width() / 2.0, c->height() / 2.0);
            for (int from = 0; from < shapes.size(); ++from) {
                QList<QPointF> path{shapes[from]};
                path << corners << shapes[(from + 1) % shapes.size()] << shapes[(from + 2) % shapes.size()];
                const QPointer<Canvas> canvas(c);
                act(QStringLiteral("drag on %1 from %2").arg(c->objectName()).arg(from), [canvas, path] {
                    for (int i = 0; i < path.size() && canvas; ++i) {
                        const QPointF p = canvas->fromPixels(path[i]);
                        if (i == 0) emit canvas->MouseDown(1, 0, p.x(), p.y());
                        else emit canvas->MouseMove(1, 0, p.x(), p.y());
                        if (canvas && i + 1 == path.size()) emit canvas->MouseUp(1, 0, p.x(), p.y());
                    }
                });
                if (!canvas) break;
            }
        }
    }

    // The keys the windows read: enter, space, the arrows, digits, a letter, + and -; the function
    // keys (looks, cheats) only when `functionKeys`. F1 opens the help document: left out.
    void keys(bool functionKeys) {
        QList<int> codes{13, 32, 37, 38, 39, 40, 48, 57, 65, 107, 109};
        if (functionKeys)
            for (int fk = 113; fk <= 123; ++fk) codes << fk;
        for (int code : codes) {
            Form* f = form();
            if (!f) return;
            const QPointer<Form> w(f);
            act(QStringLiteral("key %1").arg(code), [w, code] {
                int k = code;
                w->Form_KeyDown(k, 0);
                // Enter, space, digits, letters and the keypad's + and - type a character; arrows do not.
                int ascii = code == 107 ? '+' : code == 109 ? '-' : (code >= 37 && code <= 40) || code > 90 ? 0 : code;
                if (w && ascii) w->Form_KeyPress(ascii);
                k = code;
                if (w) w->Form_KeyUp(k, 0);
            });
        }
    }

    // Works the window with each extreme input in each of its views, then reads its files.
    void sweep(const QString& window) {
        name_ = window;
        // As in the program: the main window is loaded first and sets what the others share.
        ASSERT_NE(Forms::get(QStringLiteral("Calculator")), nullptr);
        Form* f = form();
        ASSERT_NE(f, nullptr);
        QStringList views = Forms::views(f);
        if (views.isEmpty()) views << QString();
        for (const QStringList& values : extremeInputs()) {
            inputs_ = values;
            input_ = values.join(QLatin1Char('|'));
            typed_ = 0;
            // Twice: the second round finds the state the first left (an operator waiting for its
            // second number, a game started).
            for (int round = 0; round < 2; ++round) {
                QSet<QString> done;
                for (const QString& view : views) {
                    if (Form* g = form(); g && !view.isEmpty())
                        Forms::showView(g, view);
                    // Again while a pass reaches controls that an earlier click showed or enabled.
                    for (int pass = 0; pass < 3; ++pass) {
                        const qsizetype before = done.size();
                        work(done);
                        if (done.size() == before) break;
                    }
                }
            }
            tick();
            if (values == extremeInputs().front()) drag();
            keys(values == extremeInputs().front());
            for (Form* other : Forms::loaded()) scanForm(other);
            scanFiles();
            if (typed_ == 0) break;  // nothing takes the input: another value would do the same
        }
        EXPECT_GT(steps_, 0);
        if (trace_) std::fprintf(stderr, "%s: %d steps\n", qPrintable(name_), steps_);
    }

    const bool trace_ = qEnvironmentVariableIsSet("EXTREME_TRACE");
    int steps_ = 0;
    int typed_ = 0;  // fields and input boxes that took the value of the round
    QString name_;
    QString input_;  // the round's inputs, for messages
    QStringList inputs_{QString()};
    qsizetype turn_ = 0;
    QString step_;
    QStringList findings_;
    QSet<QString> reported_;
    std::map<QString, QByteArray> before_;
    Watchdog watchdog_;
};

TEST(NonFiniteText, ReadsNumberShapesNotWords) {
    const struct {
        const char* text;
        bool bad;
    } cases[] = {
        {"nan", true}, {"-nan", true}, {"x = NaN", true}, {"inf", true}, {"-inf", true}, {"+INF", true},
        {"Infinity", true}, {"1.#INF", true}, {"1,#IND", true}, {"∞", true}, {"(nan)", true},
        {"Infini", false}, {"Information", false}, {"Nan-sous-Thil", false}, {"NANTES", false},
        {"1E+308", false}, {"-1,79769313486232E+308", false}, {"Erreur", false}, {"inférieur", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isNonFinite(QString::fromUtf8(c.text)), c.bad) << c.text;
}

// A window that shows ten times its input and keeps it in a setting: the sweep finds both.
class Overflowing : public Form {
public:
    Overflowing() : Form(QStringLiteral("overflowing")) {
        x = add(new QLineEdit, QStringLiteral("x"));
        y = add(new QLabel, QStringLiteral("y"));
        auto* go = add(new QPushButton(QStringLiteral("go")), QStringLiteral("go"));
        place(x, 0, 0, 1500, 300);
        place(y, 0, 400, 1500, 300);
        place(go, 0, 800, 1500, 300);
        connect(go, &QPushButton::clicked, this, [this] {
            const double v = vb::Val(x->text()) * 10;
            y->setText(QString::number(v));
            y->setToolTip(vb::Str(v));  // "0" for an infinity: only the conversion sees it
            vb::SaveSetting(QStringLiteral("quor"), QStringLiteral("t"), QStringLiteral("v"), QString::number(v));
        });
    }
    QLineEdit* x;
    QLabel* y;
};

TEST_F(Sweep, FindsWhatAWindowShowsAndStores) {
    Forms::registerForm(QStringLiteral("overflowing"), [] { return new Overflowing; });
    sweep(QStringLiteral("overflowing"));
    EXPECT_TRUE(findings_.filter(QStringLiteral("overflowing/y shows \"inf\" (input \"1E308\", after go)")).size() == 1)
        << findings_.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(findings_.filter(QStringLiteral("overflowing/conversion shows \"inf written as text\"")).size(), 1)
        << findings_.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(findings_.filter(QStringLiteral("file:quor.ini shows")).size(), 1) << findings_.join(QLatin1Char('\n')).toStdString();
}

class ExtremeInputs : public Sweep, public ::testing::WithParamInterface<QString> {};

TEST_P(ExtremeInputs, NoControlFileOrSettingHoldsNanOrInfinity) {
    sweep(GetParam());
    EXPECT_TRUE(findings_.isEmpty()) << findings_.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, ExtremeInputs, ::testing::ValuesIn(windowNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

}  // namespace
