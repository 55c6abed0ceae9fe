// Copies _MainTex over the target (the low post profile's upscale to the window).
#pragma include "FullScreen.glsli"

uniform sampler2D _MainTex;

#ifdef FRAGMENT
layout(location = 0) out vec4 o_Color;

void main() { o_Color = vec4(texture(_MainTex, v_UV).rgb, 1.0); }
#endif
