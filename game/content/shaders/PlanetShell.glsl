// The planet shell: oceans, land from the vertex alpha (coast at 0.5), deserts, forests and polar
// ice, city lights on the night side from the vertex green (population), scorch from the vertex
// red, and holes where the vertex blue says the surface is destroyed, so that the voxel terrain
// beneath shows through. The global "_DamageAmount" and "_AtmosphereDamage" (0 to 1) burn the
// whole planet, "_ApocalypseEvent" (0 to 1.5) opens glowing cracks as it dies, "_AtmosphereColour"
// tints the air at the limb and "_TimeReference" (game time / 20) moves the fires.
#pragma include "MeshVertex.glsli"
#pragma property _WaterColour color 0.05 0.16 0.36 1
#pragma property _ShallowColour color 0.09 0.32 0.48 1
#pragma property _GroundColour color 0.23 0.36 0.15 1
#pragma property _DesertColour color 0.66 0.56 0.38 1
#pragma property _IceColour color 0.92 0.95 1.0 1
#pragma property _LightColour color 1 0.8 0.5 1
#pragma property _IceLatitude float 0.9  // sine of the latitude where the polar caps start
#pragma property _CityLights float 2.0   // brightness of a full-density city at night (HDR)

uniform float _DamageAmount;
uniform float _AtmosphereDamage;
uniform float _ApocalypseEvent;
uniform vec4 _AtmosphereColour;
uniform float _TimeReference;

#ifdef FRAGMENT
#pragma include "Noise.glsli"

layout(location = 0) out vec4 o_Color;

// The surface's detail: four octaves.
float Relief(vec3 p) { return Fbm(p, 4, 2.07, vec3(3.1, 1.7, 5.3)); }

void main() {
    // Destroyed surface: a hole with a charred rim, so the terrain beneath shows.
    float destroyed = v_Color.b;
    if (destroyed > 0.96) discard;

    vec3 dir = normalize(v_ObjectPos);
    float detail = Relief(dir * 24.0);
    float fine = Noise(dir * 90.0);

    // Land from the interpolated coverage, the coast roughened below the vertex spacing.
    float landValue = v_Color.a + (detail - 0.5) * 0.22;
    float land = smoothstep(0.48, 0.52, landValue);
    float shore = 1.0 - smoothstep(0.0, 0.35, abs(v_Color.a - 0.5));

    float latitude = abs(dir.y);
    // Deserts in the subtropical belts and inland, forests elsewhere.
    float belt = exp(-pow((asin(latitude) - 0.42) / 0.17, 2.0));
    float inland = smoothstep(0.7, 1.0, v_Color.a);
    float dry = clamp(belt * (0.55 + 0.9 * (Relief(dir * 7.0 + 11.0) - 0.5)) * (0.5 + 0.5 * inland), 0.0, 1.0);
    vec3 ground = mix(_GroundColour.rgb * (0.8 + 0.4 * detail), _DesertColour.rgb * (0.85 + 0.3 * fine), smoothstep(0.3, 0.7, dry));
    // Tundra browns towards the caps.
    ground = mix(ground, vec3(0.35, 0.33, 0.27), smoothstep(_IceLatitude - 0.2, _IceLatitude - 0.05, latitude) * 0.7);
    vec3 sea = mix(_WaterColour.rgb, _ShallowColour.rgb, shore * 0.6);

    // Polar ice: on land past the ice line, on the sea a little further out.
    float iceEdge = (detail - 0.5) * 0.06;
    float ice = max(land * smoothstep(_IceLatitude - 0.02, _IceLatitude + 0.01, latitude + iceEdge),
                    smoothstep(_IceLatitude + 0.05, _IceLatitude + 0.07, latitude + iceEdge));
    vec3 albedo = mix(sea, ground, land);
    albedo = mix(albedo, _IceColour.rgb * (0.92 + 0.08 * fine), ice);

    // Scorch from weapons, then the whole planet burning as it is damaged.
    float scorch = clamp(v_Color.r, 0.0, 1.0);
    vec3 charred = vec3(0.06, 0.045, 0.035) * (0.7 + 0.6 * fine);
    albedo = mix(albedo, charred, smoothstep(0.0, 0.5, scorch) * 0.85);
    albedo = mix(albedo, charred, smoothstep(0.7, 0.96, destroyed));
    float burn = clamp(max(_DamageAmount, _AtmosphereDamage * 0.8), 0.0, 1.0);
    vec3 burnt = mix(vec3(0.16, 0.1, 0.07), vec3(0.05, 0.04, 0.035), land);
    albedo = mix(albedo, burnt * (0.7 + 0.6 * detail), burn);

    vec3 n = normalize(v_Normal);
    vec3 toEye = normalize(_WorldSpaceCameraPos - v_WorldPos);
    float nDotL = dot(n, _MainLightDirection);
    float day = smoothstep(-0.12, 0.25, nDotL);
    vec3 lit = albedo * (_MainLightColor * max(nDotL, 0.0) + _AmbientColor * 0.6);
    // Sun glint on open water.
    vec3 h = normalize(_MainLightDirection + toEye);
    float glint = pow(max(dot(n, h), 0.0), 60.0) * (1.0 - land) * (1.0 - ice) * (1.0 - burn);
    lit += _MainLightColor * glint * 0.35;

    // City lights where people live, on the side away from the star; they die with the damage.
    // The denser the vertex, the more of a speckled pattern lights up, so cities show as
    // clusters of points rather than the shape of the triangles.
    float people = clamp(v_Color.g, 0.0, 1.0);
    float speckle = Noise(dir * 210.0) * 0.6 + Noise(dir * 530.0) * 0.4;
    float covered = sqrt(people) * 1.8;
    float city = smoothstep(speckle, speckle + 0.12, covered) * step(0.001, people) * (0.35 + people) * land;
    vec3 lights = _LightColour.rgb * city * _CityLights * (1.0 - day) * (1.0 - burn);

    // The dying planet: embers in the scorch, then glowing cracks across the surface.
    float flicker = 0.75 + 0.25 * Noise(dir * 40.0 + vec3(_TimeReference * 40.0));
    // Red keeps growing under repeated blasts, so the embers are read beyond 1.
    vec3 embers = vec3(1.0, 0.28, 0.05) * smoothstep(0.6, 1.6, v_Color.r) * (1.0 - destroyed) * flicker * 0.3;
    float crack = 1.0 - smoothstep(0.0, 0.035, abs(Relief(dir * 9.0 + vec3(_TimeReference)) - 0.5));
    float dying = clamp(_ApocalypseEvent, 0.0, 1.5);
    vec3 lava = vec3(1.0, 0.3, 0.05) * crack * flicker * (dying * 2.0 + smoothstep(0.4, 1.0, burn) * 0.5);

    // Air at the limb in the atmosphere's colour, thinning as the atmosphere burns away.
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    vec3 air = _AtmosphereColour.rgb * rim * (0.25 + 0.75 * day) * 0.6 * (1.0 - _AtmosphereDamage);

    o_Color = vec4(lit + lights + embers + lava + air, 1.0);
}
#endif
