// Below the waves, the picture wavers and fades into the water with distance.
VARYING vec2 uv;

#ifdef VERTEX
void main() {
    uv = ScreenCorner();
    gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
#else
layout(binding = 0) uniform sampler2D _ScrollMap;
layout(binding = 1) uniform sampler2D _SourceColor;
layout(binding = 2) uniform sampler2D _SourceDepth;
uniform vec4 _ScrollMap_ST;
uniform float _SeaLevel;
uniform float _DisplaceHeight;

const vec3 Murk = vec3(0.027, 0.275, 0.400);

void main() {
    float wave = textureLod(_ScrollMap, Frame.Eye.xz * _ScrollMap_ST.xy, 3.0).b * 2.0 - 1.0;
    if (Frame.Eye.y > _SeaLevel + wave * _DisplaceHeight) discard;
    vec2 wavering = uv + (textureLod(_ScrollMap, uv * 0.2, 0.0).xy - 0.5) * 0.02;
    float clarity = exp(-0.08 * EyeDepth(textureLod(_SourceDepth, wavering, 0.0).r));
    Result = vec4(mix(Murk, textureLod(_SourceColor, wavering, 0.0).rgb, clarity * 0.8), 0.0);
}
#endif
