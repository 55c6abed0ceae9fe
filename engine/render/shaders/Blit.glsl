// Copies _MainTex over the target (the low post profile's upscale to the window).

uniform sampler2D _MainTex;

#ifdef VERTEX
out vec2 v_UV;

void main() { gl_Position = FullScreenTriangle(v_UV); }
#endif

#ifdef FRAGMENT
in vec2 v_UV;
layout(location = 0) out vec4 o_Color;

void main() { o_Color = vec4(texture(_MainTex, v_UV).rgb, 1.0); }
#endif
