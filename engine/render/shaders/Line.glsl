// Camera-facing ribbons of line and trail renderers: the points' colours times _Color.
#pragma property _Color color 1 1 1 1
#pragma property _MainTex texture
#pragma blend alpha
#pragma cull off

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV0;
out vec4 v_Color;
out vec2 v_UV;

void main() {
    v_Color = a_Color;
    v_UV = a_UV0;
    gl_Position = _MatrixVP * vec4(a_Position, 1.0);
}
#endif

#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_UV;
layout(location = 0) out vec4 o_Color;

void main() { o_Color = v_Color * _Color * texture(_MainTex, v_UV); }
#endif
