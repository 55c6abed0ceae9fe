// Vertex colour times _Color (times _MainTex), no lighting.
#pragma include "MeshVertex.glsli"
#pragma property _Color color 1 1 1 1
#pragma property _MainTex texture

#ifdef FRAGMENT
layout(location = 0) out vec4 o_Color;

void main() { o_Color = v_Color * _Color * texture(_MainTex, v_UV); }
#endif
