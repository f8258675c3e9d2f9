// The units, constants, finance, angle, postal, first-name and currency panels through the
// real window's controls.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "calculator/calc_engine.h"
#include "calculator/currency_rates.h"
#include "main_window/widgets.h"
#include "main_window_fixture.h"
#include "platform/platform.h"
#include "support/feed_server.h"

namespace {

class LowerPanels : public MainWindowTest {
protected:
    // Shadows the base open(), which loads the window and sets the full layout. Activation is
    // added on top. A timed-out wait records a failure but lets the test go on.
    Calculator* open() {
        Calculator* c = MainWindowTest::open();
        c->activateWindow();  // focus-in events need an active window
        EXPECT_TRUE(QTest::qWaitForWindowActive(c));
        return c;
    }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
    // Focus and select-all come first, so the typed text replaces what the box held instead of
    // adding to it. Empty text deletes the selection, which clears the box through an edit.
    static void type(QLineEdit* e, const QString& text) {
        e->setFocus();
        e->selectAll();
        bool ascii = true;
        // One character at 128 or above sends the whole text through insert(). For example, "évry"
        // goes that way because of "é".
        for (QChar ch : text) ascii = ascii && ch.unicode() < 128;
        if (text.isEmpty()) e->del();
        else if (ascii) QTest::keyClicks(e, text);
        else e->insert(text);  // the test keyboard types ASCII only
    }
    // A pick in a list, as the user makes it.
    static void pick(QComboBox* cb, int index) {
        // setCurrentIndex alone does not emit activated(), the signal Qt sends only for user
        // picks. Emitting it by hand runs the handlers a real pick would run.
        cb->setCurrentIndex(index);
        emit cb->activated(index);
    }
    static QStringList items(QComboBox* cb) {
        QStringList out;
        for (int i = 0; i < cb->count(); ++i) out << cb->itemText(i);
        return out;
    }
};

// Checks that the category and constant lists start unchosen, then drives conversions and constant
// lookups through the buttons.
TEST_F(LowerPanels, UnitsAndConstants) {
    Calculator* c = open();
    ASSERT_TRUE(c->uc[0]->isVisible() && c->Command15->isVisible() && c->chl1->isVisible());
    EXPECT_EQ(c->uc[0]->count(), 9);
    EXPECT_EQ(c->uc[0]->currentIndex(), -1);
    EXPECT_EQ(c->chl1->count(), 62);
    EXPECT_EQ(c->chl1->currentIndex(), -1);

    // Nothing chosen: no result.
    type(c->ouc, "100");
    // The result box is seeded with 5, so an empty text after the click shows that the click
    // cleared it rather than leaving an old value.
    c->ruc->setText("5");
    click(c->Command15);
    EXPECT_EQ(c->ruc->text(), "");

    // Category 7 fills both unit lists with the same three temperature names and selects none.
    pick(c->uc[0], 7);
    EXPECT_EQ(items(c->uc[1]), (QStringList{"Degré Celsius", "Degré Fahrenheit", "Degré Kelvin"}));
    EXPECT_EQ(items(c->uc[2]), items(c->uc[1]));
    EXPECT_EQ(c->uc[1]->currentIndex(), -1);
    pick(c->uc[1], 0);
    click(c->Command15);
    EXPECT_EQ(c->ruc->text(), "");  // no unit to convert to
    // Both units are now chosen: 100 from Celsius to Fahrenheit gives 100 × 9/5 + 32 = 212.
    pick(c->uc[2], 1);
    click(c->Command15);
    EXPECT_EQ(c->ruc->text(), "212");

    // Other categories through the factors beside the units.
    pick(c->uc[0], 1);
    ASSERT_EQ(c->uc[1]->itemText(4), "Mille");
    // Each unit list in this category has a factor list beside it with the same number of entries.
    ASSERT_EQ(c->uc[3]->count(), c->uc[1]->count());
    pick(c->uc[1], 4);
    pick(c->uc[2], 3);
    type(c->ouc, "1");
    click(c->Command15);
    // One unit 4 ("Mille") converts to 1609.344 of unit 3.
    EXPECT_EQ(c->ruc->text(), "1609.344");
    // A click on a unit list fills nothing.
    pick(c->uc[1], 0);
    // The second list keeps its 8 entries after the pick, which shows that picking a unit does not
    // refill the other list.
    EXPECT_EQ(c->uc[2]->count(), 8);

    pick(c->chl1, 3);
    EXPECT_EQ(c->chl1->itemText(3), "Charge élémentaire sur h (A/J-1)");
    // Picking a constant fills its value and unit boxes. Entry 60 gives 299792.458 km/s.
    pick(c->chl1, 60);
    EXPECT_EQ(c->chv1->text(), "299792.458");
    EXPECT_EQ(c->chu1->text(), "km/s");
    pick(c->chl1, 7);
    // The unit text holds a no-break space, U+00A0, between "C" and "mol-1".
    EXPECT_EQ(c->chu1->text(), QString::fromUtf8("C\u00A0mol-1"));
    pick(c->chl1, 1);
    // A click on the value box copies the constant into the display and records the engine's last
    // key as "NUMS".
    click(c->chv1);
    EXPECT_EQ(c->readout->text(), "1.602176634E-19");
    EXPECT_EQ(c->engine().last_key(), "NUMS");
}

// Lists filled at load keep the load's language. Switching to English later renames categories and
// constants, but the unit names filled by a pick stay French. Only a load made under the English
// language ID gives English unit names.
TEST_F(LowerPanels, UnitNamesKeepTheLanguageOfTheLoad) {
    {
        SCOPED_TRACE("French at load, English later");
        Calculator* c = open();
        c->ln_Click(1);
        EXPECT_EQ(c->uc[0]->itemText(7), "Temperature");
        EXPECT_EQ(c->chl1->itemText(0), "Gravitational acceleration");
        EXPECT_EQ(c->chl1->itemText(3), "Elementary charge over h (A/J-1)");
        pick(c->uc[0], 7);
        EXPECT_EQ(c->uc[1]->itemText(0), "Degré Celsius");
        Forms::unload(QStringLiteral("Calculator"));
        flushDeletes();
    }
    // The run is reset and the English ID is set before the second open, so that load reads them.
    Calculator::reset_run();
    vb::setUserLangID(0x0409);
    Calculator* c = open();
    ASSERT_EQ(Module1::des_trad, 1);
    pick(c->uc[0], 7);
    EXPECT_EQ(c->uc[1]->itemText(1), "Degree Fahrenheit");
    pick(c->uc[0], 0);
    EXPECT_EQ(c->uc[1]->itemText(1), "Pound mass");
}

// 10000 at 1 % per period over 12 periods gives a payment of 10000 × 0.01 / (1 − 1.01^−12) =
// 888.49. Computing the capital back from the rounded payment gives 10000.02.
TEST_F(LowerPanels, Finance) {
    Calculator* c = open();
    c->pp12_Click();
    ASSERT_TRUE(c->tfin[0]->isVisible() && c->fin[3]->isVisible() && c->Command32->isVisible());
    type(c->tfin[0], "12");
    type(c->tfin[1], "1");
    type(c->tfin[3], "10000");
    click(c->fin[2]);
    EXPECT_EQ(c->tfin[2]->text(), "888.49");
    click(c->fin[3]);
    EXPECT_EQ(c->tfin[3]->text(), "10000.02");
    type(c->tfin[3], "10000");
    click(c->fin[1]);
    // Solving for the rate from the rounded payment lands a little above 1.
    EXPECT_EQ(c->tfin[1]->text(), "1.000038");
    type(c->tfin[4], "12");
    type(c->tfin[6], "12");
    click(c->Command31);
    // A nominal 12 % over 12 periods gives an effective rate of 1.01^12 − 1 = 12.682503 %.
    // Command32 then rebuilds the emptied nominal rate, 12, from it.
    EXPECT_EQ(c->tfin[5]->text(), "12.682503");
    type(c->tfin[6], "");
    click(c->Command32);
    EXPECT_EQ(c->tfin[6]->text(), "12");
}

// A zero rate shares the capital out; a payment that does not cover the interest is told, not
// answered with a count of payments.
TEST_F(LowerPanels, LoanAtAZeroRateAndAPaymentTooSmall) {
    // Each pass restarts the forms and sets the locale and language ID before the open, so the
    // load sees that pass's settings.
    for (const bool english : {false, true}) {
        SCOPED_TRACE(english ? "English" : "French");
        Forms::restart();
        Calculator::reset_run();
        setLocale(english ? "en_US" : "fr_FR");
        if (english) vb::setUserLangID(0x0409);
        Calculator* c = open();
        c->pp12_Click();
        type(c->tfin[0], "12");
        type(c->tfin[1], "0");
        type(c->tfin[2], "5");
        type(c->tfin[3], "10000");
        click(c->fin[2]);
        // At a zero rate the capital is split evenly: 10000 / 12 = 833.33, written with the
        // session's decimal sign.
        EXPECT_EQ(c->tfin[2]->text(), english ? "833.33" : "833,33");
        click(c->fin[0]);
        EXPECT_EQ(c->tfin[0]->text(), "12");
        EXPECT_TRUE(dialogs.empty());

        // At 10 % the interest on 10000 is 1000 per period, so a payment of 50 never covers it.
        // The count box is emptied and one dialog is raised. Its reply is queued before the click.
        type(c->tfin[1], "10");
        type(c->tfin[2], "50");
        answer(vb::vbOK);
        click(c->fin[0]);
        EXPECT_EQ(c->tfin[0]->text(), "");
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].prompt, english ? QStringLiteral("The payment does not cover the interest!")
                                             : QString::fromUtf8("L'échéance ne couvre pas les intérêts !"));
        dialogs.clear();
    }
}

