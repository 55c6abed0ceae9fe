// The screens' pictograms on a UI material quad: _Icon picks the drawing (a UiIcon value). Every
// drawing is made of signed distances in the square centred in the quad, in units of half its
// side with y up, antialiased over one screen pixel. Monochrome icons are a coverage that the
// vertex colour tints; planet icons are painted in full colour (small lit spheres and marched
// solids with a rim), and the vertex colour multiplies them.
#pragma blend alpha
#pragma cull off
#pragma depthwrite off
#pragma depthtest always
#pragma property _Icon float 0

#ifdef VERTEX
layout(location = 0) in vec2 a_Position;  // pixels, origin bottom left
layout(location = 2) in vec4 a_Color;
layout(location = 4) in vec2 a_Local;     // pixels from the quad's centre
layout(location = 5) in vec2 a_HalfSize;
out vec4 v_Color;
out vec2 v_Local;
out vec2 v_HalfSize;

void main() {
    v_Color = a_Color;
    v_Local = a_Local;
    v_HalfSize = a_HalfSize;
    gl_Position = vec4(a_Position / _ScreenParams.xy * 2.0 - 1.0, 0.0, 1.0);
}
#endif

#ifdef FRAGMENT
in vec4 v_Color;
in vec2 v_Local;
in vec2 v_HalfSize;
layout(location = 0) out vec4 o_Color;

const float PI = 3.14159265;

float gPixel;  // one screen pixel in icon units
float gInk;    // coverage of the monochrome drawing so far
vec4 gPaint;   // premultiplied colour of the full-colour drawing so far

// ---- coverage ----

float Cover(float d) { return clamp(0.5 - d / gPixel, 0.0, 1.0); }
void Fill(float d) { gInk = max(gInk, Cover(d)); }
void FillSoft(float d, float opacity) { gInk = max(gInk, Cover(d) * opacity); }
// Clears the drawing inside d: gaps between overlapping parts, holes.
void Cut(float d) { gInk *= 1.0 - Cover(d); }
// Lowers the drawing inside d to opacity: a shaded side.
void Shade(float d, float opacity) { gInk *= mix(1.0, opacity, Cover(d)); }
void Paint(vec3 colour, float coverage) { gPaint = vec4(colour, 1.0) * coverage + gPaint * (1.0 - coverage); }

// ---- 2D distances ----

mat2 Rotation(float a) {
    float c = cos(a), s = sin(a);
    return mat2(c, s, -s, c);
}

float Circle(vec2 p, float r) { return length(p) - r; }

float Box(vec2 p, vec2 halfSize) {
    vec2 d = abs(p) - halfSize;
    return length(max(d, 0.0)) + min(max(d.x, d.y), 0.0);
}

float RoundBox(vec2 p, vec2 halfSize, float r) { return Box(p, halfSize - r) - r; }

float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    return length(pa - ba * clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0));
}

float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}

// The first n corners of v, in order.
float Polygon(vec2 p, vec2 v[8], int n) {
    float d = dot(p - v[0], p - v[0]);
    float s = 1.0;
    for (int i = 0, j = n - 1; i < n; j = i, i++) {
        vec2 e = v[j] - v[i];
        vec2 w = p - v[i];
        vec2 b = w - e * clamp(dot(w, e) / dot(e, e), 0.0, 1.0);
        d = min(d, dot(b, b));
        bvec3 c = bvec3(p.y >= v[i].y, p.y < v[j].y, e.x * w.y > e.y * w.x);
        if (all(c) || all(not(c))) s = -s;
    }
    return s * sqrt(d);
}

// An approximate ellipse of half axes r; exact enough for a pixel of antialiasing.
float Ellipse(vec2 p, vec2 r) {
    float k0 = length(p / r);
    float k1 = max(length(p / (r * r)), 1e-5);
    return k0 * (k0 - 1.0) / k1;
}

// A stroke of half width w along the circle of radius r, from angle a0 to a1 (counterclockwise,
// radians), with round ends.
float Arc(vec2 p, float r, float a0, float a1, float w) {
    float t = mod(atan(p.y, p.x) - a0, 2.0 * PI);
    if (t <= a1 - a0) return abs(length(p) - r) - w;
    vec2 e0 = r * vec2(cos(a0), sin(a0));
    vec2 e1 = r * vec2(cos(a1), sin(a1));
    return min(length(p - e0), length(p - e1)) - w;
}

// A capsule from a (radius ra) to b (radius rb).
float Taper(vec2 p, vec2 a, vec2 b, float ra, float rb) {
    float h = length(b - a);
    vec2 axis = (b - a) / h;
    vec2 q = p - a;
    q = vec2(abs(dot(q, vec2(axis.y, -axis.x))), dot(q, axis));
    float k = (ra - rb) / h;
    float m = sqrt(1.0 - k * k);
    float along = dot(q, vec2(-k, m));
    if (along < 0.0) return length(q) - ra;
    if (along > m * h) return length(q - vec2(0.0, h)) - rb;
    return dot(q, vec2(m, k)) - ra;
}

// A star of n points of radius r, one pointing straight up; m in [2, n] sets how sharp the
// points are (2: a regular polygon, n: thin spikes).
float Star(vec2 p, float r, int n, float m) {
    float an = PI / float(n);
    float en = PI / m;
    vec2 acs = vec2(cos(an), sin(an));
    vec2 ecs = vec2(cos(en), sin(en));
    float bn = mod(atan(p.x, p.y), 2.0 * an) - an;
    p = length(p) * vec2(cos(bn), abs(sin(bn)));
    p -= r * acs;
    p += ecs * clamp(-dot(p, ecs), 0.0, r * acs.y / ecs.y);
    return length(p) * sign(p.x);
}

