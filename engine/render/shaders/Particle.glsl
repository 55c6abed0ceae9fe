// Camera-facing particle quads, one instance each, with a soft round falloff, added to the scene.
#pragma property _Color color 1 1 1 1
#pragma blend additive
#pragma cull off

#ifdef VERTEX
layout(location = 4) in vec4 a_CentreSize;  // xyz world centre, w size across
layout(location = 5) in vec4 a_Color;
layout(location = 6) in float a_Rotation;  // degrees
out vec4 v_Color;
out vec2 v_Local;

void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float((gl_VertexID >> 1) & 1)) * 2.0 - 1.0;
    float r = radians(a_Rotation);
    vec2 turned = vec2(corner.x * cos(r) - corner.y * sin(r), corner.x * sin(r) + corner.y * cos(r));
    vec3 right = vec3(_MatrixV[0][0], _MatrixV[1][0], _MatrixV[2][0]);
    vec3 up = vec3(_MatrixV[0][1], _MatrixV[1][1], _MatrixV[2][1]);
    vec3 world = a_CentreSize.xyz + (right * turned.x + up * turned.y) * (a_CentreSize.w * 0.5);
    v_Color = a_Color * _Color;
    v_Local = corner;
    gl_Position = _MatrixVP * vec4(world, 1.0);
}
#endif

#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_Local;
layout(location = 0) out vec4 o_Color;

void main() {
    float d = dot(v_Local, v_Local);
    float fade = clamp(1.0 - d, 0.0, 1.0);
    fade *= fade;
    o_Color = vec4(v_Color.rgb, v_Color.a * fade);
}
#endif