// A box whose text is not a number in the session's format gives no result: not one computed
// from 0 or from the digits before the first character that does not read, and not the last one.
TEST_F(LowerPanels, BoxesThatAreNotNumbersGiveNoResult) {
    Calculator* c = open();  // "." session
    c->pp12_Click();
    // Each call first proves that a good rate gives 888.49. An empty result afterwards therefore
    // comes from the bad rate and not from a broken setup.
    const auto loan = [&](const char* rate) {
        type(c->tfin[0], "12");
        type(c->tfin[1], "1");
        type(c->tfin[3], "10000");
        click(c->fin[2]);
        EXPECT_EQ(c->tfin[2]->text(), "888.49");
        type(c->tfin[1], rate);
        click(c->fin[2]);
        return c->tfin[2]->text();
    };
    for (const char* rate : {"1,5", "abc", "1.5%", ""}) EXPECT_EQ(loan(rate), "") << rate;
    type(c->tfin[4], "12");
    type(c->tfin[6], "1,5");
    // The box is seeded with 7 so the check sees the click clear it.
    c->tfin[5]->setText("7");
    click(c->Command31);
    EXPECT_EQ(c->tfin[5]->text(), "");
    // With zero periods there is no effective rate: the box is left empty instead of showing 0.
    type(c->tfin[4], "0");
    type(c->tfin[6], "12");
    click(c->Command31);
    EXPECT_EQ(c->tfin[5]->text(), "");  // no periods: no rate, rather than 0

    pick(c->uc[0], 1);
    pick(c->uc[1], 1);  // foot
    pick(c->uc[2], 2);  // inch
    ASSERT_EQ(c->uc[1]->currentText(), "Pied");
    // Only "1.5" reads as a number in a "." session: 1.5 feet × 12 = 18 inches. Every other text
    // leaves the result empty.
    for (const char* v : {"1.5", "1,5", "abc", "2ft", ""}) {
        type(c->ouc, v);
        click(c->Command15);
        EXPECT_EQ(c->ruc->text(), QString::fromLatin1(v) == "1.5" ? "18" : "") << v;
    }

    click(c->Command14);
    type(c->adc, "12.5");
    ASSERT_EQ(c->ad->text(), "12");
    // The earlier "12.5" filled the angle boxes. The unreadable "1,5" must empty all four and
    // raise no dialog.
    type(c->adc, "1,5");
    EXPECT_EQ((QStringList{c->ad->text(), c->am->text(), c->ase->text(), c->ar->text()}), (QStringList{"", "", "", ""}));
    EXPECT_TRUE(dialogs.empty());
}