// A lens with its points at (+-halfWidth, 0), halfHeight tall at the middle.
float Lens(vec2 p, float halfWidth, float halfHeight) {
    float r = 0.5 * (halfWidth * halfWidth / halfHeight + halfHeight);
    float d = r - halfHeight;
    p = abs(p.yx);
    return ((p.y - halfWidth) * d > p.x * halfWidth) ? length(p - vec2(0.0, halfWidth))
                                                     : length(p - vec2(-d, 0.0)) - r;
}

// ---- weapons ----

void Laser(vec2 p) {
    vec2 q = Rotation(-0.25 * PI) * p;
    float body = RoundBox(q - vec2(-0.6, 0.0), vec2(0.42, 0.25), 0.1);
    body = min(body, RoundBox(q - vec2(-0.12, 0.0), vec2(0.1, 0.16), 0.03));
    body = min(body, RoundBox(q - vec2(-0.78, -0.34), vec2(0.12, 0.2), 0.05));
    Fill(body);
    for (int i = 0; i < 2; ++i) Cut(RoundBox(q - vec2(-0.68 + 0.18 * float(i), 0.0), vec2(0.035, 0.14), 0.03));
    float beam = Segment(q, vec2(0.0, 0.0), vec2(0.96, 0.0));
    FillSoft(beam - 0.16, 0.35);
    Fill(beam - 0.07);
    Fill(Star(q - vec2(0.96, 0.0), 0.3, 4, 3.2));
}

void FreezeRay(vec2 p) {
    float sector = PI / 3.0;
    float a = mod(atan(p.y, p.x) + 0.5 * sector, sector) - 0.5 * sector;
    vec2 q = length(p) * vec2(cos(a), abs(sin(a)));
    float d = Segment(q, vec2(0.0), vec2(0.86, 0.0));
    d = min(d, Segment(q, vec2(0.4, 0.0), vec2(0.4, 0.0) + 0.27 * vec2(0.6, 0.8)));
    d = min(d, Segment(q, vec2(0.64, 0.0), vec2(0.64, 0.0) + 0.18 * vec2(0.6, 0.8)));
    Fill(d - 0.065);
    Cut(Circle(p, 0.1));
}

void GaussGun(vec2 p) {
    vec2 q = Rotation(-PI / 9.0) * p;
    Fill(RoundBox(q - vec2(-0.66, 0.0), vec2(0.24, 0.2), 0.07));
    Fill(RoundBox(Rotation(-0.3) * (q - vec2(-0.74, -0.3)), vec2(0.1, 0.2), 0.05));
    Fill(RoundBox(q - vec2(0.02, 0.0), vec2(0.52, 0.08), 0.04));
    for (int i = 0; i < 3; ++i) {
        float coil = Ellipse(q - vec2(-0.22 + 0.26 * float(i), 0.0), vec2(0.085, 0.34));
        Cut(coil - 0.05);
        Fill(coil);
    }
    vec2 slug = q - vec2(0.76, 0.0);
    FillSoft(Circle(slug, 0.24), 0.35);
    Cut(Circle(slug, 0.18));
    Fill(Circle(slug, 0.13));
}

void Railgun(vec2 p) {
    vec2 q = Rotation(-PI / 6.0) * p;
    float slug = min(Box(q - vec2(0.2, 0.0), vec2(0.3, 0.13)), Taper(q, vec2(0.5, 0.0), vec2(0.9, 0.0), 0.13, 0.025));
    Fill(slug);
    Cut(Box(q - vec2(0.06, 0.0), vec2(0.025, 0.2)));
    Fill(Segment(q, vec2(-0.85, 0.27), vec2(-0.2, 0.27)) - 0.05);
    Fill(Segment(q, vec2(-0.95, 0.0), vec2(-0.2, 0.0)) - 0.05);
    Fill(Segment(q, vec2(-0.7, -0.27), vec2(-0.2, -0.27)) - 0.05);
}

void Meteor(vec2 p, vec2 head, float r, float tail) {
    vec2 end = head + tail * vec2(0.7071);
    float along = clamp(dot(p - head, vec2(0.7071)) / tail, 0.0, 1.0);
    FillSoft(Taper(p, head, end, r, r * 0.2), 0.85 - 0.6 * along);
    Fill(Circle(p - head, r));
}

void MeteorShower(vec2 p) {
    Meteor(p, vec2(-0.4, -0.4), 0.27, 0.95);
    Meteor(p, vec2(0.46, -0.2), 0.16, 0.6);
    Meteor(p, vec2(-0.2, 0.46), 0.14, 0.54);
}

void Missiles(vec2 p) {
    vec2 q = Rotation(-0.25 * PI) * p;
    FillSoft(Taper(q, vec2(-0.55, 0.0), vec2(-1.0, 0.0), 0.11, 0.02), 0.6);
    float body = min(Box(q - vec2(-0.06, 0.0), vec2(0.46, 0.15)), Taper(q, vec2(0.4, 0.0), vec2(0.9, 0.0), 0.15, 0.02));
    vec2 m = vec2(q.x, abs(q.y));
    float fin = Triangle(m, vec2(-0.14, 0.1), vec2(-0.52, 0.1), vec2(-0.6, 0.44)) - 0.02;
    Cut(fin - 0.05);
    Fill(min(body, fin));
    Cut(Circle(q - vec2(0.22, 0.0), 0.065));
    Cut(Box(q - vec2(-0.32, 0.0), vec2(0.02, 0.2)));
}

void Antimatter(vec2 p) {
    for (int i = 0; i < 3; ++i) {
        float a = float(i) * PI / 3.0;
        vec2 q = Rotation(-a) * p;
        Fill(abs(Ellipse(q, vec2(0.88, 0.3))) - 0.045);
        vec2 electron = Rotation(a) * vec2(0.88 * cos(1.1 + 2.1 * float(i)), 0.3 * sin(1.1 + 2.1 * float(i)));
        Cut(Circle(p - electron, 0.14));
        Fill(Circle(p - electron, 0.085));
    }
    Cut(Circle(p, 0.3));
    FillSoft(Circle(p, 0.3), 0.35);
    Fill(Circle(p, 0.21));
}

