// A thin glowing rim round the planet: a sphere a little larger than the world, bright towards
// its silhouette and on the lit side, tinted by the global "_AtmosphereColour". "_AtmosphereDamage"
// thins and reddens it as the planet burns; "_ApocalypseEvent" lights it up before the blast.
#pragma blend additive
#pragma cull back
#pragma depthwrite off
#pragma property _Intensity float 1.4
#pragma property _Power float 3.0

uniform float _Intensity;
uniform float _Power;
uniform vec4 _AtmosphereColour;
uniform float _AtmosphereDamage;
uniform float _ApocalypseEvent;

#ifdef VERTEX
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
out vec3 v_WorldPos;
out vec3 v_Normal;

void main() {
    vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    v_Normal = mat3(transpose(_WorldToObject)) * a_Normal;
    gl_Position = _MatrixVP * world;
}
#endif

#ifdef FRAGMENT
in vec3 v_WorldPos;
in vec3 v_Normal;
layout(location = 0) out vec4 o_Color;

void main() {
    vec3 n = normalize(v_Normal);
    vec3 toEye = normalize(_WorldSpaceCameraPos - v_WorldPos);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), _Power);
    // The night side keeps a faint glow; the day side and the terminator carry the light.
    float day = smoothstep(-0.35, 0.6, dot(n, _MainLightDirection));
    float light = mix(0.12, 1.0, day);
    float damage = clamp(_AtmosphereDamage, 0.0, 1.0);
    vec3 tint = mix(_AtmosphereColour.rgb, vec3(1.0, 0.35, 0.1), damage);
    float strength = _Intensity * (1.0 - 0.8 * damage) + clamp(_ApocalypseEvent, 0.0, 1.5) * 1.5;
    o_Color = vec4(tint * rim * light * strength, 1.0);
}
#endif
