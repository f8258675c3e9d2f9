#include "bio.h"

#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "bio_engine.h"
#include "core/activation.h"
#include "core/box_messages.h"
#include "core/sounds.h"
#include "core/translation.h"
#include "platform/chart.h"
#include "platform/dialogs.h"
#include "platform/effect.h"
#include "platform/mouse.h"
#include "platform/platform.h"
#include "platform/scrollbar.h"
#include "platform/textfile.h"
#include "platform/vbconv.h"
#include "platform/vbdate.h"

namespace {
constexpr unsigned long kBackColor = 0x800000;
const char* const kFile = "bio.txt";

QLabel* whiteLabel(const QString& text) {
    auto* l = new QLabel(text);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    return l;
}

// One-line boxes: a box one line high that took Enter or wrapped a long name scrolled its
// text out of sight, while the chart and the file went on using it.
QLineEdit* field() {
    auto* e = new QLineEdit;
    e->setFont(vb::vbFont(QStringLiteral("System"), 9.75, true));
    e->setToolTip(QStringLiteral("Si vous superposez des courbes, ne changez pas les intervalles!"));
    return e;
}
}  // namespace

bio::bio() : Form(QStringLiteral("bio")) {
    setCaption(QStringLiteral("Biorythmes"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, vb::bgr(kBackColor));
    setPalette(p);

    Label1.resize(4);
    const char* const labels[4] = {"Nom", "Date de naissance :", "Date", "hh:mm"};
    for (int i = 0; i < 4; ++i)
        Label1[i] = add(whiteLabel(QString::fromUtf8(labels[i])), element(QStringLiteral("Label1"), i));
    ex.resize(3);
    for (int i = 0; i < 3; ++i) ex[i] = add(new QComboBox, element(QStringLiteral("ex"), i));
    ex[1]->hide();
    ex[2]->hide();
    Command5 = add(new QPushButton(QStringLiteral("Ajouter")), QStringLiteral("Command5"));
    Command3 = add(new QPushButton(QStringLiteral("Enlever")), QStringLiteral("Command3"));
    x1 = add(field(), QStringLiteral("x1"));
    x2 = add(field(), QStringLiteral("x2"));
    x3 = add(field(), QStringLiteral("x3"));
    ha = add(new ScrollBar(Qt::Horizontal), QStringLiteral("ha"));
    ha->setMin(-50);
    ha->setMax(50);
    ha->setLargeChange(5);
    va = add(new QLineEdit, QStringLiteral("va"));
    va->setReadOnly(true);
    va->setAlignment(Qt::AlignCenter);
    Command1 = add(new QPushButton(QStringLiteral("Tracer !")), QStringLiteral("Command1"));
    Command1->hide();
    Command2 = add(new QPushButton(QStringLiteral("OFF")), QStringLiteral("Command2"));
    ch1 = add(new Chart, QStringLiteral("ch1"));
    ch1->setRowCount(bio_engine::kRows);

    place(Label1[0], 120, 150, 600, 285);
    place(ex[0], 780, 120, 3120, 315);
    place(Command5, 4020, 105, 1200, 375);
    place(Command3, 5340, 105, 1200, 375);
    place(x1, 780, 525, 3120, 375);
    place(Label1[1], 120, 1035, 1980, 285);
    place(Label1[2], 2160, 1035, 600, 285);
    place(x2, 2760, 990, 1560, 375);
    place(Label1[3], 4440, 1035, 720, 285);
    place(x3, 5160, 990, 1380, 375);
    place(ha, 6840, 150, 3000, 255);
    place(va, 6840, 525, 3000, 375);
    place(Command2, 8760, 990, 1080, 375);
    place(ch1, 0, 1560, 9960, 6000);
    setClientTwips(9960, 7560);
    setFixedSize(size());

    connect(ex[0], &QComboBox::activated, this, [this] { ex_Click(); });
    connect(ha, &ScrollBar::Change, this, [this] { ha_Change(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    x2->installEventFilter(this);
    x3->installEventFilter(this);
}

void bio::Form_Load() {
    ch1->setColumnCount(0);
    const QString path = vb::userFile(QString::fromLatin1(kFile));
    vb::FileOutcome unreadable;
    list(bio_engine::load(path, &unreadable));
    va->setText(vb::ShortDate(vb::Today()));
    // Listed as nobody, such a file is never written over: a save reads it again first.
    if (!unreadable) Module1::say_not_read(path, unreadable);
}

void bio::list(const std::vector<bio_engine::Person>& persons) {
    for (auto* c : ex) c->clear();
    for (const auto& person : persons) {
        ex[0]->addItem(person.name);
        ex[1]->addItem(person.date);
        ex[2]->addItem(person.time);
    }
    ex[0]->setCurrentIndex(-1);
}

std::optional<bio_engine::Person> bio::picked() const {
    const int k = ex[0]->currentIndex();
    if (k < 0) return std::nullopt;
    return bio_engine::Person{ex[0]->itemText(k), ex[1]->itemText(k), ex[2]->itemText(k)};
}

namespace {
bool same(const bio_engine::Person& a, const bio_engine::Person& b) {
    return a.name == b.name && a.date == b.date && a.time == b.time;
}
}  // namespace

void bio::change(const std::function<bool(std::vector<bio_engine::Person>&)>& apply) {
    const auto kept = picked();
    const QString path = vb::dataFile(QString::fromLatin1(kFile));
    const auto c = bio_engine::change(path, vb::userFile(QString::fromLatin1(kFile)), apply);
    // The lists show what the file holds, with what other copies of the program saved in it.
    if (c.update.read) {
        list(c.persons);
        if (kept)
            for (size_t k = 0; k < c.persons.size(); ++k)
                if (same(c.persons[k], *kept)) {
                    ex[0]->setCurrentIndex(static_cast<int>(k));
                    break;
                }
    }
    if (!c.update.ok()) Module1::say_not_saved(path, c.update);
}

void bio::Form_Activate() {
    // The lists hold the user's persons, written back to the file on every change: the
    // activation's translation of combo items must not rename someone called "Nom".
    std::vector<QStringList> persons;
    for (auto* c : ex) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
        persons.push_back(items);
    }
    Module1::prep_form();
    for (size_t k = 0; k < ex.size(); ++k)
        for (int i = 0; i < ex[k]->count() && i < persons[k].size(); ++i) ex[k]->setItemText(i, persons[k][i]);
}

bool bio::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == x2) x2_LostFocus();
        if (watched == x3) x3_LostFocus();
    }
    return Form::eventFilter(watched, event);
}

