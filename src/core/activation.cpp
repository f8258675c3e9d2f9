/*
 * Prepares a window's controls in two passes. The first restyles them: push buttons get a static
 * edge, framed line and plain-text edits get a tinted base, and combo boxes get a tinted base and
 * button colour. The second runs only when des_trad is not 0. It passes the title, button and
 * label texts, group titles, "Caption" properties, combo items and tooltips through trad, with the
 * window's name as the context. The no-argument form works on Forms::active().
 */
#include "activation.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "activation.h"
#include "platform/form.h"
#include "platform/platform.h"
#include "program_state.h"
#include "translation.h"

namespace Module1 {

void static_edge(QWidget* control) {
    // A control already marked is left alone, so preparing the same window again repaints nothing.
    if (!control || control->property("staticEdge").toBool()) return;
    control->setProperty("staticEdge", true);
    control->update();
}

void prep_form() { prep_form(Forms::active()); }

void prep_form(Form* form) {
    if (!form) return;
    // Once main_ready is 1, the Calculator window is skipped entirely, so neither its colours nor
    // its words are redone.
    if (form->Name() == QLatin1String("Calculator") && main_ready == 1) return;
    for (const auto& c : form->controls()) {
        if (!c) continue;
        // Only push-button descendants are marked; other buttons, such as radio buttons, keep
        // their look.
        if (auto* b = qobject_cast<QAbstractButton*>(c); b && !qobject_cast<QCheckBox*>(c) &&
                                                          b->inherits("QPushButton")) {
            static_edge(b);
        } else if (auto* e = qobject_cast<QLineEdit*>(c)) {
            // Only framed edits get the tint; frameless ones keep their palette.
            if (e->hasFrame()) {
                QPalette p = e->palette();
                p.setColor(QPalette::Base, vb::bgr(0xE3FFFE));
                e->setPalette(p);
            }
        } else if (auto* pe = qobject_cast<QPlainTextEdit*>(c)) {
            if (pe->frameShape() != QFrame::NoFrame) {
                QPalette p = pe->palette();
                p.setColor(QPalette::Base, vb::bgr(0xE3FFFE));
                pe->setPalette(p);
            }
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            QPalette p = cb->palette();
            p.setColor(QPalette::Base, vb::bgr(0xC0E0FF));
            p.setColor(QPalette::Button, vb::bgr(0xC0E0FF));
            cb->setPalette(p);
        }
    }
    if (des_trad == 0) return;
    // billard1 shares the billard translation context, so both windows use one set of entries.
    const QString ctx = form->Name() == QLatin1String("billard1") ? QStringLiteral("billard") : form->Name();
    form->setWindowTitle(trad(ctx, form->windowTitle()));
    // The Calculator title is rebuilt from its own entry plus the version, replacing the
    // translated title set just above.
    if (form->Name() == QLatin1String("Calculator"))
        form->setWindowTitle(trad(QStringLiteral("Calculator"), QStringLiteral("Tabulor")) + QLatin1Char(' ') +
                             QLatin1String(kVersion));
    for (const auto& c : form->controls()) {
        if (!c) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(c)) {
            if (!b->text().isEmpty()) b->setText(trad(ctx, b->text()));
        } else if (auto* l = qobject_cast<QLabel*>(c)) {
            if (!l->text().isEmpty()) l->setText(trad(ctx, l->text()));
        } else if (auto* g = qobject_cast<QGroupBox*>(c)) {
            if (!g->title().isEmpty()) g->setTitle(trad(ctx, g->title()));
        } else if (auto* cb = qobject_cast<QComboBox*>(c)) {
            // Combo items are translated with an empty context, unlike every other text here, so
            // they use shared entries.
            for (int i = 0; i < cb->count(); ++i) cb->setItemText(i, trad(QString(), cb->itemText(i)));
        } else if (c->metaObject()->indexOfProperty("Caption") >= 0) {
            // Lightweight controls painted by their window carry a "Caption" property.
            const QString cap = c->property("Caption").toString();
            if (!cap.isEmpty()) c->setProperty("Caption", trad(ctx, cap));
        }
        // Tooltips are translated for any widget, in addition to whichever text branch it matched
        // above.
        if (auto* w = qobject_cast<QWidget*>(c); w && !w->toolTip().isEmpty())
            w->setToolTip(trad(ctx, w->toolTip()));
    }
}

}  // namespace Module1
