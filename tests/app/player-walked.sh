# Sourced by the desktop tests. Usage: player_walked REPORT
# Prints how far the player got between the report's "player started at" and "player ended at"
# lines; fails unless both are there and the player walked more than a metre.
player_walked() {
  local report=$1 x0 z0 x1 z1
  position() { grep "^player $1 at" "$report" | sed -E 's/.*\(([-0-9.]+), [-0-9.]+, ([-0-9.]+)\)/\1 \2/'; }
  read -r x0 z0 < <(position started)
  read -r x1 z1 < <(position ended)
  [ -n "${x0:-}" ] && [ -n "${x1:-}" ] || { echo "no player in the report"; return 1; }
  awk -v a="$x0" -v b="$z0" -v c="$x1" -v d="$z1" \
    'BEGIN { m = sqrt((c - a) ^ 2 + (d - b) ^ 2); printf "player walked %.2f m\n", m; exit !(m > 1) }' \
    || { echo "the player did not move"; return 1; }
}