void LaserBlast(vec2 p) {
    Fill(Star(p, 0.96, 8, 5.0));
    Fill(Star(Rotation(PI / 8.0) * p, 0.66, 8, 4.0));
    Cut(Circle(p, 0.34));
    Fill(Circle(p, 0.24));
}

void Drill(vec2 p) {
    Fill(RoundBox(p - vec2(0.0, 0.72), vec2(0.12, 0.2), 0.03));
    Fill(RoundBox(p - vec2(0.0, 0.44), vec2(0.34, 0.1), 0.04));
    float cone = Triangle(p, vec2(-0.3, 0.26), vec2(0.3, 0.26), vec2(0.0, -0.92));
    Fill(cone);
    float s = (p.y + 0.7 * p.x) / 1.2207;
    float groove = abs(fract(s / 0.24) - 0.5) * 0.24 - 0.035;
    Cut(max(groove, cone + 0.03));
}

// ---- weapon tabs ----

void TabBeams(vec2 p) {
    vec2 v[8] = vec2[8](vec2(0.28, 0.9), vec2(-0.44, -0.04), vec2(-0.02, -0.04), vec2(-0.26, -0.9),
                        vec2(0.48, 0.12), vec2(0.06, 0.12), vec2(0.0), vec2(0.0));
    Fill(Polygon(p, v, 6) - 0.04);
}

void TabExplosives(vec2 p) {
    vec2 c = vec2(-0.12, -0.16);
    Fill(Circle(p - c, 0.62));
    vec2 cap = Rotation(0.25 * PI) * (p - vec2(0.32, 0.3));
    Cut(RoundBox(cap, vec2(0.2, 0.14), 0.04) - 0.05);
    Fill(RoundBox(cap, vec2(0.19, 0.13), 0.04));
    Fill(Arc(p - vec2(0.74, 0.42), 0.3, 0.6 * PI, PI, 0.045));
    Fill(Star(p - vec2(0.64, 0.76), 0.22, 6, 3.6));
    Cut(Arc(p - c, 0.42, 0.58 * PI, 0.9 * PI, 0.055));
}

// The signed distance to the line through a and b, positive on its left.
float Side(vec2 p, vec2 a, vec2 b) {
    vec2 e = normalize(b - a);
    return e.x * (p.y - a.y) - e.y * (p.x - a.x);
}

void TabRocks(vec2 p) {
    vec2 v[8] = vec2[8](vec2(-0.8, -0.46), vec2(-0.7, 0.06), vec2(-0.36, 0.5), vec2(0.12, 0.62),
                        vec2(0.54, 0.4), vec2(0.72, -0.04), vec2(0.56, -0.5), vec2(-0.08, -0.62));
    Fill(Polygon(p, v, 8) - 0.1);
    // Three faces: the top catches the light, the lower left less, the lower right least.
    vec2 k = vec2(-0.02, 0.16);
    float below = max(Side(p, v[1], k), Side(p, k, v[5]));
    Shade(below, 0.62);
    Shade(max(below, Side(p, v[7], k)), 0.7);
    vec2 pebble = p - vec2(0.76, -0.7);
    Cut(Ellipse(pebble, vec2(0.3, 0.22)));
    Fill(Ellipse(pebble, vec2(0.2, 0.13)));
    Shade(pebble.y + 0.02, 0.62);
}

// ---- controls ----

void Home(vec2 p) {
    Fill(Triangle(p, vec2(-0.82, 0.1), vec2(0.82, 0.1), vec2(0.0, 0.82)) - 0.05);
    Fill(Box(p - vec2(0.5, 0.5), vec2(0.09, 0.24)));
    Fill(Box(p - vec2(0.0, -0.46), vec2(0.56, 0.44)));
    Cut(RoundBox(p - vec2(0.0, -0.62), vec2(0.16, 0.3), 0.08));
}

void Speaker(vec2 p) {
    Fill(RoundBox(p - vec2(-0.6, 0.0), vec2(0.17, 0.24), 0.05));
    vec2 v[8] = vec2[8](vec2(-0.48, 0.22), vec2(0.0, 0.58), vec2(0.0, -0.58), vec2(-0.48, -0.22),
                        vec2(0.0), vec2(0.0), vec2(0.0), vec2(0.0));
    Fill(Polygon(p, v, 4) - 0.04);
}

void SoundOn(vec2 p) {
    Speaker(p - vec2(-0.08, 0.0));
    Fill(Arc(p - vec2(0.0, 0.0), 0.4, -0.28 * PI, 0.28 * PI, 0.07));
    Fill(Arc(p - vec2(0.0, 0.0), 0.7, -0.3 * PI, 0.3 * PI, 0.07));
}

void SoundOff(vec2 p) {
    Speaker(p - vec2(-0.12, 0.0));
    vec2 q = p - vec2(0.56, 0.0);
    Fill(min(Segment(q, vec2(-0.22), vec2(0.22)), Segment(q, vec2(-0.22, 0.22), vec2(0.22, -0.22))) - 0.07);
}

void Graphics(vec2 p) {
    Fill(RoundBox(p - vec2(0.0, 0.16), vec2(0.9, 0.62), 0.14));
    Cut(RoundBox(p - vec2(0.0, 0.16), vec2(0.76, 0.48), 0.05));
    Fill(Box(p - vec2(0.0, -0.58), vec2(0.09, 0.14)));
    Fill(RoundBox(p - vec2(0.0, -0.78), vec2(0.42, 0.07), 0.06));
    Fill(Star(p - vec2(-0.06, 0.12), 0.36, 4, 3.0));
    Fill(Star(p - vec2(0.4, 0.4), 0.16, 4, 3.0));
}

