// The periodic-table window: class colours, the picked element's rows, the lists kept in step,
// cell places, the molar-mass panel, and English texts.
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTest>

#include "chemistry/ftpe.h"
#include "chemistry/text_area.h"
#include "core/translation.h"
#include "platform/click_label.h"
#include "platform/platform.h"
#include "support/fixture.h"

// Registers a factory under the name ftpe before each test, so Forms::show can build a fresh
// window when asked.
class Ftpe : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Forms::registerForm(QStringLiteral("ftpe"), [] { return new ftpe; });
    }
    // Sends the activation the form system would send, then drains pending events so activation
    // work has finished before the test reads any widget.
    ftpe* open() {
        Forms::show(QStringLiteral("ftpe"));  // as the main window's "Chimie" button does
        auto* w = qobject_cast<ftpe*>(Forms::find(QStringLiteral("ftpe")));
        EXPECT_TRUE(w && w->isVisible());
        Forms::activated(w);
        QCoreApplication::processEvents();
        return w;
    }
    static QStringList rows(QListWidget* l) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    // Reads the Window palette colour packed by vb::RGB, so it can be compared with the unsigned
    // values from classColor.
    static unsigned long back(QWidget* w) {
        const QColor c = w->palette().color(QPalette::Window);
        return vb::RGB(c.red(), c.green(), c.blue());
    }
    void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Types a formula and presses Command3; the tests below show the result table appearing in r
    // after this.
    void f_ok(ftpe* w, const char* formula) {
        w->f->setText(QString::fromLatin1(formula));
        click(w->Command3);
    }
};

// The window's class rule differs from the table's state field: only the listed numbers and
// everything from 93 up count as Artificiel here, so the series 57–71 and 89–103 fall under gas,
// liquid or solid. The empty slot has no cell but still carries Artificiel.
TEST_F(Ftpe, ActivationColoursEveryCellByItsClass) {
    ftpe* w = open();
    const QSet<int> artificial = {43, 61, 84, 85, 87, 89};
    const QSet<QString> gases = {"H", "He", "N", "O", "F", "Ne", "Cl", "Ar", "Kr", "Xe", "Rn"};
    int cells = 0;
    for (int s = 0; s < chem::kSlots; ++s) {
        const int z = s + 1;
        if (s == chem::kEmptySlot) {
            EXPECT_EQ(w->fe[s], nullptr);
            EXPECT_EQ(w->el_etat[s], chem::Artificiel);
            continue;
        }
        ++cells;
        const QString sym = w->ne[s]->text();
        SCOPED_TRACE(sym.toStdString());
        const int expected = (artificial.contains(z) || z >= 93) ? chem::Artificiel
                             : gases.contains(sym)                ? chem::Gazeux
                             : (sym == "Hg" || sym == "Br")       ? chem::Liquide
                                                                  : chem::Solide;
        EXPECT_EQ(w->el_etat[s], expected);
        EXPECT_EQ(back(w->fe[s]), ftpe::classColor(expected));
        EXPECT_EQ(w->le[s]->text(), QString::number(z));
        EXPECT_EQ(w->lm[s]->toolTip(), w->el_nom[s]);
    }
    EXPECT_EQ(cells, 113);
    // The four legend entries use classColor of 0 to 3, so the legend follows the class numbering.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(back(w->lg[k]), ftpe::classColor(k));
    EXPECT_EQ(ftpe::classColor(chem::Solide), 0xFFFF80u);
    EXPECT_EQ(ftpe::classColor(chem::Artificiel), 0xFFFFC0u);
}

// Opening picks the first element. The three lists hold 26 rows, a name row then one row per
// property, with label, value and unit at the same index. Row 20, for example, holds hydrogen's
// property 20, -252.87.
TEST_F(Ftpe, OpeningShowsHydrogenAndAPickShowsItsRows) {
    ftpe* w = open();
    EXPECT_EQ(w->nce->text(), QStringLiteral("Hydrogène"));
    ASSERT_EQ(w->vel->count(), 26);
    EXPECT_EQ(rows(w->vel).first(), "Nom");
    EXPECT_EQ(rows(w->vev).first(), QStringLiteral("Hydrogène"));
    EXPECT_EQ(rows(w->veu).first(), "");
    EXPECT_EQ(w->vel->item(1)->text(), QStringLiteral("Abondance de l'élément (air)"));
    EXPECT_EQ(w->vev->item(1)->text(), "0.53");
    EXPECT_EQ(w->veu->item(1)->text(), "ppm");
    EXPECT_EQ(w->vev->item(20)->text(), "-252.87");

    // Index 91 is the slot for atomic number 92. Row 18's unit column holds the second number that
    // sits beside property 18.
    click(w->ne[91]);  // uranium
    EXPECT_EQ(w->nce->text(), "Uranium");
    EXPECT_EQ(w->vel->item(18)->text(), QStringLiteral("Nombre d'oxydation"));
    EXPECT_EQ(w->vev->item(18)->text(), "3");
    EXPECT_EQ(w->veu->item(18)->text(), "15");

    click(w->lm[25]);  // iron, by its mass
    EXPECT_EQ(w->nce->text(), "Fer");
    // Activating the window again returns to the first element, whatever was picked before.
    w->Form_Activate();  // coming back to the window
    EXPECT_EQ(w->nce->text(), QStringLiteral("Hydrogène"));
}