// In a "," session a typed "." is a decimal point too: the loan rate and the value to convert
// read it, and the boxes write the result back with ",".
TEST_F(LowerPanels, LoanAndUnitBoxesTakeAPointInACommaLocale) {
    // The locale is set before the open, so the loaded window reads it.
    setLocale("fr_FR");
    Calculator* c = open();
    c->pp12_Click();
    type(c->tfin[0], "12");
    type(c->tfin[1], "1.5");
    type(c->tfin[3], "10000");
    click(c->fin[2]);
    // The "." typed into the rate box is rewritten with ",". A payment of 916.80 is shown as
    // "916,8", without the trailing zero.
    EXPECT_EQ(c->tfin[1]->text(), "1,5");
    EXPECT_EQ(c->tfin[2]->text(), "916,8");

    pick(c->uc[0], 1);
    pick(c->uc[1], 4);  // mile
    pick(c->uc[2], 3);  // metre
    type(c->ouc, "1.5");
    click(c->Command15);
    // 1.5 × 1609.344 = 2414.016, written with ",".
    EXPECT_EQ(c->ruc->text(), "2414,016");
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(LowerPanels, Angles) {
    Calculator* c = open();
    EXPECT_TRUE(c->ll->isHidden());
    // No box has had the focus: a change recomputes nothing.
    c->adc->setText("12.5");
    EXPECT_EQ(c->ad->text(), "");
    click(c->Command14);
    ASSERT_TRUE(c->ll->isVisible());
    // 12.5° is 12° 30′ 0″, and 12.5 × π / 180 = 0.218166156499291 rad.
    type(c->adc, "12.5");
    EXPECT_EQ(c->ad->text(), "12");
    EXPECT_EQ(c->am->text(), "30");
    EXPECT_EQ(c->ase->text(), "0");
    EXPECT_EQ(c->ar->text(), "0.218166156499291");
    EXPECT_EQ(c->bd->text(), "");  // the other row stays
    // 400 is brought back into range as 400 − 360 = 40, written to both degree boxes.
    type(c->bd, "400");
    EXPECT_EQ(c->bd->text(), "40");
    EXPECT_EQ(c->bdc->text(), "40");
    // 7 rad is brought back as 7 − 2π = 0.716814692820414.
    type(c->br, "7");
    EXPECT_EQ(c->br->text(), "0.716814692820414");
    click(c->Command16);
    EXPECT_TRUE(c->ll->isHidden());
}

TEST_F(LowerPanels, AnglesInACommaLocale) {
    setLocale("fr_FR");
    Calculator* c = open();
    click(c->Command14);
    // Same angle and results as the "." session, with "," on input and output.
    type(c->adc, "12,5");
    EXPECT_EQ(c->ad->text(), "12");
    EXPECT_EQ(c->am->text(), "30");
    EXPECT_EQ(c->ase->text(), "0");
    EXPECT_EQ(c->ar->text(), "0,218166156499291");
}

TEST_F(LowerPanels, PostalCodesAndFirstNames) {
    // The data files are copied from the executable's folder into the fixture folder before the
    // window loads.
    for (const char* name : {"codes_postaux.dat", "prenoms.txt"})
        QFile::copy(QCoreApplication::applicationDirPath() + '/' + name, path(name));
    Calculator* c = open();
    c->pp13_Click();
    ASSERT_TRUE(c->cp->isVisible() && c->Command65->isVisible() && c->pr4->isVisible());
    // The code is typed with spaces around it. The search takes the first matching code, 13001,
    // and empties the city box.
    type(c->cp, " 13 ");
    type(c->cpv1, "Paris");
    click(c->Command64);
    EXPECT_EQ(c->cpv1->text(), "");
    EXPECT_EQ(c->cp->text(), "13001");
    EXPECT_EQ(c->cpv[0]->currentText(), "Marseille (13001)");
    EXPECT_EQ(c->cpd->text(), "13 Bouches-du-Rhône");
    EXPECT_EQ(c->cpr->text(), "Provence-Alpes-Côte d'Azur");
    EXPECT_TRUE(c->cpv[0]->count() > 16);
    // A pick in the city list writes that entry's code back into the code box.
    pick(c->cpv[0], 2);
    EXPECT_EQ(c->cp->text(), "13003");
    EXPECT_EQ(c->cpv[0]->currentText(), "Marseille (13003)");

    // Command65 searches by city name, so "évry" gives 91000 whatever code was in the box.
    type(c->cp, "69");
    type(c->cpv1, "évry");
    click(c->Command65);
    EXPECT_EQ(c->cp->text(), "91000");
    EXPECT_EQ(c->cpr->text(), "Île-de-France");
    // A six-digit code clears the code, city list and department boxes.
    type(c->cp, "130010");
    click(c->Command64);
    EXPECT_EQ(c->cp->text(), "");
    EXPECT_EQ(c->cpv[0]->count(), 0);
    EXPECT_EQ(c->cpd->text(), "");

    ASSERT_EQ(c->pr1->count(), 366);
    // The name is found by text, so the test does not depend on its position in the list.
    const int valentin = c->pr1->findText("Valentin");
    ASSERT_GE(valentin, 0);
    pick(c->pr1, valentin);
    EXPECT_EQ(c->pr2->text(), "14/02");
    EXPECT_EQ(c->pr3->text(), "Fête le 14 février");
    EXPECT_EQ(c->pr4->text(), "Fête des amoureux");
}

TEST_F(LowerPanels, CurrencyListAndFailedUpdate) {
    // GBP has no rate line after it. It is still listed, but picking it leaves the rate box empty.
    writeFile("devises.dat", "USD\r\n1.0523\r\nJPY\r\n161.2\r\nGBP\r\n");
    Calculator* c = open();
    // The list is filled when it drops down. Opening it twice must not add the items twice.
    c->curr1->showPopup();
    c->curr1->hidePopup();
    c->curr1->showPopup();  // opened twice: the items once
    c->curr1->hidePopup();
    EXPECT_EQ(items(c->curr1), (QStringList{"USD", "JPY", "GBP"}));
    pick(c->curr1, 1);
    EXPECT_EQ(c->curr2->text(), "161.2");
    pick(c->curr1, 2);
    EXPECT_EQ(c->curr2->text(), "");

    const auto saved = currency_rates::feed();
    // Port 1 on the loopback address refuses the connection. The saved feed is restored right
    // after the click, before any ASSERT can leave the test early with it changed.
    currency_rates::feed().url = QStringLiteral("http://127.0.0.1:1/feed.xml");
    const QByteArray before = readFile("devises.dat");
    answer(vb::vbOK);
    click(c->curr3);
    currency_rates::feed() = saved;
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].prompt, "Chargement impossible - Vérifier la connexion Internet");
    // A failed load leaves the rates file and the list as they were.
    EXPECT_EQ(readFile("devises.dat"), before);
    EXPECT_EQ(c->curr1->count(), 3);

    // After the switch to English, the same failure shows the English message.
    c->ln_Click(1);
    answer(vb::vbOK);
    currency_rates::feed().url = QStringLiteral("http://127.0.0.1:1/feed.xml");
    click(c->curr3);
    currency_rates::feed() = saved;
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].prompt, "Load failed - Please, verify your Web connection");
}

