// The engine's lit surface: vertex colour times _Color (times _MainTex), Lambert diffuse and
// Blinn-Phong specular from the lights, ambient, and an emission colour (HDR allowed).
#pragma property _Color color 1 1 1 1
#pragma property _EmissionColor color 0 0 0 1
#pragma property _SpecColor color 0.2 0.2 0.2 1
#pragma property _Shininess float 32
#pragma property _MainTex texture

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_UV0;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_UV;

void main() {
    vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = mat3(transpose(_WorldToObject)) * a_Normal;
    v_Color = a_Color;
    v_UV = a_UV0;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_UV;
layout(location = 0) out vec4 o_Color;

void main() {
    vec4 albedo = v_Color * _Color * texture(_MainTex, v_UV);
    vec3 n = normalize(v_Normal);
    vec3 lit = albedo.rgb * _AmbientColor + ShadeLights(v_WorldPos, n, albedo.rgb, _SpecColor.rgb, _Shininess);
    o_Color = vec4(lit + _EmissionColor.rgb, albedo.a);
}
#endif