void Hide(vec2 p) {
    float eye = Lens(p, 0.88, 0.5);
    Fill(abs(eye) - 0.07);
    Fill(Circle(p, 0.3));
    Cut(Circle(p - vec2(0.1, 0.1), 0.08));
    float slash = Segment(p, vec2(-0.72, -0.72), vec2(0.72, 0.72));
    Cut(slash - 0.15);
    Fill(slash - 0.075);
}

void Reset(vec2 p) {
    float a0 = 0.68 * PI;
    float a1 = a0 + 1.62 * PI;
    Fill(Arc(p, 0.62, a0, a1, 0.1));
    vec2 end = 0.62 * vec2(cos(a0), sin(a0));
    vec2 radial = vec2(cos(a0), sin(a0));
    vec2 forward = vec2(radial.y, -radial.x);
    Fill(Triangle(p, end + 0.3 * radial, end - 0.3 * radial, end + 0.36 * forward) - 0.02);
}

void SpeedSlow(vec2 p) {
    Fill(Segment(p, vec2(-0.62, -0.52), vec2(0.78, -0.52)) - 0.13);
    Fill(Segment(p, vec2(-0.62, -0.52), vec2(-0.7, -0.08)) - 0.14);
    Fill(Segment(p, vec2(-0.74, -0.08), vec2(-0.9, 0.32)) - 0.035);
    Fill(Segment(p, vec2(-0.66, -0.08), vec2(-0.52, 0.3)) - 0.035);
    Fill(Circle(p - vec2(-0.9, 0.34), 0.07));
    Fill(Circle(p - vec2(-0.52, 0.32), 0.07));
    vec2 c = p - vec2(0.14, 0.06);
    Cut(Circle(c, 0.58));
    Fill(Circle(c, 0.5));
    float turn = 0.16;
    float u = length(c) - turn * (atan(c.y, c.x) + PI) / (2.0 * PI);
    float spiral = abs(mod(u, turn) - 0.5 * turn);
    Cut(max(spiral - 0.028, length(c) - 0.42));
}

void SpeedNormal(vec2 p) { Fill(Triangle(p, vec2(-0.42, 0.64), vec2(-0.42, -0.64), vec2(0.66, 0.0)) - 0.08); }

void SpeedFast(vec2 p) {
    Fill(Triangle(p, vec2(-0.78, 0.5), vec2(-0.78, -0.5), vec2(-0.02, 0.0)) - 0.06);
    Fill(Triangle(p, vec2(0.02, 0.5), vec2(0.02, -0.5), vec2(0.78, 0.0)) - 0.06);
}

void SlowMotion(vec2 p) {
    vec2 m = vec2(p.x, abs(p.y));
    Fill(RoundBox(m - vec2(0.0, 0.82), vec2(0.52, 0.08), 0.05));
    vec2 v[8] = vec2[8](vec2(-0.42, 0.72), vec2(0.42, 0.72), vec2(0.07, 0.0), vec2(0.42, -0.72),
                        vec2(-0.42, -0.72), vec2(-0.07, 0.0), vec2(0.0), vec2(0.0));
    float glass = Polygon(p, v, 6);
    Fill(abs(glass) - 0.05);
    Fill(max(glass + 0.12, p.y + 0.36));
    Fill(max(glass + 0.12, max(p.y - 0.4, 0.14 - p.y)));
    Fill(Segment(p, vec2(0.0, 0.1), vec2(0.0, -0.5)) - 0.025);
}

void Close(vec2 p) {
    Fill(min(Segment(p, vec2(-0.62), vec2(0.62)), Segment(p, vec2(-0.62, 0.62), vec2(0.62, -0.62))) - 0.13);
}

void Customise(vec2 p) {
    for (int i = 0; i < 3; ++i) {
        float y = 0.56 - 0.56 * float(i);
        float knob = i == 0 ? -0.34 : (i == 1 ? 0.38 : -0.04);
        Fill(Segment(p, vec2(-0.82, y), vec2(0.82, y)) - 0.06);
        Cut(Circle(p - vec2(knob, y), 0.27));
        Fill(Circle(p - vec2(knob, y), 0.18));
    }
}

void Language(vec2 p) {
    Fill(abs(Circle(p, 0.8)) - 0.07);
    float lines = abs(Ellipse(p, vec2(0.36, 0.8))) - 0.06;
    lines = min(lines, abs(p.x) - 0.06);
    lines = min(lines, abs(p.y) - 0.06);
    lines = min(lines, abs(abs(p.y) - 0.44) - 0.055);
    Fill(max(lines, Circle(p, 0.78)));
}

void Planet(vec2 p) {
    vec2 q = Rotation(-0.38) * p;
    float ring = abs(Ellipse(q, vec2(0.94, 0.3))) - 0.07;
    Fill(max(ring, -q.y));
    Cut(Circle(p, 0.58));
    Fill(Circle(p, 0.48));
    Cut(max(abs(Ellipse(q, vec2(0.94, 0.3))) - 0.15, q.y));
    Fill(max(ring, q.y));
}

void Solar(vec2 p) {
    Fill(Star(p, 0.32, 8, 4.0));
    Fill(abs(Circle(p, 0.52)) - 0.035);
    Fill(abs(Circle(p, 0.84)) - 0.035);
    vec2 inner = 0.52 * vec2(cos(0.25 * PI), sin(0.25 * PI));
    vec2 outer = 0.84 * vec2(cos(1.2 * PI), sin(1.2 * PI));
    Cut(Circle(p - inner, 0.18));
    Fill(Circle(p - inner, 0.11));
    Cut(Circle(p - outer, 0.22));
    Fill(Circle(p - outer, 0.14));
}

void Play(vec2 p) {
    Fill(abs(Circle(p, 0.82)) - 0.07);
    Fill(Triangle(p, vec2(-0.2, 0.36), vec2(-0.2, -0.36), vec2(0.4, 0.0)) - 0.05);
}

