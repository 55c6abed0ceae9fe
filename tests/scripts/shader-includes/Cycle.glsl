#pragma include "LoopA.glsli"
