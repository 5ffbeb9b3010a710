// One layer of a floating pearl: its picture, unlit, faded by _PearlOpacity.
VARYING vec2 uv;

#ifdef VERTEX
uniform mat4 World;

void main() {
    gl_Position = Frame.ViewProjection * World * vec4(Position, 1.0);
    uv = Uv;
}
#else
layout(binding = 0) uniform sampler2D BaseTexture;
uniform float _PearlOpacity;

void main() { Result = texture(BaseTexture, uv) * _PearlOpacity; }
#endif