void Achievements(vec2 p) {
    float cup = min(Box(p - vec2(0.0, 0.6), vec2(0.46, 0.2)), Circle(p - vec2(0.0, 0.4), 0.46));
    cup = max(cup, p.y - 0.8);
    vec2 m = vec2(abs(p.x), p.y);
    Fill(max(abs(Circle(m - vec2(0.46, 0.48), 0.24)) - 0.065, 0.4 - m.x));
    Fill(cup);
    Fill(Box(p - vec2(0.0, -0.24), vec2(0.08, 0.22)));
    Fill(RoundBox(p - vec2(0.0, -0.6), vec2(0.36, 0.16), 0.05));
    Cut(Star(p - vec2(0.0, 0.46), 0.22, 5, 2.6));
}

void Person(vec2 p, vec2 c, float s, float bottom) {
    Fill(Circle(p - c - vec2(0.0, 0.24 * s), 0.23 * s));
    float top = c.y - 0.1 * s;
    Fill(max(RoundBox(p - vec2(c.x, top - 0.5), vec2(0.45 * s, 0.5), 0.3 * s), bottom - p.y));
}

void Population(vec2 p) {
    Person(p, vec2(0.34, 0.16), 0.82, -0.72);
    float front = min(Circle(p - vec2(-0.18, 0.14), 0.23), RoundBox(p - vec2(-0.18, -0.7), vec2(0.45, 0.5), 0.3));
    Cut(front - 0.08);
    Person(p, vec2(-0.18, -0.1), 1.0, -0.82);
}

void Killed(vec2 p) {
    Fill(Circle(p - vec2(0.0, 0.16), 0.68));
    Fill(RoundBox(p - vec2(0.0, -0.52), vec2(0.38, 0.3), 0.1));
    vec2 m = vec2(abs(p.x), p.y);
    Cut(Circle(m - vec2(0.27, 0.1), 0.19));
    Cut(Triangle(m, vec2(0.0, -0.08), vec2(0.0, -0.27), vec2(0.1, -0.27)));
    Cut(Box(m - vec2(0.13, -0.7), vec2(0.03, 0.14)));
}

void Plus(vec2 p) { Fill(min(RoundBox(p, vec2(0.72, 0.12), 0.1), RoundBox(p, vec2(0.12, 0.72), 0.1))); }

void Minus(vec2 p) { Fill(RoundBox(p, vec2(0.72, 0.12), 0.1)); }

void Privacy(vec2 p) {
    vec2 v[8] = vec2[8](vec2(0.0, 0.86), vec2(0.68, 0.62), vec2(0.66, 0.04), vec2(0.46, -0.44),
                        vec2(0.0, -0.86), vec2(-0.46, -0.44), vec2(-0.66, 0.04), vec2(-0.68, 0.62));
    Fill(Polygon(p, v, 8) - 0.05);
    float check = min(Segment(p, vec2(-0.32, 0.02), vec2(-0.08, -0.24)), Segment(p, vec2(-0.08, -0.24), vec2(0.34, 0.3)));
    Cut(check - 0.085);
}

void Share(vec2 p) {
    vec2 a = vec2(0.5, 0.58), b = vec2(-0.5, 0.0), c = vec2(0.5, -0.58);
    Fill(min(Segment(p, a, b), Segment(p, b, c)) - 0.07);
    Fill(min(min(Circle(p - a, 0.22), Circle(p - b, 0.22)), Circle(p - c, 0.22)));
}

void Chat(vec2 p) {
    Fill(min(RoundBox(p - vec2(0.0, 0.16), vec2(0.86, 0.58), 0.32),
             Triangle(p, vec2(-0.56, -0.2), vec2(-0.12, -0.3), vec2(-0.62, -0.78)) - 0.02));
    for (int i = 0; i < 3; ++i) Cut(Circle(p - vec2(-0.4 + 0.4 * float(i), 0.16), 0.11));
}

void Video(vec2 p) {
    Fill(RoundBox(p, vec2(0.86, 0.62), 0.2));
    Cut(Triangle(p, vec2(-0.2, 0.3), vec2(-0.2, -0.3), vec2(0.34, 0.0)) - 0.03);
}

void Quit(vec2 p) {
    Fill(abs(RoundBox(p - vec2(-0.34, 0.0), vec2(0.46, 0.8), 0.12)) - 0.075);
    Cut(Box(p - vec2(0.2, 0.0), vec2(0.3, 0.42)));
    Fill(Segment(p, vec2(-0.4, 0.0), vec2(0.62, 0.0)) - 0.08);
    Fill(min(Segment(p, vec2(0.36, 0.3), vec2(0.7, 0.0)), Segment(p, vec2(0.7, 0.0), vec2(0.36, -0.3))) - 0.08);
}

void Create(vec2 p) {
    vec2 q = Rotation(-0.25 * PI) * (p - vec2(0.08, 0.08));
    Fill(Taper(q, vec2(0.4, 0.0), vec2(1.06, 0.0), 0.13, 0.08));
    Fill(RoundBox(q - vec2(0.17, 0.0), vec2(0.16, 0.17), 0.04));
    Cut(Box(q - vec2(0.36, 0.0), vec2(0.025, 0.25)));
    Cut(Box(q - vec2(-0.01, 0.0), vec2(0.025, 0.25)));
    float tip = Taper(q, vec2(-0.16, 0.0), vec2(-0.62, 0.12), 0.17, 0.03);
    Fill(tip);
    vec2 v[8] = vec2[8](vec2(-0.9, -0.62), vec2(-0.62, -0.5), vec2(-0.3, -0.66), vec2(0.2, -0.6),
                        vec2(0.16, -0.76), vec2(-0.3, -0.86), vec2(-0.7, -0.8), vec2(0.0));
    Fill(Polygon(p, v, 7) - 0.03);
}

