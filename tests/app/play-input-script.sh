source "$(dirname "${BASH_SOURCE[0]}")/desktop-common.sh"

# Sourced by the desktop tests. Usage: play_input_script TYCOON WORK_DIR [OPTION...]
# Plays WORK_DIR/script.txt (with the player's options given) in a window of a virtual X server
# with a fresh data folder in WORK_DIR, prints the report (kept in WORK_DIR/report.txt); fails
# unless the game ended well in level 1.
play_input_script() {
  local tycoon=$1 work=$2 code
  shift 2
  on_virtual_screen "$tycoon" --data-dir "$work/data" --input-script "$work/script.txt" "$@" \
    >"$work/report.txt" 2>"$work/log.txt"
  code=$?
  cat "$work/report.txt"
  if [ $code -ne 0 ]; then
    echo "tycoon exited $code:"; cat "$work/log.txt"; return 1
  fi
  grep -q '^scene: Level1$' "$work/report.txt" || { echo "not in the level"; return 1; }
}
