// Bloom chain, going up: a 9-tap tent filter of the smaller level, added onto the larger one.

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
    vec4 d = _TexelSize.xyxy * vec4(1.0, 1.0, -1.0, 0.0);
    vec3 s = texture(_MainTex, v_UV - d.xy).rgb;
    s += texture(_MainTex, v_UV - d.wy).rgb * 2.0;
    s += texture(_MainTex, v_UV - d.zy).rgb;
    s += texture(_MainTex, v_UV + d.zw).rgb * 2.0;
    s += texture(_MainTex, v_UV).rgb * 4.0;
    s += texture(_MainTex, v_UV + d.xw).rgb * 2.0;
    s += texture(_MainTex, v_UV + d.zy).rgb;
    s += texture(_MainTex, v_UV + d.wy).rgb * 2.0;
    s += texture(_MainTex, v_UV + d.xy).rgb;
    o_Color = vec4(s / 16.0, 1.0);
}
#endif