void Check(vec2 p) {
    Fill(min(Segment(p, vec2(-0.62, 0.02), vec2(-0.2, -0.42)), Segment(p, vec2(-0.2, -0.42), vec2(0.66, 0.5))) - 0.13);
}

// ---- planets ----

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

float Fbm(vec3 p) { return (0.5 * Noise(p) + 0.25 * Noise(p * 2.03 + 5.1) + 0.125 * Noise(p * 4.07 + 1.3)) / 0.875; }

mat3 RotX(float a) {
    float c = cos(a), s = sin(a);
    return mat3(1.0, 0.0, 0.0, 0.0, c, s, 0.0, -s, c);
}

mat3 RotY(float a) {
    float c = cos(a), s = sin(a);
    return mat3(c, 0.0, -s, 0.0, 1.0, 0.0, s, 0.0, c);
}

mat3 RotZ(float a) {
    float c = cos(a), s = sin(a);
    return mat3(c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0);
}

// Lambert from the upper left with a soft fill, and a highlight of strength shine.
vec3 Lit(vec3 albedo, vec3 n, float shine) {
    vec3 l = normalize(vec3(-0.5, 0.6, 0.62));
    float diffuse = max(dot(n, l), 0.0);
    float highlight = pow(max(dot(n, normalize(l + vec3(0.0, 0.0, 1.0))), 0.0), 36.0) * shine;
    return albedo * (0.14 + 0.92 * diffuse) + vec3(highlight);
}

// The glow of the air at the limb, brighter on the lit side.
vec3 Rim(vec3 colour, vec3 n, vec3 air, float strength) {
    float limb = pow(1.0 - clamp(n.z, 0.0, 1.0), 2.5);
    float lit = 0.45 + 0.55 * clamp(dot(n.xy, vec2(-0.6, 0.8)) + 0.3, 0.0, 1.0);
    return colour + air * limb * lit * strength;
}

// A sphere of radius r at the centre: its coverage, and the view-space normal under p (pixels
// just outside take the limb's).
float SphereAt(vec2 p, float r, out vec3 n) {
    vec2 u = p / r;
    u /= max(length(u), 1.0);
    n = vec3(u, sqrt(max(1.0 - dot(u, u), 0.0)));
    return Cover(length(p) - r);
}

void Halo(vec2 p, float r, vec3 air, float strength) {
    float outside = max(length(p) - r, 0.0);
    Paint(air, strength * exp(-outside * 14.0) * smoothstep(0.99, 0.9, length(p)));
}

// Seas, land, deserts and ice from a height h in 0..1 and an ice amount.
vec3 Terrain(float h, float ice, vec3 deep, vec3 shallow, vec3 ground, vec3 desert, vec3 frost) {
    vec3 sea = mix(deep, shallow, smoothstep(0.36, 0.5, h));
    vec3 land = mix(ground, desert, smoothstep(0.6, 0.7, h));
    vec3 c = mix(sea, land, smoothstep(0.5, 0.52, h));
    return mix(c, frost, ice);
}

vec3 EarthColour(vec3 q, out float wet) {
    float h = Fbm(q * 1.9 + vec3(3.1, 1.7, 0.4));
    float ice = smoothstep(0.8, 0.84, abs(normalize(q).y) + 0.2 * (h - 0.5));
    wet = (1.0 - smoothstep(0.5, 0.52, h)) * (1.0 - ice);
    return Terrain(h, ice, vec3(0.03, 0.14, 0.45), vec3(0.1, 0.4, 0.78), vec3(0.2, 0.56, 0.2),
                   vec3(0.62, 0.55, 0.3), vec3(0.95, 0.97, 1.0));
}

void PlanetEarth(vec2 p) {
    vec3 air = vec3(0.35, 0.62, 1.0);
    Halo(p, 0.8, air, 0.55);
    vec3 n;
    float cover = SphereAt(p, 0.8, n);
    float wet;
    vec3 c = EarthColour(RotY(2.3) * RotX(-0.35) * n, wet);
    Paint(Rim(Lit(c, n, 0.35 * wet), n, air, 0.9), cover);
}

void PlanetRock(vec2 p) {
    Halo(p, 0.8, vec3(1.0, 0.55, 0.3), 0.3);
    vec3 n;
    float cover = SphereAt(p, 0.8, n);
    vec3 q = RotY(0.4) * RotX(-0.3) * n;
    float h = Fbm(q * 2.6 + 7.0);
    vec3 c = mix(vec3(0.5, 0.24, 0.12), vec3(0.86, 0.52, 0.28), smoothstep(0.3, 0.7, h));
    vec3 craters[5] = vec3[5](vec3(-0.3, 0.5, 0.8), vec3(0.45, -0.2, 0.85), vec3(-0.5, -0.45, 0.7),
                              vec3(0.2, 0.55, 0.8), vec3(0.0, -0.1, 1.0));
    float sizes[5] = float[5](0.3, 0.22, 0.2, 0.14, 0.12);
    for (int i = 0; i < 5; ++i) {
        float t = acos(clamp(dot(n, normalize(craters[i])), -1.0, 1.0)) / sizes[i];
        c *= mix(1.0, 0.68, smoothstep(0.9, 0.75, t));
        c *= 1.0 + 0.3 * smoothstep(0.75, 0.9, t) * smoothstep(1.1, 0.95, t);
    }
    Paint(Rim(Lit(c, n, 0.05), n, vec3(1.0, 0.6, 0.35), 0.45), cover);
}

