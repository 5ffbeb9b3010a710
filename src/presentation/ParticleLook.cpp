/*
 * Paints small white or near-white particle textures pixel by pixel and wraps them in sprite
 * materials, so that the colour can come from each emitter's settings. A caller makes a texture,
 * passes it to MaterialOf and hands the material to EnsureEmitter, which leaves the emitter
 * stopped. Children are looked up by name first, so a second call with the same parent and name
 * sets up the same entity again.
 */
#include "presentation/ParticleLook.h"

#include "engine/core/Scene.h"

namespace Galeborne::Presentation::ParticleLook {

TexturePtr SoftDot(std::string name, float falloff, const std::function<float(int x, int y)>& grain) {
    constexpr int Size = 32;
    TexturePtr texture = Texture::Create(Size, Size);
    texture->Name = std::move(name);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // Takes the pixel's centre to the range -1 to 1: x = 0 gives -0.97. Corners lie beyond
            // radius 1, and without the clamp below a fractional falloff would raise a negative
            // number to a power and give NaN.
            const float radius = glm::length((Vec2(x, y) + 0.5f) / float(Size) * 2.0f - 1.0f);
            const float alpha = std::pow(Math::Clamp01(1 - radius), falloff) * (grain ? grain(x, y) : 1);
            texture->SetPixel(x, y, Colors::White.WithAlpha(alpha));
        }
    }
    return texture;
}

TexturePtr Billow(std::string name) {
    constexpr int Size = 64;
    TexturePtr texture = Texture::Create(Size, Size);
    texture->Name = std::move(name);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const Vec2 place = (Vec2(x, y) + 0.5f) / float(Size) * 2.0f - 1.0f;
            const float lumps = 0.65f * Math::Noise(place.x * 2.3f + 5, place.y * 2.3f + 9) +
                                0.35f * Math::Noise(place.x * 5.5f + 20, place.y * 5.5f + 30);
            // Lumps push the edge in and out: at 0.5 the cloud ends at radius 0.75 and is opaque
            // within 0.41, where depth reaches 0.34.
            const float depth = 0.45f + 0.6f * lumps - glm::length(place);
            const float light = 0.72f + 0.36f * lumps + 0.15f * depth;
            texture->SetPixel(x, y, {light, light, light, Math::SmoothStep(0, 1, depth / 0.34f)});
        }
    }
    return texture;
}

MaterialPtr MaterialOf(std::string name, TexturePtr dot, Blending blending) {
    MaterialPtr material = Material::Sprite(std::move(dot));
    material->Name = std::move(name);
    material->Blend = blending;
    return material;
}

Entity& EnsureChild(Entity& parent, const std::string& name) {
    Entity* existing = parent.FindChild(name);
    return existing ? *existing : Scene::Create(name, &parent);
}

ParticleEmitter& EnsureEmitter(Entity& parent, const std::string& name, ParticleSettings settings, MaterialPtr material,
                               int sortingOrder) {
    auto& emitter = EnsureChild(parent, name).Ensure<ParticleEmitter>();
    emitter.StopAndClear();
    emitter.Settings = std::move(settings);
    emitter.SetMaterial(std::move(material));
    emitter.SortingOrder = sortingOrder;
    return emitter;
}

}
