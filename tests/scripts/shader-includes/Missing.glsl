// Names a file that does not exist.

#pragma include "Nowhere.glsli"