void PlanetMachine(vec2 p) {
    vec3 glow = vec3(0.3, 0.92, 1.0);
    Halo(p, 0.8, glow, 0.45);
    vec3 n;
    float cover = SphereAt(p, 0.8, n);
    vec3 q = RotY(0.5) * RotX(-0.35) * n;
    vec2 grid = vec2(atan(q.z, q.x), asin(clamp(q.y, -1.0, 1.0))) * (5.0 / PI);
    vec2 cell = floor(grid);
    vec2 f = fract(grid);
    float panel = Hash(vec3(cell, 3.0));
    vec3 c = vec3(0.42, 0.5, 0.54) * (0.8 + 0.35 * panel);
    float seam = min(min(f.x, 1.0 - f.x), min(f.y, 1.0 - f.y));
    c *= mix(0.35, 1.0, smoothstep(0.04, 0.1, seam));
    vec3 colour = Lit(c, n, 0.25);
    float band = smoothstep(0.14, 0.06, abs(q.y));
    float window = step(0.82, panel) * smoothstep(0.12, 0.2, seam);
    colour += glow * max(band, window) * (0.6 + 0.4 * n.z);
    Paint(Rim(colour, n, glow, 0.8), cover);
}

// Marching distances of the shaped worlds in their own space: 1 the flat disc, 2 the torus,
// 3 the rounded cube.
float Solid(vec3 q, int shape) {
    if (shape == 1) {
        vec2 d = vec2(length(q.xz) - 0.84, abs(q.y) - 0.07);
        return min(max(d.x, d.y), 0.0) + length(max(d, 0.0)) - 0.03;
    }
    if (shape == 2) return length(vec2(length(q.xz) - 0.54, q.y)) - 0.27;
    vec3 d = abs(q) - vec3(0.42);
    return length(max(d, 0.0)) + min(max(d.x, max(d.y, d.z)), 0.0) - 0.08;
}

// Marches the view ray under p into the shape turned by toView (object to view space). Returns
// the coverage; q and n (object space) are the hit, or the ray's closest approach at the edge.
float March(vec2 p, int shape, mat3 toView, out vec3 q, out vec3 n) {
    mat3 toObject = transpose(toView);
    vec3 origin = toObject * vec3(p, 2.0);
    vec3 direction = toObject * vec3(0.0, 0.0, -1.0);
    float t = 0.0;
    float closest = 1e9;
    float closestT = 0.0;
    for (int i = 0; i < 64; ++i) {
        float d = Solid(origin + direction * t, shape);
        if (d < closest) {
            closest = d;
            closestT = t;
        }
        if (d < 0.0005 || t > 4.0) break;
        t += d;
    }
    q = origin + direction * closestT;
    vec2 e = vec2(0.002, -0.002);
    n = normalize(e.xyy * Solid(q + e.xyy, shape) + e.yyx * Solid(q + e.yyx, shape) +
                  e.yxy * Solid(q + e.yxy, shape) + e.xxx * Solid(q + e.xxx, shape));
    return clamp(1.0 - closest / gPixel, 0.0, 1.0);
}

void PlanetFlat(vec2 p) {
    mat3 toView = RotZ(-0.12) * RotX(0.16 * PI);
    vec3 q, n;
    float cover = March(p - vec2(0.0, 0.06), 1, toView, q, n);
    vec3 c;
    float wet = 0.0;
    if (n.y > 0.7) {
        float r = length(q.xz);
        float h = Fbm(vec3(q.x, 0.0, q.z) * 2.2 + vec3(1.3, 0.0, 4.2));
        float ice = max(smoothstep(0.64, 0.7, r + 0.1 * (h - 0.5)), smoothstep(0.12, 0.08, r));
        c = Terrain(h, ice, vec3(0.03, 0.14, 0.45), vec3(0.1, 0.4, 0.78), vec3(0.2, 0.56, 0.2),
                    vec3(0.62, 0.55, 0.3), vec3(0.95, 0.97, 1.0));
        wet = (1.0 - smoothstep(0.5, 0.52, h)) * (1.0 - ice);
    } else {
        c = mix(vec3(0.32, 0.2, 0.12), vec3(0.55, 0.36, 0.2), smoothstep(-0.06, 0.04, q.y));
    }
    vec3 nv = toView * n;
    Paint(Lit(c, nv, 0.3 * wet), cover);
}

void PlanetCustom(vec2 p) {
    vec3 air = vec3(0.35, 0.62, 1.0);
    Halo(p, 0.8, air, 0.5);
    vec3 n;
    float cover = SphereAt(p, 0.8, n);
    vec3 q = RotY(-0.4) * n;
    float h = Fbm(q * 1.6 + 2.0);
    vec3 c = mix(vec3(0.04, 0.18, 0.5), vec3(0.12, 0.45, 0.8), smoothstep(0.3, 0.6, h));
    float stroke = abs(q.y - 0.25 * sin(q.x * 4.0 + 1.0) - 0.15) - 0.12;
    c = mix(c, vec3(0.25, 0.65, 0.25), smoothstep(0.02, -0.02, stroke + 0.08 * (h - 0.5)));
    Paint(Rim(Lit(c, n, 0.3), n, air, 0.9), cover);
    vec2 b = p - vec2(0.52, -0.52);
    Paint(vec3(0.05, 0.06, 0.1), Cover(Circle(b, 0.38)) * 0.85);
    Paint(vec3(0.98, 0.55, 0.16), Cover(Circle(b, 0.3)));
    Paint(vec3(1.0), Cover(min(RoundBox(b, vec2(0.18, 0.05), 0.04), RoundBox(b, vec2(0.05, 0.18), 0.04))));
}

