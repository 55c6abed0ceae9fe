// Bloom chain, going up: a 9-tap tent filter of the smaller level, added onto the larger one.
#pragma include "Bloom.glsli"

#ifdef FRAGMENT
void main() { o_Color = vec4(TentUpsample(v_UV), 1.0); }
#endif
