#include "presentation/ocean/OceanChart.h"

namespace Galeborne::Presentation::OceanChart {

namespace {

/// The banks are so broad that one value of their noise serves this many texels each way.
constexpr int BankStep = 2;

float Banks(Vec2 place) {
    return 0.65f * Math::Noise(place.x / 70, place.y / 55) + 0.35f * Math::Noise(place.x / 23 + 40, place.y / 19);
}

}

TexturePtr Create() {
    TexturePtr chart = Texture::Create(Size, Size);
    for (int y = 0; y < Size; y += BankStep) {
        for (int x = 0; x < Size; x += BankStep) {
            const Color openWater{1, Banks(Vec2(x, y) / TexelsPerUnit), 0, 1};
            for (int i = 0; i < BankStep * BankStep; ++i)
                chart->SetPixel(x + i % BankStep, y + i / BankStep, openWater);
        }
    }
    return chart;
}

}