void PlanetBelt(vec2 p) {
    vec2 r = Rotation(0.3) * p;
    float outer = Ellipse(r, vec2(0.98, 0.3));
    float inner = Ellipse(r, vec2(0.66, 0.2));
    float band = max(outer, -inner);
    float e = length(r / vec2(0.98, 0.3));
    vec3 ringColour = mix(vec3(0.35, 0.6, 0.9), vec3(0.8, 0.92, 1.0), 0.5 + 0.5 * sin(e * 60.0));
    if (r.y > 0.0) Paint(ringColour * 0.8, Cover(band) * 0.85);
    vec3 n;
    float cover = SphereAt(p, 0.54, n);
    vec3 q = RotX(-0.3) * n;
    float h = Fbm(q * 2.4 + 9.0);
    float ice = smoothstep(0.55, 0.65, abs(q.y) + 0.3 * (h - 0.5));
    vec3 c = Terrain(h, ice, vec3(0.05, 0.2, 0.5), vec3(0.2, 0.5, 0.8), vec3(0.45, 0.72, 0.92),
                     vec3(0.62, 0.82, 0.96), vec3(0.9, 0.96, 1.0));
    Paint(Rim(Lit(c, n, 0.2), n, vec3(0.6, 0.8, 1.0), 0.8), cover);
    if (r.y <= 0.0) {
        Paint(vec3(0.04, 0.06, 0.1), Cover(max(outer, -inner) - 0.04) * 0.5 * Cover(length(p) - 0.6));
        Paint(ringColour, Cover(band) * 0.9);
    }
}

void PlanetGhost(vec2 p) {
    vec3 glow = vec3(0.66, 0.42, 1.0);
    Halo(p, 0.72, glow, 0.7);
    vec3 n;
    float cover = SphereAt(p, 0.74, n);
    float limb = pow(1.0 - n.z, 1.6);
    vec3 c = mix(vec3(0.22, 0.1, 0.42), vec3(0.85, 0.7, 1.0), limb);
    Paint(c, cover * (0.45 + 0.55 * limb));
    vec2 h = p - vec2(0.05, -0.05);
    Paint(vec3(0.06, 0.02, 0.14), Cover(Circle(h, 0.38)) * 0.85);
    Paint(vec3(0.75, 0.55, 1.0), Cover(abs(Circle(h, 0.4)) - 0.03) * 0.8);
    Paint(vec3(0.9, 0.8, 1.0), Cover(Circle(p - vec2(-0.34, 0.36), 0.07)) * 0.9);
}

void PlanetDonut(vec2 p) {
    mat3 toView = RotZ(0.2) * RotX(0.3 * PI);
    vec3 q, n;
    float cover = March(p, 2, toView, q, n);
    float h = Fbm(q * 3.0 + 4.0);
    float ice = smoothstep(0.18, 0.24, n.y + 0.2 * (h - 0.5));
    vec3 c = Terrain(h, 0.0, vec3(0.33, 0.13, 0.3), vec3(0.6, 0.3, 0.52), vec3(0.86, 0.56, 0.34),
                     vec3(0.95, 0.76, 0.5), vec3(1.0));
    c = mix(c, mix(vec3(0.95, 0.52, 0.78), vec3(1.0, 0.86, 0.92), smoothstep(0.5, 0.7, h)), ice);
    vec3 nv = toView * n;
    Paint(Rim(Lit(c, nv, 0.25), nv, vec3(1.0, 0.7, 0.9), 0.3), cover);
}

void PlanetCube(vec2 p) {
    mat3 toView = RotX(0.19 * PI) * RotY(0.25 * PI);
    vec3 q, n;
    float cover = March(p, 3, toView, q, n);
    float wet;
    vec3 c = EarthColour(q * 1.3, wet);
    vec3 nv = toView * n;
    Paint(Lit(c, nv, 0.3 * wet) * 0.8 + c * 0.25, cover);
}

void main() {
    float halfSide = max(min(v_HalfSize.x, v_HalfSize.y), 1.0);
    vec2 p = v_Local / halfSide;
    gPixel = 1.0 / halfSide;
    gInk = 0.0;
    gPaint = vec4(0.0);
    // The numbers are UiIcon's values; 12 to 20 are the planets.
    int icon = int(_Icon + 0.5);
    switch (icon) {
        case 0: Laser(p); break;
        case 1: FreezeRay(p); break;
        case 2: GaussGun(p); break;
        case 3: Railgun(p); break;
        case 4: MeteorShower(p); break;
        case 5: Missiles(p); break;
        case 6: Antimatter(p); break;
        case 7: LaserBlast(p); break;
        case 8: Drill(p); break;
        case 9: TabBeams(p); break;
        case 10: TabExplosives(p); break;
        case 11: TabRocks(p); break;
        case 12: PlanetEarth(p); break;
        case 13: PlanetRock(p); break;
        case 14: PlanetMachine(p); break;
        case 15: PlanetFlat(p); break;
        case 16: PlanetCustom(p); break;
        case 17: PlanetBelt(p); break;
        case 18: PlanetGhost(p); break;
        case 19: PlanetDonut(p); break;
        case 20: PlanetCube(p); break;
        case 21: Home(p); break;
        case 22: SoundOn(p); break;
        case 23: SoundOff(p); break;
        case 24: Graphics(p); break;
        case 25: Hide(p); break;
        case 26: Reset(p); break;
        case 27: SpeedSlow(p); break;
        case 28: SpeedNormal(p); break;
        case 29: SpeedFast(p); break;
        case 30: SlowMotion(p); break;
        case 31: Close(p); break;
        case 32: Customise(p); break;
        case 33: Language(p); break;
        case 34: Planet(p); break;
        case 35: Solar(p); break;
        case 36: Play(p); break;
        case 37: Achievements(p); break;
        case 38: Population(p); break;
        case 39: Killed(p); break;
        case 40: Plus(p); break;
        case 41: Minus(p); break;
        case 42: Privacy(p); break;
        case 43: Share(p); break;
        case 44: Chat(p); break;
        case 45: Video(p); break;
        case 46: Quit(p); break;
        case 47: Create(p); break;
        default: Check(p); break;
    }
    // Nothing outside the square, whatever the quad's shape.
    float inside = step(max(abs(p.x), abs(p.y)), 1.0);
    if (icon >= 12 && icon <= 20) {
        o_Color = vec4(gPaint.rgb / max(gPaint.a, 1e-4), gPaint.a * inside) * v_Color;
    } else {
        o_Color = vec4(v_Color.rgb, v_Color.a * gInk * inside);
    }
}
#endif
