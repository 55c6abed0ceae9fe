// Bloom chain, going down: a 4-tap box filter to half the size.
#pragma include "Bloom.glsli"

#ifdef FRAGMENT
void main() { o_Color = vec4(BoxDownsample(v_UV), 1.0); }
#endif
