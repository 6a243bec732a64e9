#!/usr/bin/env bash
# The sound switch on the real game: ALSA's default device is a file here (an .asoundrc in a home
# of the test's own), so the process's open files and that file show whether a device was
# opened. On, a click on the board before a game ("Plim") writes to the device; S turns the
# sound off, and then no click opens a device or even maps ALSA's library, in this run nor in the
# next, which starts with the sound off as it was left.
# Usage: xvfb_sound_test.sh <path to klockownia>
set -euo pipefail
game=$(realpath "$1")
source "$(dirname "$0")/game_on_xvfb.sh"

mkdir -p "$work/home" "$work/config"
played="$work/played.raw"
printf 'pcm.!default { type file; slave.pcm "null"; file "%s"; format "raw" }\n' "$played" \
  >"$work/home/.asoundrc"
env_args=(HOME="$work/home" XDG_CONFIG_HOME="$work/config" LANGUAGE=pl)

# device_seen <seconds>: whether, within that time, the game has the device's file or a sound
# device open, or the device's file appears.
device_seen() {
  local deadline=$(($(date +%s%N) + $1 * 1000000000)) fd
  while [ "$(date +%s%N)" -lt "$deadline" ]; do
    [ -e "$played" ] && return 0
    for fd in /proc/"$game_pid"/fd/*; do
      case "$(readlink "$fd" 2>/dev/null)" in "$played" | /dev/snd/*) return 0 ;; esac
    done
    sleep 0.02
  done
  return 1
}
alsa_mapped() { grep -q libasound "/proc/$game_pid/maps"; }
click_board() { click_at 150 150; }

start_private_xvfb "$work/xvfb.log"
start_openbox
start_game "${env_args[@]}"
poll 20 find_main_window || fail "no game window"
poll 10 painted "$board" || fail "the board was never drawn"
click_board
device_seen 5 || fail "sound on: a click on the board opened no device"
alsa_mapped || fail "sound on: ALSA's library is not loaded"

# S: the sound off, kept in the settings file.
rm -f "$played"
xdotool key --clearmodifiers s
poll 5 grep -q '^options.sound=0$' "$work/config/klockownia/settings" ||
  fail "the sound's switch was not kept"
for _ in 1 2 3; do click_board; done
# A device that must not be opened can only be given a time to be.
device_seen 2 && fail "sound off: a click opened the sound device"
stop_game

# The next run starts silent: nothing of ALSA at all.
start_game "${env_args[@]}"
poll 20 find_main_window || fail "no game window in the second run"
poll 10 painted "$board" || fail "the board was never drawn in the second run"
for _ in 1 2 3; do click_board; done
device_seen 2 && fail "second run, sound off: a click opened the sound device"
alsa_mapped && fail "second run, sound off: ALSA's library was loaded"
# S again: on, and heard.
xdotool key --clearmodifiers s
click_board
device_seen 5 || fail "sound on again: a click opened no device"
echo "PASS"
