// Blends the drifting layers into one tile of sea: slope along x and z, height, and the lace of foam.
// The last layer is the lace, which the waves before it bend.
layout(local_size_x = 32, local_size_y = 32) in;

layout(binding = 0) uniform sampler2DArray _ScrollArray;
layout(binding = 0, rgba8) writeonly uniform image2D _ScrollMap;
uniform vec4 _ScrollArray_ST[8];
uniform int _ScrollCount;
uniform int _ScrollResolution;
uniform int _MipLevel;
uniform float _Time;

vec3 Layer(int index, vec2 uv) {
    vec4 motion = _ScrollArray_ST[index];
    return textureLod(_ScrollArray, vec3(uv * motion.xy + fract(motion.zw * _Time), index), float(_MipLevel)).rgb;
}

void main() {
    vec2 uv = (vec2(gl_GlobalInvocationID.xy) + 0.5) / float(_ScrollResolution);
    vec3 waves = vec3(0.0);
    for (int index = 0; index < _ScrollCount - 1; ++index) waves += Layer(index, uv) - 0.5;
    float lace = Layer(_ScrollCount - 1, uv + waves.xy * 0.008).r;
    imageStore(_ScrollMap, ivec2(gl_GlobalInvocationID.xy), vec4(waves * 0.7 + 0.5, lace));
}
