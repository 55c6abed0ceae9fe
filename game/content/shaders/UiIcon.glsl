// The screens' pictograms on a UI material quad: _Icon picks the drawing (a UiIcon value). Every
// drawing is made of signed distances in the square centred in the quad, in units of half its
// side with y up, antialiased over one screen pixel. Monochrome icons are a coverage that the
// vertex colour tints; planet icons are painted in full colour (small lit spheres and marched
// solids with a rim), and the vertex colour multiplies them. The drawings are in one file a family.
#pragma include "UiQuad.glsli"
#pragma blend alpha
#pragma cull off
#pragma depthwrite off
#pragma depthtest always
#pragma property _Icon float 0

#ifdef FRAGMENT
#pragma include "UiIconWeapons.glsli"
#pragma include "UiIconTabs.glsli"
#pragma include "UiIconPlanets.glsli"
#pragma include "UiIconControls.glsli"

layout(location = 0) out vec4 o_Color;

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
