# Sourced after game_on_xvfb.sh by the tests that listen to a real screen reader: Orca on the
# private screen, on an accessibility bus of its own, speaking through speech-dispatcher into a
# file instead of a sound card. Each line of $work/speech.log is one utterance: the
# milliseconds since the epoch when speech-dispatcher got it, a space, the text.
# The caller runs under dbus-run-session (a session bus of its own: no desktop's reader joins).

orca_tools_missing() {
  ! command -v orca >/dev/null || ! command -v speech-dispatcher >/dev/null ||
    [ ! -x /usr/lib/speech-dispatcher-modules/sd_generic ] ||
    [ ! -x /usr/libexec/at-spi-bus-launcher ]
}

# start_orca: the accessibility bus, then Orca with a home of its own; returns once Orca has
# said it is on.
start_orca() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
  also_kill+=($!)
  poll 10 dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress \
    >/dev/null 2>&1 || fail "the accessibility bus did not start"
  orca_home=$work/orca-home
  orca_run=$work/orca-run
  mkdir -p -m 0700 "$orca_home" "$orca_run"
  local sd=$orca_home/.config/speech-dispatcher
  mkdir -p "$sd/modules"
  cat >"$sd/speechd.conf" <<CONF
AddModule "logger" "sd_generic" "logger.conf"
DefaultModule logger
AudioOutputMethod "alsa"
CONF
  # speech-dispatcher runs the command through the shell with \$DATA quoted for it; its
  # configuration reader takes backslashes, so no \n here: echo ends the line.
  cat >"$sd/modules/logger.conf" <<CONF
GenericExecuteSynth "echo \$(date +%s%3N) '\$DATA' >> $work/speech.log"
AddVoice "en" "MALE1" "en"
AddVoice "pl" "MALE1" "pl"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "pl" "pl" "utf-8"
CONF
  printf 'pcm.!default { type null }\n' >"$orca_home/.asoundrc"
  : >"$work/speech.log"
  # Orca finds "other Orcas" with pgrep, by user: --replace would kill, and a plain start
  # refuse, every other test's or player's Orca of the same user on the machine. This one sees
  # none.
  mkdir -p "$work/orca-bin"
  printf '#!/bin/sh\nexit 1\n' >"$work/orca-bin/pgrep"
  chmod +x "$work/orca-bin/pgrep"
  PATH=$work/orca-bin:$PATH HOME=$orca_home XDG_RUNTIME_DIR=$orca_run XDG_CONFIG_HOME=$orca_home/.config \
    XDG_DATA_HOME=$orca_home/.local/share XDG_CACHE_HOME=$orca_home/.cache \
    orca --replace ${ORCA_DEBUG:+--debug-file="$ORCA_DEBUG"} >"$work/orca.log" 2>&1 &
  orca_pid=$!
  also_kill+=($orca_pid)
  poll 30 grep -q 'Screen reader on' "$work/speech.log" ||
    { sed 's/^/  orca: /' "$work/orca.log" | tail -20; fail "Orca never said it was on"; }
  # speech-dispatcher was started by Orca and outlives it: end it too.
  local pidfile=$orca_run/speech-dispatcher/pid/speech-dispatcher.pid
  [ -f "$pidfile" ] && also_kill+=("$(cat "$pidfile")")
  heard_from=$(wc -l <"$work/speech.log")
}

# The utterances since the last mark, the time stripped, one a line.
heard() { tail -n +$((heard_from + 1)) "$work/speech.log" | cut -d' ' -f2-; }
# mark: what follows is heard afresh.
mark() { heard_from=$(wc -l <"$work/speech.log"); mark_ms=$(date +%s%3N); }
# Everything heard since the mark as one line: Orca hands speech-dispatcher a long utterance
# sentence by sentence.
heard_joined() { heard | tr '\n' ' ' | tr -s ' '; }
# hears <seconds> <text>: Orca says the text (fixed, case-sensitive; sentences may come in lines
# of their own) since the mark, within the time.
heard_has() { heard_joined | grep -qF -- "$1"; }
hears() { poll "$1" heard_has "$2" || { echo "  not heard: \"$2\"; heard since the mark:"; heard | sed 's/^/    /'; return 1; }; }
# hears_nothing_like <text> [seconds]: for that time (1 s), nothing since the mark contains the
# text. What must not be said can only be given a time to be.
hears_nothing_like() { ! poll "${2:-1}" heard_has "$1" || { echo "  heard, and should not have: \"$1\""; heard | sed 's/^/    /'; return 1; }; }
# first_heard_ms <text>: when speech-dispatcher got the first line since the mark containing it.
first_heard_ms() { tail -n +$((heard_from + 1)) "$work/speech.log" | grep -F -- "$1" | head -n1 | cut -d' ' -f1; }
