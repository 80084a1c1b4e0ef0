# Sourced by the desktop tests: what each one does before and while it runs the game on screen.

# Skips the test (ctest's skip code 77) on a machine without a virtual X server, then makes WORK_DIR
# empty. Usage: prepare_desktop_test WORK_DIR
prepare_desktop_test() {
  if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is missing (Debian's xvfb): skipped"
    exit 77
  fi
  rm -rf "$1" && mkdir -p "$1"
}

# Runs a command in a window of a virtual X server the size of the desktop player's window.
on_virtual_screen() {
  xvfb-run -a -s "-screen 0 1280x720x24" "$@"
}
