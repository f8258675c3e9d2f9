/*
 * Paints the Canvas's persistent drawing first, then each visible sprite with a picture, stretched
 * over its twips rectangle converted to pixels, with later sprites over earlier ones.
 */
#include "sky_canvas.h"

#include <QPainter>

#include "platform/platform.h"

void SkyCanvas::paintEvent(QPaintEvent* e) {
    Canvas::paintEvent(e);
    QPainter g(this);
    g.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const SkySprite* s : sprites_) {
        if (!s->Visible || s->Picture.isNull() || s->Width <= 0 || s->Height <= 0) continue;
        const double k = 1.0 / vb::kTwipsPerPixel;
        g.drawPixmap(QRectF(s->Left * k, s->Top * k, s->Width * k, s->Height * k), s->Picture,
                     QRectF(s->Picture.rect()));
    }
}
