// Two pieces that both include Leaf.glsli: it goes in once, or Leaf() would be defined twice.
// _Tint is declared by its property pragma alone.
#pragma property _Tint color 1 0 0 1
#pragma include "Left.glsli"
#pragma include "Right.glsli"

#ifdef VERTEX
void main() { gl_Position = vec4(Left() + Right()); }
#endif

#ifdef FRAGMENT
layout(location = 0) out vec4 o_Color;

void main() { o_Color = _Tint * Leaf(); }
#endif
