// libs: core
// The translation table "trad_quor.dat" as read at start, then looked up as the windows do.
#include <cstdlib>

#include "core/translation.h"
#include "platform/dialogs.h"
#include "platform/textfile.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QString title = vb::appTitle();
    vb::setAppTitle(title);  // the reader translates the title: start each input from the same one
    fuzz::putFile(QStringLiteral("trad_quor.dat"), fuzz::bytes(data, size));
    Module1::des_trad = 1;
    Module1::charge_trad();
    if (Module1::nb_trad < 0 || Module1::nb_trad > Module1::kTradRows) std::abort();

    // Each row looked up in its own context (the first rows only: a lookup walks the whole table).
    const QStringList lines = vb::splitLines(fuzz::text(data, size));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const auto f = Module1::split_trad_line(lines[i]);
        if (f[0].contains(QLatin1Char('\t')) || f[1].contains(QLatin1Char('\t'))) std::abort();
        for (const QString& s : f)
            if (s.contains(QLatin1Char('"')) || s.contains(QChar(0x2026))) std::abort();
        if (i < 64 && !f[1].isEmpty() && Module1::trad(f[0], f[1]).isEmpty()) std::abort();
    }
    for (const char* t : {"Tabulor", "Division par zéro", " Annuler ", "Fermer"}) {
        const QString s = QString::fromUtf8(t);
        if (Module1::trad(QString(), s).isEmpty() || Module1::trad(QStringLiteral("Calculator"), s).isEmpty())
            std::abort();
    }
    Module1::des_trad = 0;
    if (Module1::trad(QStringLiteral("Calculator"), QStringLiteral("Fermer")) != QLatin1String("Fermer")) std::abort();
    return 0;
}
