// The postal codes and the first names of the launcher page, wired to postal_codes and to the
// first-name table that the start-up loads.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calculator.h"
#include "calculator/postal_codes.h"
#include "core/translation.h"
#include "platform/textfile.h"
#include "widgets.h"

namespace {
// Launcher-page twips, right of the calendar conversions.
constexpr int kLeft = 5760, kWidth = 2880, kTop = 2070, kRowStep = 285, kBoxH = 270;
// Boxes start 1050 twips right of the panel edge, the width given to the row labels.
constexpr int kBoxLeft = kLeft + 1050, kOkW = 495;
}  // namespace

void Calculator::build_postal_panel() {
    auto label = [this](const QString& text, int left, int top, int width, int height = kBoxH) {
        // The name takes the current list size, so labels are numbered 0, 1, 2… in the order they
        // are created.
        auto* l = add(new QLabel(text, fj), QStringLiteral("lbl_postal(%1)").arg(lbl_postal.size()));
        place(l, left, top, width, height);
        lbl_postal.push_back(l);
    };
    auto box = [this](const QString& name, int left, int top, int width) {
        auto* e = add(new QLineEdit(fj), name);
        place(e, left, top, width, kBoxH);
        return e;
    };
    auto ok = [this](const QString& name, int top) {
        auto* b = add(new QPushButton(QStringLiteral("Ok"), fj), name);
        // Ok buttons are right-aligned 60 twips inside the panel's right edge.
        place(b, kLeft + kWidth - kOkW - 60, top, kOkW, kBoxH);
        return b;
    };
    label(QStringLiteral("Codes Postaux Français"), kLeft, kTop, kWidth, 210);
    const int r1 = kTop + 225, r2 = r1 + kRowStep, r3 = r2 + kRowStep, r4 = r3 + kRowStep;
    // Boxes stop 45 twips before the Ok button: 8640 - 495 - 60 - 45 - 6810 gives a width of 1230.
    const int boxW = kLeft + kWidth - kOkW - 60 - 45 - kBoxLeft;
    label(QStringLiteral("Code Postal"), kLeft, r1, 1050);
    cp = box(QStringLiteral("cp"), kBoxLeft, r1, boxW);
    cp->setToolTip(QStringLiteral("Indiquer un code postal ou ses premiers chiffres"));
    Command64 = ok(QStringLiteral("Command64"), r1);
    label(QStringLiteral("Ville"), kLeft, r2, 1050);
    cpv1 = box(QStringLiteral("cpv1"), kBoxLeft, r2, boxW);
    cpv1->setToolTip(QStringLiteral("Indiquer une ville ou ses premières lettres"));
    Command65 = ok(QStringLiteral("Command65"), r2);
    connect(Command64, &QPushButton::clicked, this, &Calculator::Command64_Click);
    connect(Command65, &QPushButton::clicked, this, &Calculator::Command65_Click);
    // cpv[1..3] hold the code, department and region in rows parallel to cpv[0], so one index
    // reads all four.
    cpv.assign(4, nullptr);
    for (int i = 0; i < 4; ++i) {
        cpv[i] = add(new QComboBox(fj), QStringLiteral("cpv(%1)").arg(i));
        if (i > 0) {
            // The three helper lists are parked off-screen as well as hidden.
            place(cpv[i], -3000, -3000, 1200, kBoxH);
            cpv[i]->hide();
        }
    }
    cpv[0]->setEditable(true);
    place(cpv[0], kLeft, r3, kWidth - 60, kBoxH);
    connect(cpv[0], &QComboBox::activated, this, &Calculator::cpv_Click);
    cpd = box(QStringLiteral("cpd"), kLeft, r4, kWidth - 60);
    cpr = box(QStringLiteral("cpr"), kLeft, r4 + kRowStep, kWidth - 60);

    // First names: the list that the start-up fills, its date and two lines about the name.
    const int n0 = r4 + kRowStep + kBoxH + 15;
    label(QStringLiteral("Prénoms et Fêtes Françaises"), kLeft, n0, kWidth, 210);
    const int n1 = n0 + 210;
    // pr1 is not created here; it is only placed, set up by long_list and connected.
    place(pr1, kLeft, n1, 2160, kBoxH);
    long_list(pr1);
    connect(pr1, &QComboBox::activated, this, &Calculator::pr1_Click);
    pr2 = box(QStringLiteral("pr2"), kLeft + 2220, n1, kWidth - 60 - 2220);
    pr3 = box(QStringLiteral("pr3"), kLeft, n1 + kRowStep, kWidth - 60);
    pr4 = box(QStringLiteral("pr4"), kLeft, n1 + 2 * kRowStep, kWidth - 60);
}

void Calculator::Command64_Click() {
    for (QComboBox* c : cpv) c->clear();
    cpr->clear();
    cpd->clear();
    cp->setText(cp->text().trimmed());
    cpv1->setText(cpv1->text().trimmed());
    // A code takes priority: when one is given, the town is cleared so the search goes by code
    // alone.
    if (!cp->text().isEmpty()) cpv1->clear();
    // Returning before the wait cursor is set means no override cursor is left behind.
    if (cp->text().isEmpty() && cpv1->text().isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto matches =
        postal_codes::search(vb::programFile(QStringLiteral("codes_postaux.dat")), cp->text(), cpv1->text());
    for (const auto& m : matches) {
        cpv[0]->addItem(m.town + QStringLiteral(" (") + m.code + QLatin1Char(')'));
        cpv[1]->addItem(m.code);
        cpv[2]->addItem(m.department);
        cpv[3]->addItem(m.region);
    }
    // With no matches, itemText(0) is empty, so the code, department and region boxes are cleared.
    cp->setText(cpv[1]->itemText(0));
    cpv[0]->setCurrentIndex(matches.empty() ? -1 : 0);
    cpv[0]->setEditText(cpv[0]->itemText(0));
    cpd->setText(cpv[2]->itemText(0));
    cpr->setText(cpv[3]->itemText(0));
    QApplication::restoreOverrideCursor();
}

void Calculator::Command65_Click() {
    // Clearing the code makes the shared search go by town.
    cp->clear();
    Command64_Click();
}

void Calculator::cpv_Click() {
    const int i = cpv[0]->currentIndex();
    // The index is checked against cpv[1] because an editable box can report -1 or an index that
    // the helper lists lack.
    if (i < 0 || i >= cpv[1]->count()) return;
    cp->setText(cpv[1]->itemText(i));
    cpv[0]->setEditText(cpv[0]->itemText(i));
    cpd->setText(cpv[2]->itemText(i));
    cpr->setText(cpv[3]->itemText(i));
}

void Calculator::pr1_Click() {
    const int i = pr1->currentIndex();
    // Row columns 3, 1 and 2 fill pr2, pr3 and pr4 respectively.
    if (i < 0 || i >= Module1::nb_prenoms) return;
    const auto& row = Module1::prenoms_tb[i];
    pr2->setText(row[3]);
    pr3->setText(row[1]);
    pr4->setText(row[2]);
}