// Rates left next to the program are read until an update writes the user's own, in the data
// folder; the program folder stays as it is.
TEST_F(LowerPanels, CurrencyUpdateThenList) {
    // The server answers one request with a feed of 30 rates.
    feed_server::OneShotServer server;
    server.reply(200, feed_server::feed_xml(30));
    const auto saved = currency_rates::feed();
    currency_rates::feed().url = server.url();
    writeFile("devises.dat", "XAU\r\n2\r\n");
    programFolderReadOnly();
    Calculator* c = open();
    c->curr1->showPopup();
    c->curr1->hidePopup();
    // Before the update, only the file in the program folder is read.
    EXPECT_EQ(items(c->curr1), QStringList{"XAU"});
    click(c->curr3);
    currency_rates::feed() = saved;
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(c->curr1->count(), 1);  // the update does not refresh the list
    c->curr1->showPopup();
    c->curr1->hidePopup();
    // The next drop-down rereads the list, now from the data folder's file written by the update.
    ASSERT_EQ(c->curr1->count(), 30);
    pick(c->curr1, 4);
    EXPECT_EQ(c->curr1->currentText(), "DKK");
    EXPECT_EQ(c->curr2->text(), "5.04");
    EXPECT_TRUE(readDataFile("devises.dat").startsWith("USD\r\n1.00\r\nJPY\r\n2.01\r\n"));
    EXPECT_TRUE(programFolderUnchanged());
}

TEST_F(LowerPanels, MissingCurrencyFileIsCreatedEmpty) {
    programFolderReadOnly();
    Calculator* c = open();
    // A drop-down with no rates file anywhere leaves the list empty and creates the file in the
    // data folder, not in the read-only program folder.
    c->curr1_DropDown();
    EXPECT_EQ(c->curr1->count(), 0);
    EXPECT_TRUE(dataExists("devises.dat"));
    EXPECT_TRUE(programFolderUnchanged());
}

}  // namespace