void bio::x2_LostFocus() {
    if (const auto d = vb::ReadShortDate(x2->text())) {
        const QString text = vb::ShortDate(*d);
        if (x2->text() != text) x2->setText(text);
    }
}

void bio::x3_LostFocus() {
    if (const auto t = bio_engine::readTime(x3->text())) {
        const QString text = bio_engine::timeText(*t);
        if (x3->text() != text) x3->setText(text);
    }
}

void bio::ha_Change() {
    va->setText(vb::ShortDate(vb::Today().addDays(ha->Value())));
    Command1_Click();
}

void bio::ex_Click() {
    const int k = ex[0]->currentIndex();
    if (k < 0) return;
    x1->setText(ex[0]->itemText(k));
    x2->setText(ex[1]->itemText(k));
    x3->setText(ex[2]->itemText(k));
    Command1_Click();
}

bool bio::birthReads() {
    const QString date = bio_engine::oneLine(x2->text());
    return Module1::date_and_time_read(QStringLiteral("bio"), vb::ReadShortDate(date).has_value(),
                                       bio_engine::birthInstant(date, bio_engine::oneLine(x3->text())).has_value());
}

void bio::sayWhyNotDrawn() {
    if (messageOpen_ || messageWaits_) return;
    // A box opened while the scroll bar's arrow is held would keep it stepping to its end
    // behind the box: the message waits for the button's release.
    messageWaits_ = vb::waitForRelease(this, [this] {
        messageWaits_ = false;
        sayWhyNotDrawn();
    });
    if (messageWaits_) return;
    messageOpen_ = true;
    birthReads();
    messageOpen_ = false;
}

