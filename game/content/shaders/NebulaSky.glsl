// The game's space backdrop: a deep starfield, a band of galaxy light and two-colour nebula
// clouds. Colours and strengths come from the global properties "NebulaColour1",
// "NebulaColour2", "GalaxyIntensity" and "NebulaIntensity" (set by the scene's sky settings).
#pragma depthwrite off
#pragma depthtest always
#pragma cull off
#pragma queue 1000

uniform vec4 NebulaColour1;
uniform vec4 NebulaColour2;
uniform float GalaxyIntensity;
uniform float NebulaIntensity;

#ifdef VERTEX
out vec2 v_UV;

void main() { gl_Position = FullScreenTriangle(v_UV); }
#endif

#ifdef FRAGMENT
in vec2 v_UV;
layout(location = 0) out vec4 o_Color;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float Noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x), mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x), mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

float Fbm(vec3 p) {
    float v = 0.0;
    float a = 0.5;
    for (int i = 0; i < 5; ++i) {
        v += a * Noise(p);
        p = p * 2.03 + vec3(1.7, 9.2, 3.1);
        a *= 0.5;
    }
    return v;
}

vec3 Stars(vec3 dir, float density, float threshold) {
    vec3 cell = floor(dir * density);
    float h = Hash(cell);
    if (h < threshold) return vec3(0.0);
    vec3 centre = (cell + 0.5 + (vec3(Hash(cell + 1.7), Hash(cell + 3.1), Hash(cell + 5.3)) - 0.5) * 0.6) / density;
    float d = length(dir - normalize(centre)) * density;
    float twinkle = 0.8 + 0.2 * sin(_Time.y * (1.0 + h * 3.0) + h * 40.0);
    vec3 tint = mix(vec3(0.75, 0.85, 1.0), vec3(1.0, 0.85, 0.7), Hash(cell + 7.7));
    return tint * exp(-d * d * 25.0) * twinkle * (h - threshold) / (1.0 - threshold) * 2.0;
}

void main() {
    vec4 farPoint = _MatrixInvVP * vec4(v_UV * 2.0 - 1.0, 1.0, 1.0);
    vec3 dir = normalize(farPoint.xyz / farPoint.w - _WorldSpaceCameraPos);

    // The galaxy: a soft band around a tilted great circle, brighter towards its core.
    vec3 bandNormal = normalize(vec3(0.25, 1.0, 0.35));
    float band = exp(-pow(dot(dir, bandNormal) * 4.0, 2.0));
    float core = exp(-pow(length(dir - normalize(vec3(0.8, -0.1, 0.6))) * 1.6, 2.0));
    float dust = Fbm(dir * 6.0);
    vec3 galaxy = vec3(0.55, 0.6, 0.8) * band * (0.35 + 0.65 * dust) + vec3(1.0, 0.8, 0.6) * core * band * 0.8;

    // Nebula clouds in two colours.
    float n1 = Fbm(dir * 2.2 + vec3(0.0, 0.0, _Time.x * 0.05));
    float n2 = Fbm(dir * 3.1 + vec3(5.2, 1.3, 2.7));
    float cloud1 = smoothstep(0.45, 0.85, n1);
    float cloud2 = smoothstep(0.5, 0.9, n2);
    vec3 nebula = NebulaColour1.rgb * cloud1 + NebulaColour2.rgb * cloud2 * (1.0 - 0.5 * cloud1);

    vec3 colour = vec3(0.004, 0.005, 0.012);
    colour += galaxy * GalaxyIntensity * 0.35;
    colour += nebula * NebulaIntensity * 0.45;
    colour += Stars(dir, 110.0, 0.975);
    colour += Stars(dir, 45.0, 0.992) * 1.5 * (0.5 + band);
    o_Color = vec4(colour, 1.0);
}
#endif
