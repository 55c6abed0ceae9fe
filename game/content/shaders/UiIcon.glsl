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
#pragma include "UiIconIds.glsli"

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
    int icon = int(_Icon + 0.5);
    switch (icon) {
        case ICON_Laser: Laser(p); break;
        case ICON_FreezeRay: FreezeRay(p); break;
        case ICON_GaussGun: GaussGun(p); break;
        case ICON_Railgun: Railgun(p); break;
        case ICON_MeteorShower: MeteorShower(p); break;
        case ICON_Missiles: Missiles(p); break;
        case ICON_Antimatter: Antimatter(p); break;
        case ICON_LaserBlast: LaserBlast(p); break;
        case ICON_Drill: Drill(p); break;
        case ICON_TabBeams: TabBeams(p); break;
        case ICON_TabExplosives: TabExplosives(p); break;
        case ICON_TabRocks: TabRocks(p); break;
        case ICON_PlanetEarth: PlanetEarth(p); break;
        case ICON_PlanetRock: PlanetRock(p); break;
        case ICON_PlanetMachine: PlanetMachine(p); break;
        case ICON_PlanetFlat: PlanetFlat(p); break;
        case ICON_PlanetCustom: PlanetCustom(p); break;
        case ICON_PlanetBelt: PlanetBelt(p); break;
        case ICON_PlanetGhost: PlanetGhost(p); break;
        case ICON_PlanetDonut: PlanetDonut(p); break;
        case ICON_PlanetCube: PlanetCube(p); break;
        case ICON_Home: Home(p); break;
        case ICON_SoundOn: SoundOn(p); break;
        case ICON_SoundOff: SoundOff(p); break;
        case ICON_Graphics: Graphics(p); break;
        case ICON_Hide: Hide(p); break;
        case ICON_Reset: Reset(p); break;
        case ICON_SpeedSlow: SpeedSlow(p); break;
        case ICON_SpeedNormal: SpeedNormal(p); break;
        case ICON_SpeedFast: SpeedFast(p); break;
        case ICON_SlowMotion: SlowMotion(p); break;
        case ICON_Close: Close(p); break;
        case ICON_Customise: Customise(p); break;
        case ICON_Language: Language(p); break;
        case ICON_Planet: Planet(p); break;
        case ICON_Solar: Solar(p); break;
        case ICON_Play: Play(p); break;
        case ICON_Achievements: Achievements(p); break;
        case ICON_Population: Population(p); break;
        case ICON_Killed: Killed(p); break;
        case ICON_Plus: Plus(p); break;
        case ICON_Minus: Minus(p); break;
        case ICON_Privacy: Privacy(p); break;
        case ICON_Share: Share(p); break;
        case ICON_Chat: Chat(p); break;
        case ICON_Video: Video(p); break;
        case ICON_Quit: Quit(p); break;
        case ICON_Create: Create(p); break;
        default: Check(p); break;
    }
    // Nothing outside the square, whatever the quad's shape.
    float inside = step(max(abs(p.x), abs(p.y)), 1.0);
    if (icon >= ICON_PlanetEarth && icon <= ICON_PlanetCube) {
        o_Color = vec4(gPaint.rgb / max(gPaint.a, 1e-4), gPaint.a * inside) * v_Color;
    } else {
        o_Color = vec4(v_Color.rgb, v_Color.a * gInk * inside);
    }
}
#endif