void bio::Command5_Click() {
    if (x1->text().trimmed().isEmpty()) return;
    // A person is kept only with a birth that can be charted.
    if (!birthReads()) return;
    // The lists show what the file keeps: a character outside its code page is saved as "?".
    const auto saved = [](const QString& text) { return vb::fromCp1252(vb::toCp1252(bio_engine::oneLine(text))); };
    const auto t = bio_engine::readTime(bio_engine::oneLine(x3->text()));
    const bio_engine::Person added{saved(x1->text()), vb::ShortDate(*vb::ReadShortDate(bio_engine::oneLine(x2->text()))),
                                   t ? bio_engine::timeText(*t) : QString()};
    // Adding picks nothing new: the person picked before stays picked.
    change([&added](std::vector<bio_engine::Person>& persons) {
        persons.push_back(added);
        return true;
    });
}

void bio::Command3_Click() {
    const auto removed = picked();
    // Nothing stays picked, so a second click cannot remove a person by surprise.
    ex[0]->setCurrentIndex(-1);
    // The person as the file holds it now: one another copy removed already is not there. The
    // file is rewritten all the same, its dates in the fixed form.
    change([&removed](std::vector<bio_engine::Person>& persons) {
        if (removed) {
            const auto it = std::find_if(persons.begin(), persons.end(),
                                         [&removed](const bio_engine::Person& p) { return same(p, *removed); });
            if (it != persons.end()) persons.erase(it);
        }
        return true;
    });
}

void bio::Command1_Click() {
    // A draw asked for while one yields (another person picked, the day moved) ends that one,
    // then draws afresh from the boxes as they stand.
    const vb::Effect::Run run = draw_.start(this, [this] { Command1_Click(); });
    if (!run) return;
    // With no person in the fields there is nothing to draw; a birth that does not read is
    // said, and no curves stay beside it.
    const bool nobody = x1->text().trimmed().isEmpty() && x2->text().trimmed().isEmpty() &&
                        x3->text().trimmed().isEmpty();
    const auto birth = bio_engine::birthInstant(bio_engine::oneLine(x2->text()), bio_engine::oneLine(x3->text()));
    if (!birth) {
        ch1->setColumnCount(0);
        if (!nobody) sayWhyNotDrawn();
        return;
    }
    Module1::joue_son(QStringLiteral("BOING.WAV"));
    ch1->setColumnCount(0);
    if (!run.yield()) return;
    ch1->setColumnCount(4);
    const auto day = vb::ReadShortDate(va->text());
    const double reference = day ? vb::DateToSerial(*day) : 0;
    const auto rows = bio_engine::rows(*birth, reference);
    ch1->setRepaint(false);
    for (int c = 1; c <= 4; ++c) {
        ch1->setColumn(c);
        for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
            ch1->setRow(r);
            ch1->setData(vb::Str(rows[r - 1].values[c - 1]));
        }
    }
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
        ch1->setRow(r);
        ch1->setRowLabel(rows[r - 1].label);
    }
    const char* const names[4] = {"Physique", "Emotion", "Intellect", "Moyenne"};
    for (int c = 1; c <= 4; ++c) {
        ch1->setColumn(c);
        ch1->setColumnLabel(Module1::trad(QString(), QString::fromLatin1(names[c - 1])));
    }
    ch1->setRepaint(true);
}

void bio::Command2_Click() { Forms::unload(Name()); }

QStringList bio::screen_views() const { return {QStringLiteral("chart")}; }

void bio::show_view(const QString& view) {
    if (view != QLatin1String("chart")) return;
    x1->setText(QStringLiteral("Exemple"));
    x2->setText(vb::ShortDate(QDate(1990, 6, 15)));
    x3->setText(QStringLiteral("12:00"));
    Command1_Click();
}