// Selecting a row in one list selects it in the other two. Scrolling one list scrolls the others.
// Refilling the lists for a new element keeps both links working.
TEST_F(Ftpe, ListsKeepTheSameRowAndTopRow) {
    ftpe* w = open();
    w->veu->setCurrentRow(10);
    EXPECT_EQ(w->vel->currentRow(), 10);
    EXPECT_EQ(w->vev->currentRow(), 10);
    click(w->le[5]);  // a new element fills the lists afresh
    w->vel->setCurrentRow(3);
    EXPECT_EQ(w->veu->currentRow(), 3);

    ASSERT_GE(w->vev->verticalScrollBar()->maximum(), 12);
    w->vev->verticalScrollBar()->setValue(12);
    EXPECT_EQ(w->vel->verticalScrollBar()->value(), 12);
    EXPECT_EQ(w->veu->verticalScrollBar()->value(), 12);
    // Scrolling leaves the selected row where it was.
    EXPECT_EQ(w->vel->currentRow(), 3);
}

// cellPlace gives left and top for a slot index. The window places the cell at those numbers
// through vb::tw, with the size 615 by 800.
TEST_F(Ftpe, CellsStandAtTheirPlaces) {
    struct Case { int z, left, top; };
    for (const Case c : {Case{26, 4680, 2760}, Case{57, 2040, 6420}, Case{89, 2040, 7560}, Case{1, 60, 240},
                         Case{2, 11280, 240}, Case{71, 11280, 6420}, Case{114, 8640, 5280}}) {
        EXPECT_EQ(ftpe::cellPlace(c.z - 1), std::make_pair(c.left, c.top)) << c.z;
    }
    ftpe* w = open();
    EXPECT_EQ(w->fe[25]->geometry(), QRect(vb::tw(4680), vb::tw(2760), vb::tw(615), vb::tw(800)));
    // Every cell lies inside the window.
    for (QFrame* cell : w->fe)
        if (cell) {
            EXPECT_TRUE(w->rect().contains(cell->geometry())) << cell->objectName().toStdString();
        }
}

TEST_F(Ftpe, MolarMassPanel) {
    ftpe* w = open();
    // Frame4 starts hidden; Command2 shows it.
    EXPECT_TRUE(w->Frame4->isHidden());
    click(w->Command2);
    EXPECT_FALSE(w->Frame4->isHidden());

    // Spaces around the formula are ignored. The result has one tab-separated line per element,
    // then a total line, joined by CRLF.
    f_ok(w, "  H2O ");
    EXPECT_EQ(w->r->Text(), QStringLiteral("H\t2\t11.2%\t2.01588\r\nO\t1\t88.8%\t15.9994\r\nTotal\t\t\t18.01528"));
    const QString before = w->r->Text();

    // Picking cells appends their symbols; activating the window again appends nothing.
    w->f->clear();
    // With the panel open, each click on a symbol adds it to the formula. Slots 5 and 7 are
    // numbers 6 and 8, so the formula reads CO. Activating the window still resets the picked
    // element.
    click(w->ne[5]);
    click(w->ne[7]);
    EXPECT_EQ(w->f->text(), "CO");
    w->Form_Activate();
    EXPECT_EQ(w->f->text(), "CO");
    EXPECT_EQ(w->nce->text(), QStringLiteral("Hydrogène"));

    // The symbol Uuq cannot be weighed. Pressing Command3 must show exactly one error box and
    // clear the earlier table, and a good formula afterwards must give the same text as before.
    click(w->ne[113]);  // ununquadium
    EXPECT_EQ(w->f->text(), "COUuq");
    answer(vb::vbOK);
    click(w->Command3);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, "Erreur");
    EXPECT_EQ(w->r->Text(), QString());  // no table of an earlier formula beside this one
    f_ok(w, "  H2O ");
    EXPECT_EQ(w->r->Text(), before);

    // A double click and a right press each load one of the two sample formulas.
    QTest::mouseDClick(w->f, Qt::LeftButton);
    EXPECT_EQ(w->f->text(), "(BeO)3.Al2O3.6(SiO2)");
    QTest::mousePress(w->f, Qt::RightButton);
    EXPECT_EQ(w->f->text(), "(BaH2O)2Mn5O10");

    // Once Command1 has hidden the panel, clicking a cell changes neither the formula nor the
    // result.
    click(w->Command1);
    EXPECT_TRUE(w->Frame4->isHidden());
    click(w->ne[0]);
    EXPECT_EQ(w->f->text(), "(BaH2O)2Mn5O10");
    EXPECT_EQ(w->r->Text(), before);
}

