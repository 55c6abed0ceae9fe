// The engine's lit surface: vertex colour times _Color (times _MainTex), Lambert diffuse and
// Blinn-Phong specular from the lights, ambient, and an emission colour (HDR allowed).
#pragma include "MeshVertex.glsli"
#pragma property _Color color 1 1 1 1
#pragma property _EmissionColor color 0 0 0 1
#pragma property _SpecColor color 0.2 0.2 0.2 1
#pragma property _Shininess float 32
#pragma property _MainTex texture

#ifdef FRAGMENT
layout(location = 0) out vec4 o_Color;

void main() {
    vec4 albedo = v_Color * _Color * texture(_MainTex, v_UV);
    vec3 n = normalize(v_Normal);
    vec3 lit = albedo.rgb * _AmbientColor + ShadeLights(v_WorldPos, n, albedo.rgb, _SpecColor.rgb, _Shininess);
    o_Color = vec4(lit + _EmissionColor.rgb, albedo.a);
}
#endif
