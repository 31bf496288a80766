// Sine and cosine of whole degrees 0..360 (Pos) and 0..-360 (Neg), generated constants.
#pragma once

extern const float SinPos[361];
extern const float SinNeg[361];
extern const float CosPos[361];
extern const float CosNeg[361];
