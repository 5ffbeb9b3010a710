// Blends the two drifting layers into one tile of sea. A layer holds slope towards the sun, height, and the grain of foam.
// The tile holds the same, and between them where both layers face the sun at once: there the water glints.
layout(local_size_x = 32, local_size_y = 32) in;

layout(binding = 0) uniform sampler2DArray _ScrollArray;
layout(binding = 0, rgba8) writeonly uniform image2D _ScrollMap;
uniform vec4 _ScrollArray_ST[8];
uniform int _ScrollCount;
uniform int _ScrollResolution;
uniform int _MipLevel;
uniform float _Time;

// How far the chop is bent by the swell under it, in tiles.
const float Bend = 0.016;

vec3 Layer(int index, vec2 uv) {
    vec4 motion = _ScrollArray_ST[index];
    return textureLod(_ScrollArray, vec3(uv * motion.xy + fract(motion.zw * _Time), index), float(_MipLevel)).rgb;
}

void main() {
    vec2 uv = (vec2(gl_GlobalInvocationID.xy) + 0.5) / float(_ScrollResolution);
    // No loop over the layers: on a software driver it doubles the kernel's cost.
    vec3 swell = Layer(0, uv);
    vec3 chop = Layer(_ScrollCount - 1, uv + swell.y * Bend);
    vec3 sum = swell + chop - 0.5;
    imageStore(_ScrollMap, ivec2(gl_GlobalInvocationID.xy), vec4(sum.x, min(swell.x, chop.x), sum.yz));
}