TEST_F(Ftpe, OffUnloadsTheWindow) {
    ftpe* w = open();
    click(w->off);
    EXPECT_EQ(Forms::find(QStringLiteral("ftpe")), nullptr);
}

// Copies the shipped table into place and reloads it with des_trad set to 1. Labels, names and
// buttons then appear in English, while values such as gaz stay as stored.
TEST_F(Ftpe, EnglishNamesFromTheShippedTable) {
    QFile shipped(shippedFile(QStringLiteral("trad_quor.dat")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("trad_quor.dat"), shipped.readAll());
    Module1::charge_trad();
    Module1::des_trad = 1;
    ftpe* w = open();
    EXPECT_EQ(w->windowTitle(), "Periodic Table of the Elements");
    EXPECT_EQ(w->nce->text(), "Hydrogen");
    EXPECT_EQ(w->vel->item(0)->text(), "Name");
    EXPECT_EQ(w->vev->item(0)->text(), "Hydrogen");
    EXPECT_EQ(w->vel->item(1)->text(), "Abundance (air)");
    EXPECT_EQ(w->vel->item(20)->text(), "Boiling point");
    EXPECT_EQ(w->vev->item(14)->text(), "gaz");  // values stay as stored
    EXPECT_EQ(w->ne[0]->toolTip(), "Hydrogen");
    EXPECT_EQ(w->ne[0]->text(), "H");
    EXPECT_EQ(w->lg[2]->text(), "Gas");
    EXPECT_EQ(w->Command2->text(), "Molar Mass Calculation");
    EXPECT_EQ(w->Label1[2]->text(), "Lanthanides");

    click(w->ne[78]);
    EXPECT_EQ(w->nce->text(), "Gold");
    for (int s = 0; s < chem::kSlots; ++s)
        if (s != chem::kEmptySlot) {
            EXPECT_FALSE(w->el_nom[s].isEmpty());
        }
    // Every property label must differ from its French source text, so none was left untranslated.
    for (int k = 1; k <= chem::kProps; ++k)
        EXPECT_NE(w->var_lib[k], QString::fromUtf8(chem::kPropertyNames[k - 1])) << k;

    // The error box for a formula that cannot be read also takes the English title.
    click(w->Command2);
    w->f->setText(QStringLiteral("co"));
    answer(vb::vbOK);
    click(w->Command3);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, "Error");
}

// Every property name is shown whole in its list, French and English, beside the list's
// scroll bar.
TEST_F(Ftpe, PropertyNamesFitTheirList) {
    QFile shipped(shippedFile(QStringLiteral("trad_quor.dat")));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    writeFile(QStringLiteral("trad_quor.dat"), shipped.readAll());
    Module1::charge_trad();
    for (const int english : {0, 1}) {
        Module1::des_trad = static_cast<int16_t>(english);
        ftpe* w = open();
        ASSERT_TRUE(w->vel->verticalScrollBar()->isVisible());
        // The room for an item's text is the viewport width less twice the focus-frame margin plus
        // one.
        const int margin = 2 * (w->vel->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w->vel) + 1);
        for (int k = 0; k < w->vel->count(); ++k) {
            const QString name = w->vel->item(k)->text();
            EXPECT_LE(w->vel->fontMetrics().horizontalAdvance(name) + margin, w->vel->viewport()->width())
                << english << " " << name.toStdString();
        }
        // Closing the window and running deferred deletes lets the second pass open a fresh window
        // in the other language.
        w->off_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
