// The fragment stage uses a piece with an error on its second line.
#ifdef VERTEX
void main() { gl_Position = vec4(0.0); }
#endif

#ifdef FRAGMENT
#pragma include "BrokenPart.glsli"

layout(location = 0) out vec4 o_Color;

void main() { o_Color = vec4(Broken()); }
#endif
