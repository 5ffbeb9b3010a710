/*
 * Looks up the sound source when it holds none, then sets its volume to base times category
 * volume.
 */
#include "presentation/CategorizedAudioSource.h"

#include "engine/core/Entity.h"

namespace Galeborne::Presentation {

void CategorizedAudioSource::ApplyVolume() {
    if (!source) source = Owner().Get<SoundSource>();
    if (source) source->SetVolume(baseVolume * GameAudioBus::CategoryVolume(category));
}

}
