/*
 * Builds the five tracks and saves them as WAV files in the Audio folder under the resources. Save
 * rescales each track to the peak given here, so gains inside a track set only its internal
 * balance.
 */
#include "asset_builder/Generator.h"
#include "asset_builder/sounds/Sounds.h"

using namespace Galeborne;
using namespace Galeborne::AssetBuilder;

int main(int argc, char** argv) {
    return RunGenerator(argc, argv, [](const Files::Path&, const Files::Path& resources) {
        const Files::Path audio = resources / "Audio";
        CannonFire().Save(audio / "SFX/cannon_fire.wav", 0.7f);
        DamageTaken().Save(audio / "SFX/damage_taken.wav", 0.7f);
        RepairLoop().Save(audio / "SFX/repair.wav", 0.5f);
        OceanLoop().Save(audio / "Ambience/ocean_loop.wav", 0.95f);
        LoginMusic().Save(audio / "Music/loginmusic.wav", 0.9f);
    });
}
