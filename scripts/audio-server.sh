# Sourced by scripts/test.sh: audio_server_start / audio_server_stop.
audio_server_start() { return 1; }
audio_server_stop() { :; }
