// Bloom chain, going down: a 4-tap box filter to half the size.

uniform sampler2D _MainTex;
uniform vec2 _TexelSize;  // of _MainTex

#ifdef VERTEX
out vec2 v_UV;

void main() { gl_Position = FullScreenTriangle(v_UV); }
#endif

#ifdef FRAGMENT
in vec2 v_UV;
layout(location = 0) out vec4 o_Color;

void main() {
    vec4 o = _TexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    vec3 c = (texture(_MainTex, v_UV + o.xy).rgb + texture(_MainTex, v_UV + o.zy).rgb +
              texture(_MainTex, v_UV + o.xw).rgb + texture(_MainTex, v_UV + o.zw).rgb) * 0.25;
    o_Color = vec4(c, 1.0);
}
#endif
