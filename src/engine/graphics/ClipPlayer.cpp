/*
 * Play looks up one entity for each track and poses them at time zero; OnFrame then advances the
 * time and poses them again.
 */
#include "engine/graphics/ClipPlayer.h"

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"

namespace Galeborne {

void ClipPlayer::Play() {
    if (!Clip) return;
    // Keeps the tracks in step with nodes, which Pose indexes together, even if Clip is changed
    // during play.
    playedClip = Clip;
    nodes.clear();
    for (const AnimationTrack& track : Clip->Tracks) nodes.emplace_back(Owner().FindDescendant(track.Node));
    time = 0;
    playing = true;
    Pose();
}

void ClipPlayer::OnFrame() {
    if (!playing) return;
    time += Clock::DeltaTime();
    if (Loops && playedClip->Length > 0)
        time = Math::Repeat(time, playedClip->Length);
    else if (time >= playedClip->Length)
        playing = false;
    // Also runs on the frame that ends the clip, so the entities come to rest on the last keys.
    Pose();
}

void ClipPlayer::Pose() {
    for (size_t i = 0; i < nodes.size(); ++i) {
        const AnimationTrack& track = playedClip->Tracks[i];
        Entity* node = nodes[i];
        // Sample reads the first value, so a track without any must be skipped.
        if (!node || track.Values.empty()) continue;
        const Vec4 value = track.Sample(time);
        switch (track.Target) {
        case AnimationTrack::Property::Position: node->SetLocalPosition(value); break;
        // The quaternion's constructor takes w first; the track stores it last.
        case AnimationTrack::Property::Rotation: node->SetLocalRotation({value.w, value.x, value.y, value.z}); break;
        case AnimationTrack::Property::Scale: node->SetLocalScale(value); break;
        }
    }
}

}
