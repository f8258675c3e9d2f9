/*
 * Counts how often each number 1 to 48 appears in up to seven draw lines, turns counts into box
 * colours, and turns box numbers into places on three rings of 16.
 */
#include "loto_draws.h"

#include <QPoint>
#include <cmath>

#include "core/program_state.h"
#include "platform/vbconv.h"

namespace geography {

LotoCounts countDraws(const QStringList& lines) {
    LotoCounts counts{};
    for (int d = 1; d <= 7 && d < lines.size(); ++d) {
        QString s = lines[d];
        for (int k = 0; k < 6; ++k) {
            const int pos = s.indexOf(QLatin1Char(';'));
            // Drops the six leading fields; a line with fewer than seven semicolons counts
            // nothing.
            if (pos >= 0) s = s.mid(pos + 1);
        }
        for (int k = 0; k < 7; ++k) {
            const int pos = s.indexOf(QLatin1Char(';'));
            if (pos < 0) break;
            // Range-checked before any conversion to an integer: "1E300" counts nothing.
            const auto v = vb::ValChecked(s.left(pos));
            if (v && vb::finite(*v)) {
                const double n = vb::Round(*v);
                if (n >= 1 && n <= 48) ++counts[static_cast<size_t>(n)];
            }
            s = s.mid(pos + 1);
        }
    }
    return counts;
}

long lotoColour(int count) {
    if (count == 2) return 0xC0C0FF;
    if (count > 2) return 0x8080FF;
    return -1;
}

QPoint lotoBoxPlace(int i) {
    // Box 17 is ring 1, k 0: radius 3500 at angle 0, so its corner is (4500 + 3500 - 190, 4500 -
    // 190) = (7810, 4310). The 190 offset nearly centres the 375-twip box on the point.
    const int ring = (i - 1) / 16;
    const int k = (i - 1) - 16 * ring;
    const double r = 4500 - 1000 * ring;
    const double a = 2 * k * Module1::pi / 16;
    return {4500 + static_cast<int>(std::floor(r * std::cos(a))) - 190,
            4500 + static_cast<int>(std::floor(r * std::sin(a))) - 190};
}

}  // namespace geography
