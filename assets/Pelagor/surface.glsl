// The surface of the sea. It is drawn last, and slips itself in between what is solid and what is blended:
// the alpha of the scene's copy says how much of a pixel the wakes, markers, seabed and boundary already cover.
VARYING vec4 tileUv;
VARYING vec2 chartUv;
VARYING vec3 toEye;
VARYING vec3 shadowPoint;

layout(binding = 0) uniform sampler2D _ScrollMap;

// The tile is laid twice, the second time larger and turned, which hides its repetition.
const mat2 SwellTurn = mat2(0.8, 0.6, -0.6, 0.8);
const float SwellScale = 0.31;

#ifdef VERTEX
uniform vec4 _ScrollMap_ST;
uniform float _SeaLevel;
uniform float _DisplaceHeight;

void main() {
    vec2 uv = Position.xz * _ScrollMap_ST.xy + _ScrollMap_ST.zw;
    tileUv = vec4(uv, SwellTurn * uv * SwellScale);
    float height = textureLod(_ScrollMap, tileUv.zw, 3.0).b * 2.0 - 1.0;
    vec3 world = vec3(Position.x, _SeaLevel + height * _DisplaceHeight, Position.z);
    chartUv = Uv;
    toEye = Frame.Eye.xyz - world;
    shadowPoint = ShadowPoint(world + vec3(0.0, Frame.ToSun.w, 0.0));
    gl_Position = Frame.ViewProjection * vec4(world, 1.0);
}
#else
layout(binding = 1) uniform sampler2D _SourceColor;
layout(binding = 2) uniform sampler2D _SourceDepth;
layout(binding = 3) uniform sampler2D _ShoreChart;
uniform float _ShoreReach;

const vec3 Deep = vec3(0.030, 0.330, 0.450);
const vec3 Open = vec3(0.055, 0.510, 0.585);
const vec3 Lagoon = vec3(0.145, 0.730, 0.725);
const vec3 Shallows = vec3(0.520, 0.890, 0.790);
const vec3 Sky = vec3(0.560, 0.820, 0.930);
const vec3 Glint = vec3(1.000, 0.960, 0.820);
const vec3 Foam = vec3(0.960, 0.990, 0.970);
const vec3 Shade = vec3(0.620, 0.700, 0.780);
// Nothing shows through more water than this; the islands' skirts end there.
const float ClearDepth = 1.1;

float Ramp(float from, float to, float value) { return clamp((value - from) / (to - from), 0.0, 1.0); }

void main() {
    vec4 ripple = texture(_ScrollMap, tileUv.xy);
    vec4 swell = texture(_ScrollMap, tileUv.zw);
    vec2 slope = (ripple.xy - 0.5) * 0.85 + (swell.xy - 0.5) * SwellTurn * 0.55;
    // Red: the root of the distance to a shore. Green: banks and deeps. Blue: water that a ship has churned.
    vec3 chart = texture(_ShoreChart, chartUv + slope * 0.002).rgb;
    float wake = chart.b;
    float crest = ripple.z * 0.7 + swell.z * 1.3 - 1.0;
    float shore = chart.r * chart.r * _ShoreReach;
    vec3 view = normalize(toEye);
    vec3 normal = normalize(vec3(-slope.x, 1.0, -slope.y));

    // The body of the water: paler over the banks, and towards a shore.
    float nearness = 1.0 - Ramp(0.0, 0.9 * _ShoreReach, shore * (1.5 - chart.g));
    vec3 water = mix(Deep, Open, Ramp(0.2, 0.8, chart.g + crest * 0.35));
    water = mix(water, Lagoon, nearness * nearness);
    nearness *= nearness * nearness;
    water = mix(water, Shallows, nearness * nearness * 0.85);

    // Wave faces turned to the sun are lighter, and the steepest catch a pale streak of sky.
    float facing = dot(slope, vec2(0.45, 0.9));
    water *= 1.0 - facing * 0.62 + ripple.w * (0.035 + nearness * 0.16);
    float grazing = 1.0 - dot(normal, view);
    water = mix(water, Sky, min(grazing * grazing * 0.3, 0.22) + Ramp(-0.1, -0.2, facing) * 0.13);

    // Sparkles sit on the lace of those faces, most of them on the sun's side of the view.
    float sunlight = Sunlight(shadowPoint + vec3(slope * 0.004, 0.0));
    float sunward = Ramp(0.0, 1.0, dot(view.xz, vec2(0.55, -0.85)));
    float sparkle = Ramp(0.0, 0.05, min(-facing, 0.2) + ripple.w * ripple.w * 0.14 + sunward * 0.05 - 0.3);
    water += Glint * (sunward * sunward * 0.035 + sparkle * 0.65) * sunlight;

    // How much water lies over the solid thing behind this pixel.
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec4 scene = texelFetch(_SourceColor, pixel, 0);
    float depth = toEye.y * (EyeDepth(texelFetch(_SourceDepth, pixel, 0).r) * gl_FragCoord.w - 1.0);
    bool bottomless = depth > 30.0 || depth < -0.2;
    if (bottomless) depth = 30.0;

    // Foam: a rim around whatever stands in the water, surf rolling in, a few whitecaps, and wakes.
    float rolling = abs(fract(shore * 0.42 + Frame.Time * 0.16 + crest * 0.5 + chart.g * 3.0) - 0.5) * 2.0;
    float froth = max(Ramp(0.34, 0.0, depth + crest * 0.2), Ramp(4.2, 0.3, shore) * (0.2 + 0.62 * rolling * rolling));
    froth = max(froth, Ramp(0.33, 0.7, crest) * 0.6);
    froth = max(froth, wake * (0.76 + slope.x * 0.6));
    water = mix(water, Lagoon, wake * 0.6);
    float foam = Ramp(0.0, 0.5, ripple.w + froth * 1.35 - 1.0);
    water = mix(water, Foam, foam * 0.9) * mix(Shade, vec3(1.0), sunlight);

    float uncovered = 1.0 - scene.a;
    float murk = max(0.3 + 0.7 * Ramp(0.0, ClearDepth, depth), foam);
    // The water takes the place of whatever is behind the blended layer; over a solid thing that is only a guess.
    vec3 behind = bottomless && scene.a > 0.0 ? Frame.Background.rgb : scene.rgb;
    Result = vec4(scene.rgb + (water - behind) * murk * uncovered, scene.a);
}
#endif
