// The surface of the sea. It is drawn last, and slips itself in between what is solid and what is blended:
// the alpha of the scene's copy says how much of a pixel the wakes, markers, seabed and boundary already cover.
// It fills the screen, so whatever changes slowly across the sea is worked out at the vertices.
VARYING vec2 tileUv;
VARYING vec2 chartUv;
VARYING vec3 shadowPoint;
// x: how hard the wind blows here. y: the sky's reflection. z: how near the sun's own reflection is. All 0 to 1.
VARYING vec3 weather;

layout(binding = 0) uniform sampler2D _ScrollMap;
uniform float _SeaLevel;

float Ramp(float from, float to, float value) { return clamp((value - from) * (1.0 / (to - from)), 0.0, 1.0); }

#ifdef VERTEX
uniform vec4 _ScrollMap_ST;
uniform float _DisplaceHeight;

void main() {
    // The tile is bent, and gusts wander over it: both hide its repetition.
    vec2 bend = sin(Position.zx * vec2(0.071, 0.093) + sin(Position.xz * 0.043) * 1.5) * 1.7;
    tileUv = (Position.xz + bend) * _ScrollMap_ST.xy + _ScrollMap_ST.zw;
    vec2 gusts = sin((Position.xz + bend * 4.0) * vec2(0.13, 0.19) + Frame.Time * vec2(0.11, 0.17));
    float height = textureLod(_ScrollMap, tileUv, 4.0).b * 2.0 - 1.0;
    vec3 world = vec3(Position.x, _SeaLevel + height * _DisplaceHeight, Position.z);

    vec3 view = normalize(Frame.Eye.xyz - world);
    float sunward = Ramp(0.0, 1.0, dot(view.xz, vec2(0.55, -0.85)));
    weather = vec3(0.5 + 0.5 * gusts.x * gusts.y, min((1.0 - view.y) * (1.0 - view.y), 0.6), sunward * sunward);
    chartUv = Uv;
    shadowPoint = ShadowPoint(world + vec3(0.0, Frame.ToSun.w, 0.0));
    gl_Position = Frame.ViewProjection * vec4(world, 1.0);
}
#else
layout(binding = 1) uniform sampler2D _SourceColor;
layout(binding = 2) uniform sampler2D _SourceDepth;
layout(binding = 3) uniform sampler2D _ShoreChart;

// From deep teal through turquoise to the green of water over sand, as the paleness goes from 0 to 1.
const vec3 Deep = vec3(0.020, 0.315, 0.440);
const vec3 Turquoise = vec3(0.080, 0.590, 0.430);
const vec3 Sand = vec3(0.380, -0.020, -0.070);
const vec3 Sky = vec3(0.560, 0.840, 0.930);
const vec3 Foam = vec3(0.970, 0.990, 0.960);
const vec3 Shade = vec3(0.640, 0.720, 0.790);
// Nothing shows through more water than this; the islands' skirts end there.
const float ClearDepth = 1.1;

void main() {
    vec4 waves = texture(_ScrollMap, tileUv);
    float facing = (waves.x - 0.5) * (0.7 + 0.6 * weather.x), crest = waves.z - 0.5, grain = waves.w;
    // Red: the root of the distance to a shore. Green: banks and deeps. Blue: water that a ship has churned.
    vec3 chart = texture(_ShoreChart, chartUv + crest * 0.002).rgb;
    float shore = chart.r, wake = chart.b;

    float nearness = 1.0 - shore * shore;
    nearness *= nearness * nearness;
    float paleness = mix(chart.g * 0.62 - 0.06, 1.0, nearness) + crest * 0.2 + wake * 0.22;
    vec3 water = Deep + Turquoise * paleness + Sand * (paleness * paleness * paleness * paleness);
    // Faces turned to the sun are lighter, the steepest catch a crisp streak of sky, and light dances in the shallows.
    float sky = weather.y * 0.26 + Ramp(0.12, 0.16, facing) * 0.085 + max(grain - 0.55, 0.0) * (nearness + wake) * 0.55;
    water = mix(water * (1.0 + facing * 0.4), Sky, sky);

    // How much water lies over the solid thing behind this pixel.
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec4 scene = texelFetch(_SourceColor, pixel, 0);
    float depth = (Frame.Eye.y - _SeaLevel) * (EyeDepth(texelFetch(_SourceDepth, pixel, 0).r) * gl_FragCoord.w - 1.0);
    bool bottomless = depth > 30.0 || depth < -0.2;
    if (bottomless) depth = 30.0;

    // Foam: a rim around whatever stands in the water, lines of surf rolling in, wakes, and a few whitecaps.
    float rolling = abs(fract(shore * 6.0 + Frame.Time * 0.16 + crest * 0.35 + chart.g * 3.0) * 2.0 - 1.0);
    float froth = max(1.0 - depth * 2.6, (1.3 - shore * 1.9) * (0.2 + 0.8 * rolling * rolling * rolling));
    froth = max(max(froth, wake * 0.8), (crest + facing * 0.5) * 2.2 + weather.x * 0.5 - 0.88);
    float foam = Ramp(0.0, 0.34, grain + froth - 0.98) * 0.72 + Ramp(0.12, 0.9, froth) * 0.28;

    float sunlight = Sunlight(shadowPoint + vec3(facing * 0.003, crest * 0.003, 0.0));
    float glint = Ramp(0.0, 0.04, min(waves.y, 0.64) + grain * 0.2 + weather.z * 0.05 + weather.x * 0.02 - 0.79) * sunlight;
    water = mix(water, Foam, max(foam * 0.92, glint)) * mix(Shade, vec3(1.0), sunlight);

    float murk = max(min(0.3 + depth * (0.7 / ClearDepth), 1.0), foam);
    // The water takes the place of whatever is behind the blended layer; over a solid thing that is only a guess.
    vec3 behind = bottomless && scene.a > 0.0 ? Frame.Background.rgb : scene.rgb;
    Result = vec4(scene.rgb + (water - behind) * (murk * (1.0 - scene.a)), scene.a);
}
#endif
