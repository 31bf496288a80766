#include "core/graphics/framebuffer.h"

#include "core/graphics/data/trig_tables.h"

// Angles beyond +-360 have no table entry; they are folded back into range rather than read
// past the end of a table.
static int16_t Fold(int16_t angle) {
    return (angle > 360 || angle < -360) ? int16_t(angle % 360) : angle;
}

float SinDeg(int16_t angle) {
    angle = Fold(angle);
    return angle >= 0 ? SinPos[angle] : SinNeg[-angle];
}

float CosDeg(int16_t angle) {
    angle = Fold(angle);
    return angle >= 0 ? CosPos[angle] : CosNeg[-angle];
}
