/*
 * Registers the clip, the playback settings and the playing flag with the class builder, which
 * finds each by its name.
 */
#include "platform/AudioSource.h"

#include "platform/Registry.h"

void AudioSource::describe(ClassBuilder<AudioSource>& c) {
  c.field("clip", &AudioSource::clip);
  c.field("loop", &AudioSource::loop);
  c.field("playOnAwake", &AudioSource::playOnAwake);
  c.field("volume", &AudioSource::volume);
  c.field("pitch", &AudioSource::pitch);
  c.field("playing", &AudioSource::playing);
}
